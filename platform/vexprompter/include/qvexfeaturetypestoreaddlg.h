#pragma once
// The modal choice of the feature types a reader reads: the names offered
// (each checked while it is read) and whether the list is fixed or worked
// out when the workspace runs. Used by the canvas notifier's edit of a
// reader's feature types to read.
// Scripted kind "featuretypestoread": a hash answer {"names": [...],
// "dynamic": bool, "name": text, "prompt": text} checks those names, sets
// the mode and the parameter's name and prompt, then accepts; a number or
// bool answer accepts (1) or rejects (0) as the dialog stands.

#include "qvexext/qvexdialog.h"

#include <QMultiHash>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QRadioButton;

class QVEXFeatureTypesToReadDlg : public QVEXDialog
{
  Q_OBJECT
public:
  // `baseList`: the names offered, each with its display text when
  // `aliases` is set; `workspaceList`: the names the workspace reads now,
  // which start checked; `dynamic` 1 starts in the run-time mode. `name`
  // and `description` are the parameter's name and prompt, which the user
  // may change.
  QVEXFeatureTypesToReadDlg(const QMultiHash<QString, QString>& baseList, const QString& selected,
                            const QStringList& workspaceList, const QString& name, const QString& description,
                            const QString& connection1, const QString& connection2,
                            const QString& connection3, bool merge, int dynamic, int callerFlag, bool aliases,
                            bool valueIsEncoded, QWidget* parent);
  ~QVEXFeatureTypesToReadDlg() override;

  // The checked names, each with its display text (empty without aliases).
  void baseList(QMultiHash<QString, QString>& names) const;
  bool dynamicList() const;
  QString selectedValue() const;
  QString parameterName() const;
  QString parameterPrompt() const;
  // Whether the entries carry display texts of their own.
  bool userSpecifiedAlias() const { return m_aliases; }
  QLineEdit* nameEdit() const { return m_nameEdit; }
  QLineEdit* promptEdit() const { return m_promptEdit; }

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
  QMultiHash<QString, QString> m_displays;
  bool m_aliases = false;
  QLineEdit* m_nameEdit = nullptr;
  QLineEdit* m_promptEdit = nullptr;
  QListWidget* m_list = nullptr;
  QRadioButton* m_fixed = nullptr;
  QRadioButton* m_dynamic = nullptr;
};
