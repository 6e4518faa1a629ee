#include "qvexext/qvexplainmessagebox.h"

#include <QLabel>

QMessageBox* createPlainMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                   const QString& text, const QString& informative,
                                   QMessageBox::StandardButtons buttons)
{
  auto* box = new QMessageBox(icon, title, QString(), buttons, parent);
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  box->setInformativeText(informative);
  // The informative text has a label of its own, made in Qt's default format.
  for (QLabel* label : box->findChildren<QLabel*>())
    label->setTextFormat(Qt::PlainText);
  return box;
}
