#pragma once
// The items of a comparison's change summary: every node of the summary
// tree and every row of the card tree derived from it. Items are plain
// objects owned by their parent; a tree is built once and then only its
// check states, checkable and filtered-out flags and group counts change.

#include "dovobjprops.h"

#include "ui/wksp/diff/documentref.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DatasetMgr;
class DovCanvas;
class DovDiffPropertiesDialog;
class DovDoc;
class DovFeatLink;
class DovObject;
class GlobalParameterMgr;
class QWidget;

class DovDiffSummaryItem
{
public:
  enum ChangeType
  {
    NoChange = 0,
    Added = 1,
    Modified = 2,
    Deleted = 3,
    Identical = 4
  };

  enum ComponentType
  {
    NoComponent = 0,
    TransformerComponent = 1,
    JunctionComponent = 2,
    IdenticalIONodeComponent = 3,
    InputComponent = 4,
    OutputComponent = 5,
    ConnectionComponent = 6,
    ReaderComponent = 7,
    WriterComponent = 8,
    ReaderFeatureTypeComponent = 9,
    WriterFeatureTypeComponent = 10,
    DocumentParameterComponent = 11,
    ServerParameterComponent = 12,
    UserParameterComponent = 13
  };

  // Item data roles shared by the summary model, the card model and the
  // card delegate.
  enum Role
  {
    ComponentTypeRole = 303,
    ChangeCountRole = 304,
    ChangeTypeRole = 305,
    PropertyChangeCountRole = 306,
    // The card text of the right (after) side where it differs from the
    // left side's.
    AfterTextRole = 307
  };

  explicit DovDiffSummaryItem(DovDiffSummaryItem* parent);
  virtual ~DovDiffSummaryItem();
  DovDiffSummaryItem(const DovDiffSummaryItem&) = delete;
  DovDiffSummaryItem& operator=(const DovDiffSummaryItem&) = delete;

  virtual Qt::ItemFlags flags() const;
  virtual QVariant data(int column, int role) const;
  virtual QString text() const = 0;
  virtual QString displayText(int documentKind) const;
  // The text of the right side's card; the left side's text unless the
  // component reads differently there.
  virtual QString afterText() const;
  virtual bool matchesName(const QString& filter) const;
  virtual ChangeType changeType() const;
  virtual ComponentType componentType() const;
  // Read-only view of a one-sided or unchanged component; the caller owns it.
  virtual QWidget* createPropertyView();
  // Both views of a modified component with the differences marked; the
  // caller owns both.
  virtual void createPropertyViews(QWidget*& before, QWidget*& after);
  virtual int changeCount() const;
  virtual void setChangeCounts(int count, int total);
  virtual void setPropertiesDialog(DovDiffPropertiesDialog* dialog);
  // The model object the editable side opens an editor for.
  virtual DovObject* node() const;
  virtual DatasetMgr* dataset() const;
  virtual QString parameterName() const;
  virtual GlobalParameterMgr* parameterManager() const;
  virtual QString searchKey() const;
  virtual bool hasRuntimeOrderChange() const;
  virtual DovObjPersistentID computeObjectReference(const DovDoc*& document) const;

  void appendChild(DovDiffSummaryItem* child);
  DovDiffSummaryItem* child(int row) const;
  int childCount() const;
  DovDiffSummaryItem* parent() const { return m_parent; }
  int row() const;

  // The persistent identity of the canvas object, computed once.
  DovObjPersistentID objectReference(const DovDoc*& document) const;
  bool hasObjectReference() const;

  Qt::CheckState checkState() const { return Qt::CheckState(m_checkState); }
  void setCheckState(Qt::CheckState state) { m_checkState = int(state); }
  bool isCheckable() const { return m_checkable; }
  void setCheckable(bool checkable) { m_checkable = checkable; }
  bool isFilteredOut() const { return m_filteredOut; }
  void setFilteredOut(bool filteredOut) { m_filteredOut = filteredOut; }

  // The label of a component type; for document parameters by document
  // kind (1 workspace, 2 custom transformer). Empty for types without one.
  static QString componentTypeLabel(int componentType, int documentKind);
  // Parameter kind (1 workspace, 2 transformer, 3 server, 4 user) to
  // component type; 0 for any other kind.
  static ComponentType parameterComponentType(int parameterKind);

private:
  void fillObjectReference() const;

  DovDiffSummaryItem* m_parent;
  std::vector<std::unique_ptr<DovDiffSummaryItem>> m_children;
  mutable std::optional<DovObjPersistentID> m_reference;
  mutable const DovDoc* m_referenceDocument = nullptr;
  int m_checkState = Qt::Unchecked;
  bool m_checkable = true;
  bool m_filteredOut = false;
};

Q_DECLARE_METATYPE(DovDiffSummaryItem::ChangeType)
Q_DECLARE_METATYPE(DovDiffSummaryItem::ComponentType)

// The base of the groups that carry counts.
class DovDiffSummaryChangeCountItem : public DovDiffSummaryItem
{
public:
  using DovDiffSummaryItem::DovDiffSummaryItem;
  Qt::ItemFlags flags() const override;
  QString text() const override { return {}; }
  void setChangeCounts(int count, int total) override;
  bool isEmpty() const { return childCount() == 0; }
  int count() const { return m_count; }
  int total() const { return m_total; }

private:
  int m_count = 0;
  int m_total = -1; // no total known yet
};

// One component-type group row of the card tree.
class DovDiffSummaryComponentTypeGroupItem : public DovDiffSummaryChangeCountItem
{
public:
  DovDiffSummaryComponentTypeGroupItem(int componentType, DovDiffSummaryItem* parent);
  ComponentType componentType() const override { return ComponentType(m_componentType); }
  QString displayText(int documentKind) const override;

private:
  int m_componentType;
};

// The top of a summary tree; its children are the four change roots.
class DovDiffSummaryCombinedRootItem : public DovDiffSummaryItem
{
public:
  using ViewSourceCallback = std::function<DovCanvas*(DovFeatLink*)>;
  DovDiffSummaryCombinedRootItem(const ui::wksp::diff::DocumentRef* documentRef, ViewSourceCallback callback);
  QString text() const override;
  const ui::wksp::diff::DocumentRef& documentRef() const { return *m_documentRef; }
  const ViewSourceCallback& viewSourceCallback() const { return m_viewSourceCallback; }

private:
  const ui::wksp::diff::DocumentRef* m_documentRef;
  ViewSourceCallback m_viewSourceCallback;
};

class DovDiffSummaryAddedRootItem : public DovDiffSummaryItem
{
public:
  using DovDiffSummaryItem::DovDiffSummaryItem;
  QString text() const override { return {}; }
  ChangeType changeType() const override { return Added; }
};

class DovDiffSummaryDeletedRootItem : public DovDiffSummaryItem
{
public:
  using DovDiffSummaryItem::DovDiffSummaryItem;
  QString text() const override { return {}; }
  ChangeType changeType() const override { return Deleted; }
};

class DovDiffSummaryModifiedRootItem : public DovDiffSummaryItem
{
public:
  using DovDiffSummaryItem::DovDiffSummaryItem;
  QString text() const override { return {}; }
  ChangeType changeType() const override { return Modified; }
};

class DovDiffSummaryIdenticalRootItem : public DovDiffSummaryItem
{
public:
  using DovDiffSummaryItem::DovDiffSummaryItem;
  QString text() const override { return {}; }
  ChangeType changeType() const override { return Identical; }
};

// The top of a card tree: the twelve component-type groups in their fixed
// row order.
class DovDiffSummaryCardRootItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryCardRootItem();
  QString text() const override { return {}; }
  // The group row of a component type, -1 for types without a group.
  static int groupRow(int componentType);
  static int groupComponentType(int row);
  static constexpr int kGroupCount = 12;
};

// A card: stands for one item of a summary tree, which it does not own.
class DovDiffSummaryProxyItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryProxyItem(DovDiffSummaryItem* source, DovDiffSummaryItem* parent);
  DovDiffSummaryItem* source() const { return m_source; }

  Qt::ItemFlags flags() const override;
  QVariant data(int column, int role) const override;
  QString text() const override;
  bool matchesName(const QString& filter) const override;
  ChangeType changeType() const override;
  ComponentType componentType() const override;
  QWidget* createPropertyView() override;
  void createPropertyViews(QWidget*& before, QWidget*& after) override;
  void setPropertiesDialog(DovDiffPropertiesDialog* dialog) override;
  DovObject* node() const override;
  DatasetMgr* dataset() const override;
  QString parameterName() const override;
  GlobalParameterMgr* parameterManager() const override;
  QString searchKey() const override;
  bool hasRuntimeOrderChange() const override;
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

private:
  DovDiffSummaryItem* m_source;
};

// The document pair of the summary an item belongs to; a fatal internal
// error for an item outside a summary tree.
const ui::wksp::diff::DocumentRef& docDiff(const DovDiffSummaryItem* item);
// The combined root above an item, or null.
const DovDiffSummaryCombinedRootItem* combinedRootOf(const DovDiffSummaryItem* item);

// The summary's internal checks fail like the comparison engine's.
[[noreturn]] void failSummaryCheck(const char* condition, const char* function, const char* file);
#define DOV_SUMMARY_CHECK(condition)                                                                         \
  do {                                                                                                       \
    if (!(condition))                                                                                        \
      failSummaryCheck(#condition, __PRETTY_FUNCTION__, __FILE__);                                           \
  } while (false)
