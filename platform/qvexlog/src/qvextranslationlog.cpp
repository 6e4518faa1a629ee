/*
 * Stacks a tool bar, holding the log view's own actions and optionally one more, above that log
 * view in a single gapless widget.
 */
#include "qvexlog/qvextranslationlog.h"

#include "qvexlog/qvexlogfilewidget.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

QVEXTranslationLog::QVEXTranslationLog(const QString& name, QWidget* window, vex::v1_1::ISession* session,
                                       QAction* optionsAction)
    : QWidget(window)
{
  setObjectName(name);
  // Built before the tool bar, which takes its buttons from this view's logActions().
  log_ = new QVEXLogFileWidget(name + QStringLiteral("_view"), this, session);
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(name + QStringLiteral("_toolbar"));
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->addActions(log_->logActions());
  // A null action leaves out the separator too.
  if (optionsAction) {
    toolBar_->addSeparator();
    toolBar_->addAction(optionsAction);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar_);
  layout->addWidget(log_);
}
