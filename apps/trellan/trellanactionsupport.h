/*
 * Gives the action classes their common helpers as inline functions, so that several source files
 * can include them without clashing at link time. The dialog helpers take an action's parent as a
 * plain QObject and convert it with widgetOf().
 */
#pragma once
// What the quick translation program's commands share: texts, file
// choosers and the read-only reference lists.

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QKeySequence>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace TrellanActionSupport {

// Null when the parent is missing or not a widget; the dialog then has no parent window.
inline QWidget* widgetOf(QObject* parent) { return qobject_cast<QWidget*>(parent); }

inline void setTexts(QAction* action, const QString& text, const QString& iconText, const QString& tip,
                     const QKeySequence& shortcut)
{
  action->setText(text);
  action->setIconText(iconText);
  action->setStatusTip(tip);
  action->setToolTip(tip);
  action->setShortcut(shortcut);
}

inline QString chooseFile(QObject* parent, const QString& caption, const QString& filter)
{
  // An empty result means no file was chosen, and callers must test for it before they emit.
  const QString path = QVEXSelectFileToOpen(widgetOf(parent), caption, QString(), filter);
  return path.isEmpty() ? QString() : QDir::toNativeSeparators(path);
}

// A read-only list in a dialog.
inline void showList(QObject* parent, const QString& title, const QStringList& entries)
{
  QVEXDialog dialog(widgetOf(parent));
  dialog.setObjectName(QStringLiteral("referenceList"));
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* list = new QListWidget(&dialog);
  list->addItems(entries);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(420, 480);
  // Blocks until the list is closed, so the dialog can live on the stack.
  dialog.exec();
}

} // namespace TrellanActionSupport
