#pragma once
// Parameter entries of transformers, datasets and the workspace itself: a
// group ("Parameters", or a category) and one leaf per parameter showing its
// prompt and current value as plain text.

#include "dovworkspacedocumentitem.h"

#include "qvexres/qvexres.h"

#include <QHash>
#include <QStringList>

class DovParameterOwner;

class DovWorkspaceDocumentParameterItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentParameterItem(DovParameterOwner* owner, const QString& parameterName,
                                    qvexres::Icon iconKey, DovWorkspaceDocumentItem* parent);

  int childCount() const override { return 0; }
  void createChildren() override {}
  bool showCount() const override { return false; }
  QString name() const override { return m_displayText; }
  QString toolTip() const override { return m_toolTip; }
  QIcon icon() const override { return m_icon; }
  QString parameterName() const override { return m_parameterName; }
  QMenu* contextMenu() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;
  void onDoubleClicked() override;
  bool openEditor() override;

  DovParameterOwner* owner() const { return m_owner; }
  // A user parameter the value refers to that the workspace no longer
  // defines; empty when there is none.
  QString missingReference() const { return m_missingReference; }

private:
  void edit();
  // The user parameter the value refers to, or empty.
  QString linkedParameter() const;

  DovParameterOwner* m_owner;
  QString m_parameterName;
  QString m_displayText;
  QString m_toolTip;
  QIcon m_icon;
  QString m_missingReference;
};

class DovWorkspaceDocumentParametersItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentParametersItem(DovParameterOwner* owner, const QString& groupName,
                                     const QStringList& names, qvexres::Icon iconKey,
                                     DovWorkspaceDocumentItem* parent);

  int childCount() const override { return int(m_names.size()); }
  void createChildren() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;
  bool showCount() const override { return false; }
  QString name() const override { return m_groupName; }
  QIcon icon() const override { return m_icon; }

protected:
  DovParameterOwner* m_owner;
  QString m_groupName;
  QStringList m_names;
  qvexres::Icon m_iconKey;
  QIcon m_icon;
};

// Uncategorised parameters first, then one group per category.
class DovWorkspaceDocumentCategorizedParametersItem : public DovWorkspaceDocumentParametersItem
{
public:
  DovWorkspaceDocumentCategorizedParametersItem(DovParameterOwner* owner, const QStringList& names,
                                                const QString& groupName, qvexres::Icon iconKey,
                                                DovWorkspaceDocumentItem* parent);

  int childCount() const override { return int(m_uncategorised.size() + m_categories.size()); }
  void createChildren() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;

private:
  QStringList m_uncategorised;
  QStringList m_categoryOrder;
  QHash<QString, QStringList> m_categories;
};
