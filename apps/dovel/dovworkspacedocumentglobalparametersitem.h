#pragma once
// Global parameters in the navigator: the user, server ("Vessen") and
// deployment parameter groups, one entry per parameter (a group parameter
// lists its members), the "Unreferenced" sub-group, and the workspace's own
// parameters. Values are shown as text: no markup in them is interpreted.

#include "dovworkspacedocumentitem.h"
#include "dovworkspacedocumentparameteritem.h"

#include <QStringList>

class DovDoc;
struct DovWorkspaceDocumentRootOptions;

class DovWorkspaceDocumentGlobalParametersItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentGlobalParametersItem(DovDoc* document, GlobalParameterKind kind,
                                           const DovWorkspaceDocumentRootOptions* options,
                                           bool splitUnreferenced, DovWorkspaceDocumentItem* parent);

  int childCount() const override { return int(m_names.size()) + (m_unreferenced.isEmpty() ? 0 : 1); }
  void createChildren() override;
  Qt::ItemFlags flags() const override
  {
    return DovWorkspaceDocumentItem::flags() |
           (m_kind == UserParameterKind ? Qt::ItemIsDropEnabled : Qt::NoItemFlags);
  }
  QString countSuffix() const override;
  bool showCount() const override { return m_kind != ServerParameterKind; }
  QString name() const override;
  // Deployment parameters: how many of them the server cannot answer for
  // (disconnected, or no longer defined there).
  QString toolTip() const override;
  QIcon icon() const override;
  QMenu* contextMenu() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;
  bool isExpandedByDefault() const override { return m_kind == UserParameterKind; }

  DovDoc* document() const { return m_document; }
  GlobalParameterKind kind() const { return m_kind; }
  // The status texts of the deployment parameters directly in the group
  // that the server cannot answer for.
  QStringList invalidParameterTexts() const;

private:
  DovDoc* m_document;
  GlobalParameterKind m_kind;
  const DovWorkspaceDocumentRootOptions* m_options;
  QStringList m_names;
  QStringList m_unreferenced;
};

class DovWorkspaceDocumentGlobalParameterItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentGlobalParameterItem(DovDoc* document, GlobalParameterKind kind, const QString& name,
                                          const DovWorkspaceDocumentRootOptions* options,
                                          DovWorkspaceDocumentItem* parent);

  int childCount() const override;
  void createChildren() override;
  Qt::ItemFlags flags() const override;
  bool showCount() const override { return false; }
  QString name() const override { return m_displayText; }
  QString toolTip() const override { return m_toolTip; }
  bool toolTipIsHtml() const override { return true; }
  QIcon icon() const override { return m_icon; }
  QString parameterName() const override { return m_name; }
  bool isOnResultPath() const override;
  QMenu* contextMenu() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;
  void onDoubleClicked() override;
  bool copyToClipboard() override;

  DovDoc* document() const { return m_document; }
  GlobalParameterKind kind() const { return m_kind; }
  bool isGroup() const { return m_isGroup; }
  // A parameter the document's manager no longer has.
  bool isMissing() const { return m_missing; }
  // Deployment parameters only: "<disconnected>" while no server is
  // connected, "<missing>" when the connected server does not define it.
  QString statusText() const;

private:
  DovDoc* m_document;
  GlobalParameterKind m_kind;
  QString m_name;
  const DovWorkspaceDocumentRootOptions* m_options;
  QString m_displayText;
  QString m_toolTip;
  QIcon m_icon;
  bool m_isGroup = false;
  bool m_missing = false;
  bool m_showReferences = false;
  QStringList m_members;
};

// The workspace's own settings, one categorised group open from the start.
class DovWorkspaceDocumentMetaParametersItem : public DovWorkspaceDocumentCategorizedParametersItem
{
public:
  DovWorkspaceDocumentMetaParametersItem(DovDoc* document, DovWorkspaceDocumentItem* parent);
  bool isExpandedByDefault() const override { return true; }
};
