#pragma once
// LISTBOX and LISTBOX_DYNAMIC: a list of entries with check boxes; the
// value holds the ticked entries, encoded, joined by blanks. Entries of the
// value that the config does not list are kept as extra rows.

#include "qvexext/qvexparameter.h"

class QListWidget;

class QVEXParameterListBox : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterListBox(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QListWidget* listWidget() const { return m_list; }
  void rebuildChoicesFromConfig() override;

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  void applyReadOnly(bool readOnly) override;

private:
  void fitHeight();

  QListWidget* m_list = nullptr;
};
