#pragma once

#include "qvexext/qvexdialog.h"

class QDialogButtonBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace vex::brelk_rest_api {
class TemplateLists;
struct TemplateInfo;
} // namespace vex::brelk_rest_api

// The modal "Create Workspace from Template" dialog: the "New" entries
// (blank workspace, generation), the recent templates, the templates that
// ship with the program and those of the online exchange, one group each.
// The exchange group is fetched when the browser opens and on Refresh.
class DovTemplateBrowser : public QVEXDialog
{
  Q_OBJECT
public:
  explicit DovTemplateBrowser(QWidget* parent);
  ~DovTemplateBrowser() override;

  // The selected template; an empty record (kind 0, empty path) when no
  // template item is selected.
  vex::brelk_rest_api::TemplateInfo selectedTemplate() const;
  // True when the exchange items were reloaded since the last call; reading
  // clears the flag.
  bool takeRemoteItemsReloaded();

  QTreeWidget* templateTree() const { return m_tree; }
  // Selects the item whose record has this kind and path; false when none.
  bool selectTemplate(int kind, const QString& path);

public slots:
  // Fetches the exchange's templates again.
  void refreshRemoteItems();

private slots:
  void onRemoteFetchFinished();
  void updateOkButton();

private:
  QTreeWidgetItem* addGroup(const QString& title, const QString& objectName);
  void addTemplateItem(QTreeWidgetItem* group, const vex::brelk_rest_api::TemplateInfo& info,
                       const QString& toolTip = QString());
  void fillLocalGroups();
  void fillRemoteGroup();
  const vex::brelk_rest_api::TemplateInfo* infoOf(const QTreeWidgetItem* item) const;

  vex::brelk_rest_api::TemplateLists* m_lists = nullptr;
  QTreeWidget* m_tree = nullptr;
  QDialogButtonBox* m_buttons = nullptr;
  QTreeWidgetItem* m_remoteGroup = nullptr;
  QList<vex::brelk_rest_api::TemplateInfo*> m_infos;
  bool m_remoteItemsReloaded = false;
};
