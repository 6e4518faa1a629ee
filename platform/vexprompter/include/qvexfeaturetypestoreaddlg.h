#pragma once
// The modal choice of the feature types a reader reads: the names offered
// (each checked while it is read) and whether the list is fixed or worked
// out when the workspace runs. Used by the canvas notifier's edit of a
// reader's feature types to read.
// Scripted kind "featuretypestoread": a hash answer {"names": [...],
// "dynamic": bool} checks those names and sets the mode, then accepts; a
// number or bool answer accepts (1) or rejects (0) as the dialog stands.

#include "qvexext/qvexdialog.h"

#include <QMultiHash>
#include <QStringList>

class QListWidget;
class QRadioButton;

class QVEXFeatureTypesToReadDlg : public QVEXDialog
{
  Q_OBJECT
public:
  // `baseList`: the names offered (values unused); `workspaceList`: the
  // names the workspace reads now, which start checked; `dynamic` 1 starts
  // in the run-time mode.
  QVEXFeatureTypesToReadDlg(const QMultiHash<QString, QString>& baseList, const QString& selected,
                            const QStringList& workspaceList, const QString& name, const QString& description,
                            const QString& connection1, const QString& connection2,
                            const QString& connection3, bool merge, int dynamic, int callerFlag, bool flag,
                            bool valueIsEncoded, QWidget* parent);
  ~QVEXFeatureTypesToReadDlg() override;

  // The checked names, each with an empty value.
  void baseList(QMultiHash<QString, QString>& names) const;
  bool dynamicList() const;
  QString selectedValue() const;
  QString parameterName() const { return m_name; }
  QString parameterPrompt() const { return m_description; }
  QString userSpecifiedAlias() const { return QString(); }

  QListWidget* listWidget() const { return m_list; }
  void setDynamicList(bool dynamic);
  void setCheckedNames(const QStringList& names);

protected:
  void describeScriptedCall(platform::seams::DialogRecord& record) const override;
  int scriptedResultCode(const QVariant& answer) override;

private:
  QStringList checkedNames() const;

  QString m_name;
  QString m_description;
  QListWidget* m_list = nullptr;
  QRadioButton* m_fixed = nullptr;
  QRadioButton* m_dynamic = nullptr;
};
