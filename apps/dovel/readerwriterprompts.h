#pragma once
// Prompts several actions share: which reader or writer to work on, whether
// to disable a reader that writer feature types take their schema from, and
// which transformers or feature types are enabled (one undoable change).

#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class DovMainDoc;
class DovObject;
class QWidget;

// The chosen keyword; empty when there is none to choose or the user
// cancelled. One candidate is answered without asking.
QString selectReaderOrWriter(const QString& windowTitle, bool readers);

// Yes or No; callers stop on No.
QMessageBox::StandardButton confirmDisableReader(DovMainDoc* document, const QString& readerKeyword,
                                                 const QHash<QString, QStringList>& dependents,
                                                 bool disablingReader, QWidget* parent);

// A check list of the objects that can be switched, ticked when enabled;
// the changes are applied as one undoable edit titled `title`. Every row
// stands for its own object, also when two share a name.
void chooseAndEnableDisableObjects(const QString& title, const QString& helpKey,
                                   const QList<DovObject*>& objects);
