/*
 * Declares groups, which fill themselves from one list of the comparison result in their
 * constructors, and leaves, which stand for one entry of such a list. Leaves for added, deleted
 * and identical entries build one form; modified ones build a before and an after form and report
 * a change count. Reference members of the leaves point into the result, which must stay alive and
 * unchanged as long as the items are in use.
 */
#pragma once
// Summary items of the connections and of the input, output and loop nodes
// of a comparison.

#include "dovdiffsummaryitem.h"

#include "ui/wksp/diff/ionodes.h"
#include "ui/wksp/diff/links.h"

// A forward declaration is enough, as this header uses the class just as a template argument.
class DovSubDocIONode;

// --- connections

class DovDiffSummaryAddDeleteLinkItem : public DovDiffSummaryItem
{
public:
  // Serves added and deleted connections alike and holds no mark of which it is; the parent it is
  // put under makes the difference.
  DovDiffSummaryAddDeleteLinkItem(const ui::wksp::diff::ItemRef<DovFeatLink>& link,
                                  DovDiffSummaryItem* parent);
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  ComponentType componentType() const override { return ConnectionComponent; }
  QWidget* createPropertyView() override;
  DovObject* node() const override;
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

private:
  QString m_text;
  // Bound to the entry inside the result list, not to a copy. A reference member also rules out
  // assigning one item to another.
  const ui::wksp::diff::ItemRef<DovFeatLink>& m_link;
};

class DovDiffSummaryIdenticalLinkItem : public DovDiffSummaryItem
{
public:
  using Pair = std::pair<ui::wksp::diff::ItemRef<DovFeatLink>, ui::wksp::diff::ItemRef<DovFeatLink>>;
  DovDiffSummaryIdenticalLinkItem(const Pair& pair, DovDiffSummaryItem* parent);
  // Made when first shown: a workspace has thousands of unchanged
  // connections, each named from both its ends, and a re-comparison makes
  // every row anew.
  QString text() const override;
  bool matchesName(const QString& filter) const override;
  ComponentType componentType() const override { return ConnectionComponent; }
  QWidget* createPropertyView() override;
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

private:
  // Empty until text() has run once, so read it through text() and not directly.
  mutable QString m_text;
  mutable bool m_textMade = false;
  // Pair has to be exactly the element type of the identical list. With another type the
  // constructor would receive a converted temporary, and this reference would dangle once
  // construction ends.
  const Pair& m_pair;
};

// One row with a text per side. The model hands out the after text just when it differs, so a
// connection whose ends kept their names reads as a single text.
class DovDiffSummaryModifiedLinkItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedLinkItem(const ui::wksp::diff::ModifiedLinkProperties& change,
                                 DovDiffSummaryItem* parent);
  QString text() const override { return m_text; }
  QString afterText() const override { return m_afterText; }
  bool matchesName(const QString& filter) const override;
  ComponentType componentType() const override { return ConnectionComponent; }
  void createPropertyViews(QWidget*& before, QWidget*& after) override;
  int changeCount() const override { return int(m_change.changeCount(7)); }
  DovObject* node() const override;
  // True exactly when createPropertyViews adds and colours the run-time order rows.
  bool hasRuntimeOrderChange() const override { return m_change.runTimeOrder.has_value(); }
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

private:
  QString m_text;
  // A moved end reads differently on the right.
  QString m_afterText;
  const ui::wksp::diff::ModifiedLinkProperties& m_change;
};

class DovDiffSummaryAddedLinksItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryAddedLinksItem(const ui::wksp::diff::Links& result, DovDiffSummaryItem* parent);
  QString text() const override;
};

class DovDiffSummaryDeletedLinksItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryDeletedLinksItem(const ui::wksp::diff::Links& result, DovDiffSummaryItem* parent);
  QString text() const override;
};

class DovDiffSummaryModifiedLinksItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedLinksItem(const ui::wksp::diff::Links& result, DovDiffSummaryItem* parent);
  QString text() const override;
};

// The empty text makes the model return no display value for this group.
class DovDiffSummaryIdenticalLinksItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryIdenticalLinksItem(const ui::wksp::diff::Links& result, DovDiffSummaryItem* parent);
  QString text() const override { return {}; }
};

// The view source callback of the summary a connection leaf belongs to.
const std::function<DovCanvas*(DovFeatLink*)>& viewSrcCallback(const DovDiffSummaryItem& item);

// --- input, output and loop nodes

class DovDiffSummaryAddDeleteIONodeItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryAddDeleteIONodeItem(const ui::wksp::diff::ItemRef<DovSubDocIONode>& node,
                                    DovDiffSummaryItem* parent);
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  // Asked of the node, since this one class covers inputs and outputs; the connection leaves can
  // answer with a constant.
  ComponentType componentType() const override;
  QWidget* createPropertyView() override;
  DovObject* node() const override;
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

private:
  QString m_text;
  const ui::wksp::diff::ItemRef<DovSubDocIONode>& m_node;
};

// Has one fixed component type, so unchanged inputs and outputs cannot be told apart by it.
class DovDiffSummaryIdenticalIONodeItem : public DovDiffSummaryItem
{
public:
  using Pair = std::pair<ui::wksp::diff::ItemRef<DovSubDocIONode>, ui::wksp::diff::ItemRef<DovSubDocIONode>>;
  DovDiffSummaryIdenticalIONodeItem(const Pair& pair, DovDiffSummaryItem* parent);
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  ComponentType componentType() const override { return IdenticalIONodeComponent; }
  QWidget* createPropertyView() override;
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

private:
  QString m_text;
  const Pair& m_pair;
};

class DovDiffSummaryModifiedIONodeItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedIONodeItem(const ui::wksp::diff::ModifiedIONodeProperties& change,
                                   DovDiffSummaryItem* parent);
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  ComponentType componentType() const override;
  void createPropertyViews(QWidget*& before, QWidget*& after) override;
  int changeCount() const override { return int(m_change.changeCount(7)); }
  DovObject* node() const override;
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

private:
  QString m_text;
  // Read again whenever the forms are requested, so the record is needed long after the
  // constructor has run.
  const ui::wksp::diff::ModifiedIONodeProperties& m_change;
};

class DovDiffSummaryAddedIONodesItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryAddedIONodesItem(const ui::wksp::diff::IONodes& result, DovDiffSummaryItem* parent);
  QString text() const override;
};

class DovDiffSummaryDeletedIONodesItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryDeletedIONodesItem(const ui::wksp::diff::IONodes& result, DovDiffSummaryItem* parent);
  QString text() const override;
};

class DovDiffSummaryModifiedIONodesItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedIONodesItem(const ui::wksp::diff::IONodes& result, DovDiffSummaryItem* parent);
  QString text() const override;
};

// Unnamed like the group of identical connections; the card model makes no cards from rows whose
// change type is Identical.
class DovDiffSummaryIdenticalIONodesItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryIdenticalIONodesItem(const ui::wksp::diff::IONodes& result, DovDiffSummaryItem* parent);
  QString text() const override { return {}; }
};
