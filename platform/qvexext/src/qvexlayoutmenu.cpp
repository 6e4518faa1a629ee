#include "qvexext/qvexlayoutmenu.h"

#include "qvexext/qvexmainwindow.h"
#include "scripting.h"
#include "vexuicore/text.h"

#include <QInputDialog>
#include <algorithm>

QVEXLayoutMenu::QVEXLayoutMenu(int kind, QVEXMainWindow* window, const QStringList& groups)
    : QMenu(tr("&Layouts"), window), kind_(kind), window_(window), groups_(groups)
{
  setObjectName(QStringLiteral("LayoutMenu"));
  if (groups_.isEmpty())
    groups_ << QVEXMainWindow::kPrivateLayouts;
  connect(this, &QMenu::aboutToShow, this, &QVEXLayoutMenu::rebuild);
  rebuild();
}

QVEXLayoutMenu::QVEXLayoutMenu(int kind, QVEXMainWindow* window, const QString& group)
    : QVEXLayoutMenu(kind, window, QStringList{group})
{}

void QVEXLayoutMenu::rebuild()
{
  clear();
  if (!window_)
    return;
  QMenu* removeMenu = nullptr;
  for (const QString& group : std::as_const(groups_)) {
    QStringList names = window_->layoutNames(group);
    std::sort(names.begin(), names.end(), ui::core::naturalStringCompare);
    for (const QString& name : std::as_const(names)) {
      QAction* apply = addAction(name);
      apply->setObjectName(QStringLiteral("applyLayout:") + name);
      connect(apply, &QAction::triggered, this, [this, name, group] {
        if (window_)
          window_->applyLayout(name, group);
      });
      if (!removeMenu)
        removeMenu = new QMenu(tr("&Remove Layout"), this);
      QAction* remove = removeMenu->addAction(name);
      remove->setObjectName(QStringLiteral("removeLayout:") + name);
      connect(remove, &QAction::triggered, this, [this, name, group] {
        if (window_)
          window_->removeLayout(name, group);
      });
    }
  }
  if (!isEmpty())
    addSeparator();
  QAction* save = addAction(tr("&Save Layout..."));
  save->setObjectName(QStringLiteral("saveLayout"));
  connect(save, &QAction::triggered, this, [this] { saveCurrentLayout(); });
  if (removeMenu)
    addMenu(removeMenu);
}

bool QVEXLayoutMenu::saveCurrentLayout()
{
  if (!window_)
    return false;
  const QString title = tr("Save Layout");
  const QString label = tr("Layout name:");
  QString name;
  using platform::seams::DialogScript;
  if (DialogScript::isScripted()) {
    const auto answer = DialogScript::take(
        qvexext::detail::makeRecord(QStringLiteral("text"), window_, title, {label}), QString());
    name = answer.value.toString();
  } else {
    bool ok = false;
    name = QInputDialog::getText(window_, title, label, QLineEdit::Normal, QString(), &ok);
    if (!ok)
      name.clear();
  }
  name = name.trimmed();
  if (name.isEmpty())
    return false;
  window_->saveLayout(name, groups_.first());
  return true;
}
