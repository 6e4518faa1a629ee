#pragma once
// What the design window's editing panes share: problem labels, editor
// lines and the commit of a pending pane operation.

#include "vxteditorwindow.h"

#include "qvexext/qvexapplicationoperation.h"
#include "qvexext/qvexapplicationoperationstack.h"

#include <QLabel>
#include <QStringList>

#include <memory>

namespace VxtPaneSupport {

inline QLabel* problemLabel(QWidget* parent, const QString& name)
{
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setStyleSheet(QStringLiteral("color: #c0392b"));
  label->setWordWrap(true);
  // Problems name what the user typed or the file held: never markup.
  label->setTextFormat(Qt::PlainText);
  label->hide();
  return label;
}

inline void showProblem(QLabel* label, const QString& problem)
{
  label->setText(problem);
  label->setVisible(!problem.isEmpty());
}

// Lines of an editor; an empty editor holds no lines.
inline QStringList editorLines(const QString& text)
{
  if (text.isEmpty())
    return {};
  return text.split(QLatin1Char('\n'));
}

// Commits a pending pane operation: pushes it when the pane changed and
// makes a new one from the committed values.
template <typename Op, typename Make>
inline int commitPending(Op*& pending, Make make)
{
  if (!pending || !pending->hasChanges())
    return 1;
  VxtEditorWindow* window = VxtEditorWindow::instance();
  if (!window)
    return 1;
  Op* op = pending;
  pending = nullptr;
  op->captureNewState();
  window->operationStack()->doOperation(std::unique_ptr<QVEXApplicationOperation>(op));
  delete pending;
  pending = make();
  return 0;
}

} // namespace VxtPaneSupport
