/*
 * Declares a two-level tree for each kind of result: groups take a whole result list and a reader
 * flag, and their leaves each refer to one entry of it. Leaves keep their caption as a string but
 * reach everything else through a reference, so the comparison result must outlive the tree.
 * Feature type leaves also hold helper objects for their views, which are filled when a view is
 * first requested. Leaves for one-sided or identical entries offer one view, modified ones a
 * before and after pair.
 */
#pragma once
// Summary items of the reader and writer feature types and of the reader
// and writer datasets of a comparison of two main documents.

#include "dovdiffsummaryitem.h"

#include "ui/wksp/diff/datasets.h"
#include "ui/wksp/diff/records.h"

#include <QPointer>
#include <memory>

// Forward declarations suffice because these types appear here only as pointers, references and
// template arguments. Code that creates or deletes the objects needs the full headers.
class DovRecordNode;
class DovVEXFormat;
class DovVEXSchema;
class FeatureTypeContext;
class FeatureTypeProperties;

// The view objects of one feature type, made on first need.
struct DovDiffFeatureTypeViewObjects
{
  DovDiffFeatureTypeViewObjects();
  // Must stay out of line: an inline destructor would make each includer delete types that are
  // incomplete here.
  ~DovDiffFeatureTypeViewObjects();
  // All three are null until a view is requested. They are kept for later views, so repeated
  // requests do not build them again.
  std::unique_ptr<DovVEXSchema> schema;
  std::unique_ptr<DovVEXFormat> format;
  std::unique_ptr<FeatureTypeContext> context;
};

// --- feature types

class DovDiffSummaryAddDeleteRecordItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryAddDeleteRecordItem(const ui::wksp::diff::ItemRef<DovRecordNode>& node, bool reader,
                                    DovDiffSummaryItem* parent);
  ~DovDiffSummaryAddDeleteRecordItem() override;
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  ComponentType componentType() const override;
  QWidget* createPropertyView() override;
  DovObject* node() const override;
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

private:
  QString m_text;
  bool m_reader;
  // Refers to the entry in the result list; binding it to a local copy or temporary would leave it
  // dangling after construction.
  const ui::wksp::diff::ItemRef<DovRecordNode>& m_node;
  DovDiffFeatureTypeViewObjects m_objects;
};

// Shows one view for two equal nodes. It does not override node(), so that query gets the base
// class's answer.
class DovDiffSummaryIdenticalRecordItem : public DovDiffSummaryItem
{
public:
  using Pair = std::pair<ui::wksp::diff::ItemRef<DovRecordNode>, ui::wksp::diff::ItemRef<DovRecordNode>>;
  DovDiffSummaryIdenticalRecordItem(const Pair& pair, bool reader, DovDiffSummaryItem* parent);
  ~DovDiffSummaryIdenticalRecordItem() override;
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  ComponentType componentType() const override;
  QWidget* createPropertyView() override;
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

private:
  QString m_text;
  bool m_reader;
  // The list's element type must be exactly Pair. With a merely convertible type, the constructor
  // argument would bind to a temporary and this reference would dangle.
  const Pair& m_pair;
  DovDiffFeatureTypeViewObjects m_objects;
};

class DovDiffSummaryModifiedRecordItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedRecordItem(const ui::wksp::diff::Records::Change& change, bool reader,
                                   DovDiffSummaryItem* parent);
  ~DovDiffSummaryModifiedRecordItem() override;
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  ComponentType componentType() const override;
  void createPropertyViews(QWidget*& before, QWidget*& after) override;
  int changeCount() const override { return int(m_change.properties.changeCount(7)); }
  DovObject* node() const override;
  DovObjPersistentID computeObjectReference(const DovDoc*& document) const override;

private:
  QString m_text;
  bool m_reader;
  const ui::wksp::diff::Records::Change& m_change;
  // One holder per side, because a holder stays bound to the first node it was used for; sharing
  // one would show the after node with the before node's schema.
  DovDiffFeatureTypeViewObjects m_before;
  DovDiffFeatureTypeViewObjects m_after;
  QPointer<FeatureTypeProperties> m_lastBefore;
  QPointer<FeatureTypeProperties> m_lastAfter;
};

class DovDiffSummaryAddedRecordsItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryAddedRecordsItem(bool reader, const ui::wksp::diff::Records& result,
                                 DovDiffSummaryItem* parent);
  QString text() const override;

private:
  // Used for the group's caption only; each leaf keeps its own copy of the flag.
  bool m_reader;
};

class DovDiffSummaryDeletedRecordsItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryDeletedRecordsItem(bool reader, const ui::wksp::diff::Records& result,
                                   DovDiffSummaryItem* parent);
  QString text() const override;

private:
  bool m_reader;
};

class DovDiffSummaryModifiedRecordsItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedRecordsItem(bool reader, const ui::wksp::diff::Records& result,
                                    DovDiffSummaryItem* parent);
  QString text() const override;

private:
  bool m_reader;
};

class DovDiffSummaryIdenticalRecordsItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryIdenticalRecordsItem(bool reader, const ui::wksp::diff::Records& result,
                                     DovDiffSummaryItem* parent);
  // The identical group has no caption of its own and therefore does not need to remember the
  // reader flag.
  QString text() const override { return {}; }
};

// --- datasets

class DovDiffSummaryAddDeleteDatasetItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryAddDeleteDatasetItem(const ui::wksp::diff::ItemRef<DatasetMgr>& dataset, bool reader,
                                     DovDiffSummaryItem* parent);
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  // Gives 7 for a reader and 8 for a writer, just below the 9 and 10 of the feature types. The
  // result depends on the numeric order of ComponentType.
  ComponentType componentType() const override { return ComponentType(8 - int(m_reader)); }
  QWidget* createPropertyView() override;
  DatasetMgr* dataset() const override;
  QString searchKey() const override;
  QString datasetKeyword() const;

private:
  QString m_text;
  bool m_reader;
  // Points into the comparison's added or deleted list, depending on the group that created the
  // leaf.
  const ui::wksp::diff::ItemRef<DatasetMgr>& m_dataset;
};

// Caches no view helpers, unlike the feature type leaves: each request builds both dataset views
// anew.
class DovDiffSummaryModifiedDatasetItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedDatasetItem(const ui::wksp::diff::ModifiedDatasetProperties& change, bool reader,
                                    DovDiffSummaryItem* parent);
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  ComponentType componentType() const override { return ComponentType(8 - int(m_reader)); }
  void createPropertyViews(QWidget*& before, QWidget*& after) override;
  int changeCount() const override { return int(m_change.changeCount(7)); }
  DatasetMgr* dataset() const override;
  QString searchKey() const override;
  // True exactly when the comparison recorded a different order, which is also when the views
  // contain an order row.
  bool hasRuntimeOrderChange() const override { return m_change.runTimeOrder.has_value(); }
  QString datasetKeyword() const;

private:
  QString m_text;
  bool m_reader;
  // The views, change count and keys are read from this entry on each call, so it must remain
  // valid after the tree is built.
  const ui::wksp::diff::ModifiedDatasetProperties& m_change;
};

class DovDiffSummaryAddedDatasetsItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryAddedDatasetsItem(bool reader, const ui::wksp::diff::Datasets& result,
                                  DovDiffSummaryItem* parent);
  QString text() const override;

private:
  bool m_reader;
};

class DovDiffSummaryDeletedDatasetsItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryDeletedDatasetsItem(bool reader, const ui::wksp::diff::Datasets& result,
                                    DovDiffSummaryItem* parent);
  QString text() const override;

private:
  bool m_reader;
};

// Stores only the flag for its caption; the list is read once during construction, and later
// access to the entries goes through the leaves.
class DovDiffSummaryModifiedDatasetsItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedDatasetsItem(bool reader, const ui::wksp::diff::Datasets& result,
                                     DovDiffSummaryItem* parent);
  QString text() const override;

private:
  bool m_reader;
};

// The format's long name from the format registry ("FORMAT_LONG_NAME"),
// looked up as given and then upper-cased; empty when unknown.
QString formatLongName(const QString& format);
