#pragma once
// Asks for a link: its address and the text shown for it. Scripted kind
// "href": the answer is false to cancel, true to accept the fields as set,
// or a map with "href" and "display" to accept those values.

#include <QDialog>

class QLineEdit;

class QVEXHRefDialog : public QDialog
{
  Q_OBJECT
public:
  explicit QVEXHRefDialog(QWidget* parent = nullptr);

  void sethref(const QString& href);
  void setDisplayString(const QString& text);
  QString href() const;
  QString displayString() const;

  int exec() override;

private:
  QLineEdit* m_href = nullptr;
  QLineEdit* m_display = nullptr;
};
