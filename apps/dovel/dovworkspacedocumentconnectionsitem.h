#pragma once
// Web and database connections the workspace uses, the "Referenced By"
// lists that show which objects use a parameter or a connection, and the
// workspace resources (readers used only for their schema).

#include "dovworkspacedocumentitem.h"

#include <QStringList>

class DovDoc;
class DovMainDoc;
struct DovWorkspaceDocumentRootOptions;

class DovWorkspaceDocumentNamedConnectionsItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentNamedConnectionsItem(DovDoc* document, bool database,
                                           const DovWorkspaceDocumentRootOptions* options,
                                           DovWorkspaceDocumentItem* parent);
  int childCount() const override { return int(m_names.size()); }
  void createChildren() override;
  QString name() const override;
  QMenu* contextMenu() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;
  QIcon icon() const override;
  bool isExpandedByDefault() const override { return true; }

private:
  DovDoc* m_document;
  bool m_database;
  const DovWorkspaceDocumentRootOptions* m_options;
  QStringList m_names;
};

class DovWorkspaceDocumentNamedConnectionItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentNamedConnectionItem(DovDoc* document, bool database, const QString& name,
                                          const DovWorkspaceDocumentRootOptions* options,
                                          DovWorkspaceDocumentItem* parent);
  int childCount() const override { return m_showReferences ? 1 : 0; }
  void createChildren() override;
  QString name() const override { return m_name; }
  QString toolTip() const override;
  bool toolTipIsHtml() const override { return !m_problem.isEmpty(); }
  QIcon icon() const override { return m_icon; }
  QMenu* contextMenu() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;

  bool isValid() const { return m_problem.isEmpty(); }
  // Why the connection cannot be used, empty when it can.
  QString problem() const { return m_problem; }

private:
  DovDoc* m_document;
  bool m_database;
  QString m_name;
  QIcon m_icon;
  QString m_problem;
  bool m_showReferences = false;
};

// "Referenced By": the owners of a parameter (kind 5) or of a named
// connection (kind 2).
class DovWorkspaceDocumentReferenceResourceItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentReferenceResourceItem(DovDoc* document, const QString& name, int kind,
                                            DovWorkspaceDocumentItem* parent);
  int childCount() const override { return int(m_references.size()); }
  void createChildren() override;
  // "Referenced By" carries the count; "No References Found" none.
  bool showCount() const override { return m_kind < 0 || !m_references.isEmpty(); }
  QString name() const override;
  QIcon icon() const override;

private:
  // One user of the parameter or connection, kept by what finds it again.
  struct Reference
  {
    enum Kind
    {
      Parameter,   // the workspace's own parameter of that name
      Dataset,     // a reader or writer, by keyword
      Transformer, // a transformer, also for its service feature type
      IONode,      // a custom transformer's input or output node
      FeatureType, // a reader or writer feature type
      Other        // counted, no entry
    } kind = Other;
    DovObjectID id = DovObject::INVALID_ID;
    QString name;
  };

  DovDoc* m_document;
  QString m_name;
  int m_kind;
  QList<Reference> m_references;
};

class DovWorkspaceDocumentResourcesItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentResourcesItem(DovMainDoc* document, DovWorkspaceDocumentItem* parent);
  int childCount() const override { return int(m_keywords.size()); }
  void createChildren() override;
  // "Tool Resources" in ETL-tool mode.
  QString name() const override { return m_label; }
  QMenu* contextMenu() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;
  QIcon icon() const override;

private:
  DovMainDoc* m_document;
  QString m_label;
  QStringList m_keywords;
};

class DovWorkspaceDocumentReaderResourceItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentReaderResourceItem(DovMainDoc* document, const QString& keyword,
                                         DovWorkspaceDocumentItem* parent);
  int childCount() const override { return m_datasetParameter.isEmpty() ? 1 : 2; }
  void createChildren() override;
  bool showCount() const override { return false; }
  QString name() const override { return m_name; }
  QIcon icon() const override;
  QString datasetKeyword() const override { return m_keyword; }
  QMenu* contextMenu() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;
  void deleteObject() override;
  bool deletesItself() const override { return true; }
  // The help of the reader's format; empty when it has none.
  QString helpTopic() const override;

private:
  DovMainDoc* m_document;
  QString m_keyword;
  QString m_name;
  QString m_datasetParameter;
};
