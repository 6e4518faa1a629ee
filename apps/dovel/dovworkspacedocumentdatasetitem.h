#pragma once
// Readers and writers in the navigator: one entry per dataset with its
// parameters and feature types, each feature type with its parameters and
// attributes. The dataset menu renames, enables, moves, views and deletes
// the dataset, each as one undoable step.

#include "dovparameters.h"
#include "dovworkspacedocumentitem.h"
#include "dovworkspacedocumentparameteritem.h"

class DatasetMgr;
class DovMainDoc;
class DovRecordNode;
class DovAttribute;
class DovDoc;
class DovWorkspaceDocumentRecordItem;
class DovWorkspaceDocumentRecordsItem;

class DovWorkspaceDocumentDatasetItem : public DovWorkspaceDocumentItem
{
public:
  // Everything an unopened entry is made from, copied as it was read: the
  // dataset's own fields (shared copies, so an unchanged list compares at
  // once), the values it shows resolved through the user parameters, and
  // the document's settings it reads. A refresh that finds the same keeps
  // the entry without making it anew; the datasets' fields are written
  // directly all over the program, so nothing short of reading them tells
  // that one has changed.
  struct Source
  {
    DovMainDoc* doc = nullptr;
    QString keyword;
    QString role;
    QString format;
    QString datasetName;
    bool enabled = true;
    int generateBuild = 0;
    QList<DatasetParameterRecord> parameters;
    QString fanoutGroup;
    int fanoutMode = 0;
    bool featureTypeFanout = false;
    bool primary = false;
    int documentType = 0;
    QList<DovObjectID> featureTypes;
    bool operator==(const Source& o) const;
  };
  static Source sourceOf(DatasetMgr* dataset, const QList<DovObjectID>& featureTypes);

  DovWorkspaceDocumentDatasetItem(DatasetMgr* dataset, DovWorkspaceDocumentItem* parent);
  DovWorkspaceDocumentDatasetItem(DatasetMgr* dataset, bool withFeatureTypes,
                                  DovWorkspaceDocumentItem* parent);
  // With the dataset's feature types already sorted out of the document (a
  // rebuild of every dataset reads the document's feature types once).
  DovWorkspaceDocumentDatasetItem(DatasetMgr* dataset, const QList<DovObjectID>& featureTypes,
                                  DovWorkspaceDocumentItem* parent);

  int childCount() const override;
  void createChildren() override;
  Qt::ItemFlags flags() const override { return DovWorkspaceDocumentItem::flags() | Qt::ItemIsDragEnabled; }
  bool showCount() const override { return false; }
  QString name() const override;
  QString toolTip() const override;
  bool toolTipIsHtml() const override { return !m_toolTip.isEmpty(); }
  QIcon icon() const override { return m_icon; }
  QString datasetKeyword() const override;
  QMenu* contextMenu() override;
  void deleteObject() override;
  bool deletesItself() const override { return true; }
  QString helpTopic() const override { return m_helpTopic; }
  bool isInCollapsedBookmark() const override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;
  // Whether an entry made from `source` would show what this one shows
  // (never once its rows are built: they hold the dataset itself).
  bool isMadeFrom(const Source& source) const { return builtChildCount() == 0 && m_source == source; }

  bool isReader() const { return m_reader; }
  // The dataset looked up by its keyword at each call: null once the
  // document no longer holds it (a workspace restored whole makes its
  // datasets anew).
  DatasetMgr* dataset() const;
  DovWorkspaceDocumentRecordsItem* featureTypesGroup() const { return m_featureTypesGroup; }
  QList<DovWorkspaceDocumentRecordItem*> featureTypeItems();
  // The rename dialog of the dataset (the F2 key and the menu).
  void rename();

private:
  // By keyword, never by pointer: the entry may be asked after the dataset
  // it was made from has gone.
  DovMainDoc* m_doc = nullptr;
  QString m_keyword;
  bool m_reader = true;
  QString m_name;
  QString m_toolTip;
  QIcon m_icon;
  bool m_customFormatOutput = false;
  QString m_helpTopic;
  DovWorkspaceDocumentRecordsItem* m_featureTypesGroup = nullptr;
  int m_connectionParameters = 0;
  int m_datasetParameter = 0;
  int m_fanoutExpression = 0;
  int m_fanoutGroup = 0;
  // What the entry was made from; its feature types are the rows it lists.
  Source m_source;
};

// "Connection Parameters": the parameters through which a dataset names its
// connection, in place of a single dataset parameter.
class DovWorkspaceDocumentDatasetConnectionParametersItem : public DovWorkspaceDocumentParametersItem
{
public:
  DovWorkspaceDocumentDatasetConnectionParametersItem(DatasetMgr* dataset, DovWorkspaceDocumentItem* parent);
  // Offered also in a read-only tree: the action itself refuses on a locked
  // canvas.
  QMenu* contextMenu() override;

private:
  DatasetMgr* m_dataset;
};

// The dataset's own dataset parameter (its source or destination).
class DovWorkspaceDocumentDatasetParameterItem : public DovWorkspaceDocumentParameterItem
{
public:
  DovWorkspaceDocumentDatasetParameterItem(DatasetMgr* dataset, const QString& parameterName,
                                           qvexres::Icon iconKey, DovWorkspaceDocumentItem* parent);
  QMenu* contextMenu() override;

private:
  DatasetMgr* m_dataset;
};

// "Parameters": the dataset's parameters other than its connection
// parameters, its dataset parameter and its coordinate system.
class DovWorkspaceDocumentDatasetParametersItem : public DovWorkspaceDocumentCategorizedParametersItem
{
public:
  DovWorkspaceDocumentDatasetParametersItem(DatasetMgr* dataset, qvexres::Icon iconKey,
                                            DovWorkspaceDocumentItem* parent);
  static QStringList shownNames(const DatasetMgr* dataset);
};

class DovWorkspaceDocumentRecordsItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentRecordsItem(const QList<DovRecordNode*>& featureTypes,
                                  DovWorkspaceDocumentItem* parent);
  // What is still there; once made, the entries made.
  int childCount() const override;
  void createChildren() override;
  QString name() const override;
  QIcon icon() const override;

private:
  // Ids, in the shown order, looked up when the entries are made: the
  // model frees objects that undo takes away.
  DovDoc* m_doc = nullptr;
  QList<DovObjectID> m_featureTypes;
};

class DovWorkspaceDocumentRecordItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentRecordItem(DovRecordNode* node, DovWorkspaceDocumentItem* parent);
  // Parameters and attributes while the feature type is there.
  int childCount() const override;
  void createChildren() override;
  bool showCount() const override { return false; }
  QString name() const override { return m_name; }
  QIcon icon() const override { return m_icon; }
  DovObjectID objectId() const override { return m_id; }
  bool openEditor() override;

private:
  DovDoc* m_doc = nullptr;
  QString m_name;
  QIcon m_icon;
  DovObjectID m_id;
  QStringList m_parameterNames;
  QList<DovObjectID> m_attributes;
};

class DovWorkspaceDocumentAttributesItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentAttributesItem(DovDoc* doc, const QList<DovObjectID>& attributes,
                                     DovWorkspaceDocumentItem* parent);
  int childCount() const override;
  void createChildren() override;
  QString name() const override { return QObject::tr("Attributes"); }
  QIcon icon() const override;

private:
  DovDoc* m_doc = nullptr;
  QList<DovObjectID> m_attributes;
};

class DovWorkspaceDocumentAttributeItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentAttributeItem(DovAttribute* attribute, DovWorkspaceDocumentItem* parent);
  int childCount() const override { return 0; }
  void createChildren() override {}
  QString name() const override { return m_text; }
  QIcon icon() const override { return m_icon; }
  DovObjectID objectId() const override { return m_id; }
  DovObjectID ownerObjectId() const override { return m_ownerId; }
  bool selectsOwnerObject() const override { return true; }
  bool needsReveal() const override { return true; }
  void reveal() override;
  void deleteObject() override;
  bool deletesItself() const override { return true; }

private:
  // The attribute now; null once it is gone.
  DovAttribute* attribute() const;

  DovDoc* m_doc = nullptr;
  QString m_text;
  QIcon m_icon;
  DovObjectID m_id;
  DovObjectID m_ownerId;
};
