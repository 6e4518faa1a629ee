#include "inserttransformerversionaction.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "qvextgutilities.h"

#include "transformermgr.h"

namespace {
bool currentCanvasLocked()
{
  DovMainWindow* window = DovApp::instance() ? DovApp::mainWindow() : nullptr;
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  return view && view->isCurrentCanvasLocked();
}
} // namespace

InsertTransformerVersionAction::InsertTransformerVersionAction(const QString& name, int version,
                                                               bool insertCurrent, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("insertVersion"), parent), m_name(name), m_version(version),
      m_insertCurrent(insertCurrent)
{
  if (insertCurrent) {
    setText(tr("Insert"));
  } else {
    // Choosing an older version is offered by the gallery's own menu.
    setVisible(false);
    return;
  }
  setEnabled(!currentCanvasLocked());
}

void InsertTransformerVersionAction::updateState() { setEnabled(!currentCanvasLocked()); }

void InsertTransformerVersionAction::onTriggered()
{
  if (!m_insertCurrent)
    return;
  QVEXTgUtilities::instance()->insertTransformerVersion(m_name, ITransformerMgr::NEWEST_VERSION);
}
