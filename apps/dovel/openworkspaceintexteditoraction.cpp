#include "openworkspaceintexteditoraction.h"

#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QFileInfo>
#include <QProcess>

OpenWorkspaceInTextEditorAction::OpenWorkspaceInTextEditorAction(const QString& workspacePath,
                                                                 QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("accessories-text-editor"), qvexres::Icon::kTexteditor,
                                  tr("Open with &text editor"), QStringLiteral("OpenWithTextEditor"), parent),
      m_path(workspacePath)
{
  // The editor's file name is shown as it is, a "&" in it too.
  QString editor = QFileInfo(DovSettingsMgr::getTextEditor()).baseName();
  editor.replace(QLatin1Char('&'), QStringLiteral("&&"));
  setText(tr("Open with %1").arg(editor));
}

void OpenWorkspaceInTextEditorAction::updateState()
{
  const bool exists = QFileInfo::exists(m_path);
  if (isVisible() != exists)
    setVisible(exists);
}

void OpenWorkspaceInTextEditorAction::onTriggered()
{
  // The path is one argument, never part of a command line.
  QProcess::startDetached(DovSettingsMgr::getTextEditor(), {m_path}, QString());
}
