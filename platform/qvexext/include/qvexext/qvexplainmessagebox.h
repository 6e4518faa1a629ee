#pragma once
// The message box QVEXMessageBox shows when no script answers, every text in
// it plain text: texts name files, transformers and reasons read from files,
// and markup in them must neither show as markup nor load a picture from a
// path. Tests lay it out as the user sees it.

#include <QMessageBox>

QMessageBox* createPlainMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                   const QString& text, const QString& informative,
                                   QMessageBox::StandardButtons buttons);
