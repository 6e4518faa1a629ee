#pragma once
// DIRNAME, DIRNAME_SRC, FILENAME and FILEMUSTEXIST: a path with a browse
// button; the file chooser offers the config's filters
// ("Desc_with_underscores(*.a)|*.a|All_Files(*)|*"). FILEMUSTEXIST refuses
// a path that does not exist.

#include "qvexext/qvexparameter.h"

class QLineEdit;
class QToolButton;

class QVEXParameterFile : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterFile(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QLineEdit* lineEdit() const { return m_edit; }
  QToolButton* browseButton() const { return m_browse; }
  bool isFolder() const { return m_folder; }
  // The chooser's filter text ("Desc (*.a);;All Files (*)").
  QString fileFilter() const;

  bool offersOwnDialog() const override { return true; }
  bool runOwnDialog(QWidget* parent) override;

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  bool check(const QString& value, QString& message) const override;
  void applyReadOnly(bool readOnly) override;

private:
  QLineEdit* m_edit = nullptr;
  QToolButton* m_browse = nullptr;
  bool m_folder = false;
  bool m_mustExist = false;
  bool m_save = false;
};
