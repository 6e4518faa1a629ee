#include "openworkspacefolderaction.h"

#include "dovapp.h"

#include "dovmaindoc.h"
#include "vexuicore/text.h"

#include <QFileInfo>

OpenWorkspaceFolderAction::OpenWorkspaceFolderAction(const QString& workspacePath, QObject* parent)
    : QVEXOpenFolderAction(QStringLiteral("OpenContainingFolder"), tr("Open Containing Folder"), parent)
{
  setDialogParent(DovApp::dialogParent());
  // One path, blanks and all (a dataset string would split it at blanks);
  // an unsaved workspace leaves an empty target, which disables the entry.
  setTargets({workspacePath.isEmpty() ? QString() : QFileInfo(workspacePath).absolutePath()});
}

OpenWorkspaceFolderAction::OpenWorkspaceFolderAction(DovMainDoc* mainDoc, const QString& keyword,
                                                     QObject* parent)
    : QVEXOpenFolderAction(QStringLiteral("OpenContainingFolder"), tr("Open Containing Folder"), parent),
      m_mainDoc(mainDoc), m_keyword(keyword)
{
  setDialogParent(DovApp::dialogParent());
  updateState();
}

void OpenWorkspaceFolderAction::updateState()
{
  setVisible(true);
  setEnabled(true);
  if (!m_keyword.isEmpty()) {
    applyDatasetRule();
    return;
  }
  if (targets().isEmpty()) {
    setVisible(false);
    return;
  }
  setEnabled(!targets().constFirst().isEmpty());
}

void OpenWorkspaceFolderAction::applyDatasetRule()
{
  if (!m_mainDoc || m_keyword.isEmpty()) {
    setVisible(false);
    return;
  }
  setTargets(m_mainDoc->resolveDatasetList(m_keyword));
  const QString joined = ui::core::pathJoiner(targets(), QStringLiteral(" "), QLatin1Char('"'));
  if (joined.isEmpty())
    setEnabled(false);
  switch (m_mainDoc->keywordType(m_keyword)) {
  case 2:
    // A database connection has no folder.
    setTargets({});
    setVisible(false);
    break;
  case 4:
    // A dataset given as a URL has no local folder to open.
    if (joined.contains(QLatin1String("://")))
      setTargets({});
    break;
  default:
    break;
  }
}
