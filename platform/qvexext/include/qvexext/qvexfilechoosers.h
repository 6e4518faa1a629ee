#pragma once
// File and folder choosers. When dialogs are scripted each call is recorded
// (kinds "openfile", "savefile", "directory"; texts: caption, start, filter)
// and answered with a path ("" = cancelled). A "savefile" answer may also be
// a list [path, filter] or a map {"path", "filter"} to choose the filter.

#include <QFileDialog>
#include <QString>

class QWidget;

QString QVEXSelectFileToOpen(QWidget* parent, const QString& caption, const QString& dir,
                             const QString& filter, QString* selectedFilter = nullptr,
                             QFileDialog::Options options = {});
QString QVEXSelectFileToSave(QWidget* parent, const QString& caption, const QString& proposedPath,
                             const QString& filter, QString* selectedFilter = nullptr,
                             QFileDialog::Options options = {});
QString QVEXSelectDirectory(QWidget* parent, const QString& caption, const QString& start);
