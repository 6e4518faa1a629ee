#pragma once
// The Parameter Editor's pages for connections. Several connections (or
// one attribute connection) show as a column of connection panels with
// "Properties..." on the tool bar; a changed selection of connections keeps
// the panels of those that stay selected. One feature connection shows its
// style form in place: Apply restyles it, and the connections its selection
// mode reaches, as one "Change Link Style" entry; the form counts the
// connections a change would reach as the user edits it.

#include "dovqueryviewdetailsitem.h"

#include <QPointer>

class DovCanvas;
class DovFeatLink;
class QGridLayout;
class QVEXLinkDetails;
class QVEXLinkEditorView;
class QVEXScrollArea;
class QVEXHelpAction;
class SetLinkPropertiesAction;
namespace ui::core {
struct LinkStyle;
}

// A help action for the details tool bars: the help context's topic, the
// help icon when asked, the tool tip "Launch Help".
QVEXHelpAction* createHelpAction(const QString& text, const QString& helpContext, bool withIcon,
                                 QObject* parent);

class DovLinkDetailsItem : public DovNodeDetailsItem
{
  Q_OBJECT
public:
  DovLinkDetailsItem(const QList<DovObjectID>& selection, DovCanvas* canvas, QObject* parent);
  ~DovLinkDetailsItem() override;

  QWidget* view(bool readOnly) override;
  ui::param::model::ValidateFields* validator() override { return nullptr; }
  // A new "Properties..." for the shown connections, hidden when read-only.
  QList<QAction*> toolBarActions(bool readOnly) override;
  void apply() override {}
  bool canApply() override { return false; }
  void onObjectsModified(bool hasPendingEdits, const DovDocAppNotifier::ModificationSet& changes,
                         bool* rebuild) override;
  // Takes over any selection made only of connections.
  bool acceptsSelection(const QList<DovObjectID>& targets) override;

  QList<QVEXLinkDetails*> panels() const { return m_panels; }
  SetLinkPropertiesAction* propertiesAction() const { return m_propertiesAction; }

private:
  void addPanel(DovObjectID id);

  QVEXScrollArea* m_scrollArea = nullptr;
  QWidget* m_inner = nullptr;
  QGridLayout* m_layout = nullptr;
  QList<QVEXLinkDetails*> m_panels;
  QPointer<DovCanvas> m_canvas;
  // The newest of the actions made for the tool bar; all are the item's
  // children.
  SetLinkPropertiesAction* m_propertiesAction = nullptr;
};

class DovFeatureLinkDetailsItem : public DovQueryViewDetailsItem
{
  Q_OBJECT
public:
  DovFeatureLinkDetailsItem(DovFeatLink* link, DovCanvas* canvas, QObject* parent);
  ~DovFeatureLinkDetailsItem() override;

  QWidget* view(bool readOnly) override;
  QList<QAction*> toolBarActions(bool readOnly) override;
  void apply() override;
  void onObjectsModified(bool hasPendingEdits, const DovDocAppNotifier::ModificationSet& changes,
                         bool* rebuild) override;
  QVEXLinkEditorView* form() const;

  // Both colours readable and within their notation's range, pen style and
  // width named: only such a style is applied or counted.
  static bool isValidStyle(const ui::core::LinkStyle& style);

public slots:
  // Recounts the connections the form's style would reach.
  void updateNumAffected();

private:
  DovFeatLink* link() const;

  QPointer<DovCanvas> m_canvas;
};
