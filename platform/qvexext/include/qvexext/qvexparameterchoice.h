#pragma once
// A choice among entries: CHOICE, CHOICE_ENCODED (entries shown decoded),
// LOOKUP_CHOICE (display texts for values, item icons), the editable
// STRING_OR_LOOKUP_CHOICE, the active ACTIVECHOICE_LOOKUP (an entry may name
// a parameter or group it steers: a plain name switches it off while the
// entry is chosen, "++NAME" switches it on, "+VEX_DISCLOSURE_OPEN" opening
// it too), and the picker kinds COORDSYS, ENCODING, ATTR,
// NAMED_DB_CONNECTION and NAMED_CONNECTION whose entries come from the
// form's context or the connection list.

#include "qvexext/qvexparameter.h"

#include <QSet>
#include <QStringList>

class QComboBox;

class QVEXParameterChoice : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterChoice(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QComboBox* comboBox() const { return m_combo; }
  void rebuildChoicesFromConfig() override;

  // The stored values of the entries, in order (separators left out).
  QStringList choiceValues() const;
  // Active choices: the parameter or group each entry's value steers.
  QHash<QString, QString> activatedGroups() const { return m_groupByValue; }
  // The values whose entry switches its group on ("++"); the other entries
  // naming a group switch it off.
  QSet<QString> enablingValues() const { return m_enablingValues; }
  // Groups to open when the entry is chosen.
  QStringList openedGroups() const { return m_openedGroups; }

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  bool check(const QString& value, QString& message) const override;
  void applyReadOnly(bool readOnly) override;

private:
  bool encoded() const;
  bool editable() const;
  void addEntry(const QString& display, const QString& value, const QString& icon);

  QComboBox* m_combo = nullptr;
  QHash<QString, QString> m_groupByValue;
  QStringList m_openedGroups;
  QSet<QString> m_enablingValues;
};
