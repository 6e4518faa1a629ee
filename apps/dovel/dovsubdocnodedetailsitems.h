#pragma once
// The Parameter Editor's pages for the nodes inside a custom transformer:
// an input's port name, published switch and exposed attributes, an output's name and the attributes that
// leave through it, and the input a loop returns to. Apply makes one history entry; a change of the node
// refills the page in place.
//
// The items keep the node's id and find it again in the canvas's document
// at every use, so a page that outlived its node does nothing.

#include "dovqueryviewdetailsitem.h"

#include <QPointer>

class DovCanvas;
class DovSubDocIONode;
class QVEXIOLoopDetails;
class QVEXInputIOView;
class QVEXOutputIOView;
class QVEXScrollArea;

class DovSubDocInputNodeDetailsItem : public DovQueryViewDetailsItem
{
  Q_OBJECT
public:
  DovSubDocInputNodeDetailsItem(DovSubDocIONode* node, DovCanvas* canvas, QObject* parent);
  ~DovSubDocInputNodeDetailsItem() override;

  QWidget* view(bool readOnly) override;
  QList<QAction*> toolBarActions(bool readOnly) override;
  // The input's name, published switch and exposed attributes as one
  // "Edit Transformer Input" entry, made by the form.
  void apply() override;
  void onObjectsModified(bool hasPendingEdits, const DovDocAppNotifier::ModificationSet& changes,
                         bool* rebuild) override;
  QVEXInputIOView* form() const;

private:
  DovSubDocIONode* node() const;

  QPointer<DovCanvas> m_canvas;
};

class DovSubDocOutputNodeDetailsItem : public DovQueryViewDetailsItem
{
  Q_OBJECT
public:
  DovSubDocOutputNodeDetailsItem(DovSubDocIONode* node, DovCanvas* canvas, QObject* parent);
  ~DovSubDocOutputNodeDetailsItem() override;

  QWidget* view(bool readOnly) override;
  QList<QAction*> toolBarActions(bool readOnly) override;
  // "Edit Custom Transformer Output": the rename (when the name changed)
  // before the output change, as one entry.
  void apply() override;
  void onObjectsModified(bool hasPendingEdits, const DovDocAppNotifier::ModificationSet& changes,
                         bool* rebuild) override;
  QVEXOutputIOView* form() const;

private:
  DovSubDocIONode* node() const;

  QPointer<DovCanvas> m_canvas;
};

class DovSubDocLoopNodeDetailsItem : public DovNodeDetailsItem
{
  Q_OBJECT
public:
  DovSubDocLoopNodeDetailsItem(DovSubDocIONode* loopNode, DovCanvas* canvas, QObject* parent);
  ~DovSubDocLoopNodeDetailsItem() override;

  QWidget* view(bool readOnly) override;
  ui::param::model::ValidateFields* validator() override { return nullptr; }
  QList<QAction*> toolBarActions(bool readOnly) override;
  // Renames the loop node to the chosen input: "Edit Custom Transformer Loop".
  void apply() override;
  // Nothing to apply while the custom transformer has no input.
  bool canApply() override;
  void onObjectsModified(bool hasPendingEdits, const DovDocAppNotifier::ModificationSet& changes,
                         bool* rebuild) override;
  QVEXIOLoopDetails* loopDetails() const { return m_loopDetails; }

private:
  DovSubDocIONode* node() const;

  QPointer<DovCanvas> m_canvas;
  QVEXScrollArea* m_scrollArea = nullptr;
  QVEXIOLoopDetails* m_loopDetails = nullptr;
};
