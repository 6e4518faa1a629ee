/*
 * Declares the summary rows for transformers and junctions in three layers. Three bases, one each
 * for added or deleted, identical and modified nodes, hold the comparison entry and answer text,
 * name filter and object reference. Leaves derive from them and add the component type and the
 * property widgets, with transformers needing a UI context that junctions do without. Groups take
 * a whole comparison result and fill themselves with leaves in their constructors.
 */
#pragma once
// Summary items of the transformers and junctions of a comparison.

#include "dovdiffsummaryitem.h"

#include "ui/wksp/diff/transformers.h"

#include <QPointer>
#include <memory>

// Forward declarations suffice here because the classes hold these types through references and
// smart pointers. The code that destroys or uses them is in the source file, which includes the
// full definitions.
class DovTransformerNode;
class DovTransformerUIContext;
class QVEXQueryView;

// --- bases shared by transformers and junctions

class DovDiffSummaryAddDeleteTransformerItemBase : public DovDiffSummaryItem
{
public:
  DovDiffSummaryAddDeleteTransformerItemBase(const ui::wksp::diff::ItemRef<DovTransformerNode>& node,
                                             DovDiffSummaryItem* parent);
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

protected:
  // Gives non-const access to a node the comparison holds as const, for the UI classes that ask
  // for it.
  DovTransformerNode& nodeRef() const;

  QString m_text;
  // A reference into the comparison result, not a copy. The result must stay alive and its list
  // unmoved for as long as the item exists; the text above is a copy and does not depend on it.
  const ui::wksp::diff::ItemRef<DovTransformerNode>& m_node;
};

// Keeps both nodes of an unchanged pair but works with the second one throughout.
class DovDiffSummaryIdenticalTransformerItemBase : public DovDiffSummaryItem
{
public:
  using Pair =
      std::pair<ui::wksp::diff::ItemRef<DovTransformerNode>, ui::wksp::diff::ItemRef<DovTransformerNode>>;
  DovDiffSummaryIdenticalTransformerItemBase(const Pair& pair, DovDiffSummaryItem* parent);
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

protected:
  DovTransformerNode& afterNode() const;

  QString m_text;
  const Pair& m_pair;
};

// Parameterised on the set of compared properties, since transformers and junctions record
// different ones. The member functions are defined in the source file and instantiated there for
// the two types used below.
template <typename Properties>
class DovDiffSummaryModifiedTransformerItemBase : public DovDiffSummaryItem
{
public:
  using Change = typename ui::wksp::diff::TransformersT<Properties>::Change;
  DovDiffSummaryModifiedTransformerItemBase(const Change& change, DovDiffSummaryItem* parent);
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

protected:
  DovTransformerNode& beforeNode() const;
  DovTransformerNode& afterNode() const;

  QString m_text;
  const Change& m_change;
};

// --- transformer leaves

class DovDiffSummaryAddDeleteTransformerItem : public DovDiffSummaryAddDeleteTransformerItemBase
{
public:
  using DovDiffSummaryAddDeleteTransformerItemBase::DovDiffSummaryAddDeleteTransformerItemBase;
  // Declared here and defaulted in the source file, because destroying the unique_ptr needs the
  // complete DovTransformerUIContext, which this header only forward declares.
  ~DovDiffSummaryAddDeleteTransformerItem() override;
  ComponentType componentType() const override { return TransformerComponent; }
  QWidget* createPropertyView() override;
  void setPropertiesDialog(DovDiffPropertiesDialog* dialog) override;
  DovObject* node() const override;

private:
  // Made when the properties are first shown, then kept for the life of the item, as the form
  // works with a raw pointer to it.
  std::unique_ptr<DovTransformerUIContext> m_context;
  // The view belongs to the widget handed to the caller and can be destroyed before the item.
  // QPointer then turns null, so a later setPropertiesDialog finds nothing instead of a dangling
  // pointer.
  QPointer<QVEXQueryView> m_lastView;
};

class DovDiffSummaryIdenticalTransformerItem : public DovDiffSummaryIdenticalTransformerItemBase
{
public:
  using DovDiffSummaryIdenticalTransformerItemBase::DovDiffSummaryIdenticalTransformerItemBase;
  ~DovDiffSummaryIdenticalTransformerItem() override;
  ComponentType componentType() const override { return TransformerComponent; }
  QWidget* createPropertyView() override;

private:
  std::unique_ptr<DovTransformerUIContext> m_context;
};

class DovDiffSummaryModifiedTransformerItem
    : public DovDiffSummaryModifiedTransformerItemBase<ui::wksp::diff::ModifiedTransformerProperties>
{
public:
  using DovDiffSummaryModifiedTransformerItemBase::DovDiffSummaryModifiedTransformerItemBase;
  ~DovDiffSummaryModifiedTransformerItem() override;
  ComponentType componentType() const override { return TransformerComponent; }
  // Returns the two sides separately through the references, each a new widget without a parent.
  void createPropertyViews(QWidget*& before, QWidget*& after) override;
  int changeCount() const override;
  void setPropertiesDialog(DovDiffPropertiesDialog* dialog) override;
  DovObject* node() const override;
  // Lets a merge warn beforehand, since copying to the left does not reconcile runtime orders.
  bool hasRuntimeOrderChange() const override;

private:
  std::unique_ptr<DovTransformerUIContext> m_contextBefore;
  std::unique_ptr<DovTransformerUIContext> m_contextAfter;
  // Cleared by Qt when a view is destroyed. setPropertiesDialog needs both of them to be set.
  QPointer<QVEXQueryView> m_lastBefore;
  QPointer<QVEXQueryView> m_lastAfter;
};

// --- junction leaves

class DovDiffSummaryAddDeleteJunctionItem : public DovDiffSummaryAddDeleteTransformerItemBase
{
public:
  using DovDiffSummaryAddDeleteTransformerItemBase::DovDiffSummaryAddDeleteTransformerItemBase;
  ComponentType componentType() const override { return JunctionComponent; }
  QWidget* createPropertyView() override;
};

class DovDiffSummaryIdenticalJunctionItem : public DovDiffSummaryIdenticalTransformerItemBase
{
public:
  using DovDiffSummaryIdenticalTransformerItemBase::DovDiffSummaryIdenticalTransformerItemBase;
  ComponentType componentType() const override { return JunctionComponent; }
  QWidget* createPropertyView() override;
};

class DovDiffSummaryModifiedJunctionItem
    : public DovDiffSummaryModifiedTransformerItemBase<ui::wksp::diff::ModifiedJunctionProperties>
{
public:
  using DovDiffSummaryModifiedTransformerItemBase::DovDiffSummaryModifiedTransformerItemBase;
  ComponentType componentType() const override { return JunctionComponent; }
  // Both sides in one widget.
  QWidget* createPropertyView() override;
  // Enabled state is the one junction property counted, so the answer is 1 or 0.
  int changeCount() const override { return m_change.properties.enabled ? 1 : 0; }
};

// --- groups

class DovDiffSummaryAddedTransformersItem : public DovDiffSummaryItem
{
public:
  // The result is read in the constructor, but the leaves go on referring to its entries, so it
  // must outlive this item. The same holds for the other groups below.
  DovDiffSummaryAddedTransformersItem(const ui::wksp::diff::Transformers& result, DovDiffSummaryItem* parent);
  QString text() const override;
};

class DovDiffSummaryDeletedTransformersItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryDeletedTransformersItem(const ui::wksp::diff::Transformers& result,
                                        DovDiffSummaryItem* parent);
  QString text() const override;
};

class DovDiffSummaryModifiedTransformersItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedTransformersItem(const ui::wksp::diff::Transformers& result,
                                         DovDiffSummaryItem* parent);
  QString text() const override;
};

class DovDiffSummaryIdenticalTransformersItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryIdenticalTransformersItem(const ui::wksp::diff::Transformers& result,
                                          DovDiffSummaryItem* parent);
  // Identical groups carry no caption, unlike the added, deleted and modified ones.
  QString text() const override { return {}; }
};

class DovDiffSummaryAddedJunctionsItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryAddedJunctionsItem(const ui::wksp::diff::Junctions& result, DovDiffSummaryItem* parent);
  QString text() const override;
};

class DovDiffSummaryDeletedJunctionsItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryDeletedJunctionsItem(const ui::wksp::diff::Junctions& result, DovDiffSummaryItem* parent);
  QString text() const override;
};

class DovDiffSummaryModifiedJunctionsItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedJunctionsItem(const ui::wksp::diff::Junctions& result, DovDiffSummaryItem* parent);
  QString text() const override;
};

class DovDiffSummaryIdenticalJunctionsItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryIdenticalJunctionsItem(const ui::wksp::diff::Junctions& result, DovDiffSummaryItem* parent);
  QString text() const override { return {}; }
};
