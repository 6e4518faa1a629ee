#pragma once
// What the design window's commands share: tips, the page kind of the
// Configuration dock and where a new port goes.

#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"

#include "qvexext/qvexguibuildercontroller.h"

#include <QAction>
#include <QKeySequence>
#include <QString>
#include <QStringList>

namespace VxtEditorActionSupport {

inline void setTips(QAction* action, const QString& tip, bool withShortcut = false)
{
  QString text = tip;
  if (withShortcut)
    text.replace(QStringLiteral("%0"), action->shortcut().toString(QKeySequence::PortableText));
  action->setToolTip(text);
  action->setStatusTip(withShortcut ? tip.left(tip.indexOf(QStringLiteral(" ("))) : tip);
}

// Ports or parameters: what the Configuration dock shows decides.
inline int pageKind()
{
  VxtEditorWindow* w = VxtEditorWindow::instance();
  return w ? w->currentPageKind() : 0;
}

inline QStringList nonPermanentSelection(QVEXGuiBuilderController* controller)
{
  QStringList names = controller->selectedParameters();
  for (const QString& permanent : QVEXGuiBuilderController::kPermanentParameters)
    names.removeAll(permanent);
  return names;
}

// Where a new port of the kind goes: after the primary selected port of
// that kind, else after the last port of the kind.
inline VxtPortId portInsertPosition(bool input)
{
  VxtPortMgrWidget* list = VxtEditorWindow::instance()->portList();
  const QList<VxtPortId> selected = list->selectedPortIds(true);
  VxtPortId candidate = selected.isEmpty() ? VxtPortId(QString(), true) : selected.first();
  if (!selected.isEmpty() && candidate.input == input)
    return candidate;
  if (input ? !list->inputPorts().isEmpty() : !list->outputPorts().isEmpty())
    return list->lastPortId(input);
  return candidate;
}
} // namespace VxtEditorActionSupport
