#pragma once
// The template browser's tree of sources ("Recent Templates", "Brelk
// Templates" with the exchange's categories) and its list rows.

#include "vex/brelk_rest_api/templateinfo.h"

#include <QList>
#include <QStandardItem>
#include <QStandardItemModel>

namespace vex::brelk_rest_api {
class TemplateLists;
}

// The program's own build: templates saved by a later major build are flagged.
constexpr int kDovelBuildNumber = 24627;
// Templates that ship with the program are template files on disk; they are
// handed out under this kind so that opening them reads the file (kind 1 is
// kept for the entries that start a workspace without one).
constexpr int kShippedTemplateKind = 3;

class DovTemplateTreeItem : public QStandardItem
{
public:
  DovTemplateTreeItem(const QString& text, QStandardItem* parent);
  ~DovTemplateTreeItem() override;

  virtual QList<vex::brelk_rest_api::TemplateInfo> templates() const = 0;
  virtual QList<vex::brelk_rest_api::TemplateInfo> categoryTemplates(const QString& category) const = 0;
  virtual int defaultRow() const = 0;
  virtual QString key() const = 0;

  DovTemplateTreeItem* parentTreeItem() const { return m_parentItem; }

private:
  DovTemplateTreeItem* m_parentItem;
};

class DovTemplateTypeTreeItem : public DovTemplateTreeItem
{
public:
  DovTemplateTypeTreeItem(const QString& text, vex::brelk_rest_api::TemplateLists* catalogue);
  ~DovTemplateTypeTreeItem() override;
  QList<vex::brelk_rest_api::TemplateInfo> templates() const override { return {}; }
  QList<vex::brelk_rest_api::TemplateInfo> categoryTemplates(const QString&) const override { return {}; }
  int defaultRow() const override { return 0; }

protected:
  vex::brelk_rest_api::TemplateLists* m_catalogue;
};

// The recent templates, after the entries that start a workspace without a
// template file (blank, generated) and before those that ship with the program.
class DovTemplateTypeRecentTreeItem : public DovTemplateTypeTreeItem
{
public:
  explicit DovTemplateTypeRecentTreeItem(vex::brelk_rest_api::TemplateLists* catalogue);
  ~DovTemplateTypeRecentTreeItem() override;
  QList<vex::brelk_rest_api::TemplateInfo> templates() const override;
  QList<vex::brelk_rest_api::TemplateInfo> categoryTemplates(const QString& category) const override;
  QString key() const override { return QStringLiteral("2"); }
};

class DovTemplateTypeRemoteTreeItem : public DovTemplateTypeTreeItem
{
public:
  explicit DovTemplateTypeRemoteTreeItem(vex::brelk_rest_api::TemplateLists* catalogue);
  ~DovTemplateTypeRemoteTreeItem() override;
  QList<vex::brelk_rest_api::TemplateInfo> templates() const override;
  QList<vex::brelk_rest_api::TemplateInfo> categoryTemplates(const QString& category) const override;
  QString key() const override { return QStringLiteral("4"); }
};

class DovTemplateCategoryTreeItem : public DovTemplateTreeItem
{
public:
  DovTemplateCategoryTreeItem(const QString& text, QStandardItem* parent);
  ~DovTemplateCategoryTreeItem() override;
  QList<vex::brelk_rest_api::TemplateInfo> templates() const override;
  QList<vex::brelk_rest_api::TemplateInfo> categoryTemplates(const QString&) const override { return {}; }
  int defaultRow() const override { return 0; }
  QString key() const override;
};

class DovTemplateBrowserTreeModel : public QStandardItemModel
{
  Q_OBJECT
public:
  DovTemplateBrowserTreeModel(vex::brelk_rest_api::TemplateLists* catalogue, QObject* parent);

  // Builds the two sources and starts the first fetch; the index of the
  // exchange source.
  QModelIndex setupModel();

  // The entries of the recent source that start a workspace without a
  // template file (type 1).
  static QList<vex::brelk_rest_api::TemplateInfo> newWorkspaceEntries();

signals:
  void itemAdded(const QModelIndex& source);

public slots:
  void updateModel();
  void refreshRemoteItem();

private:
  void appendLoadingRow();

  vex::brelk_rest_api::TemplateLists* m_catalogue;
  DovTemplateTypeRemoteTreeItem* m_remote = nullptr;
};

class DovTemplateListItem : public QStandardItem
{
public:
  explicit DovTemplateListItem(const vex::brelk_rest_api::TemplateInfo& info);
  ~DovTemplateListItem() override;

  const vex::brelk_rest_api::TemplateInfo& info() const { return m_info; }
  bool newerVersion() const { return m_newerVersion; }

private:
  vex::brelk_rest_api::TemplateInfo m_info;
  bool m_newerVersion = false;
};

// True when the build number names a later major build than this program's.
bool isNewerTemplateBuild(const QString& buildNumber);
