// DocumentController: sending the workspace by mail.

#include "documentcontroller.h"

#include "dovapp.h"
#include "dovconstworkspacedoc.h"

#include "dovio.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "runvexcommand.h"
#include "vexutil/vexutil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void DocumentController::sendByMail()
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return;
  const QString name =
      doc->filePath.isEmpty() ? QStringLiteral("workspace.vxw") : QFileInfo(doc->filePath).fileName();
  // The copy sits in a folder of its own, readable by the user only: the
  // workspace may hold what others on the machine should not read.
  const QString folder =
      QString::fromLocal8Bit(vexutil::tempDirName(QString(), QStringLiteral("dov-mailto-XXXXXX")));
  if (folder.isEmpty()) {
    QVEXMessageBox::showError(DovApp::dialogParent(), tr("The workspace could not be sent."),
                              tr("No temporary folder could be made for the copy to attach."),
                              DovApp::applicationDisplayName(), QString(), QString());
    return;
  }
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString copy = QDir(folder).filePath(name);
  bool saved = false;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    saved = WorkspaceSaver(doc, copy, false, false, QString()).saveAll(true, false);
    QApplication::restoreOverrideCursor();
  }
  if (!saved || !QFileInfo::exists(copy)) {
    QDir(folder).removeRecursively();
    QVEXMessageBox::showError(
        DovApp::dialogParent(), tr("The workspace could not be sent."),
        tr("The copy to attach could not be written to %1.").arg(QDir::toNativeSeparators(folder)),
        DovApp::applicationDisplayName(), QString(), QString());
    return;
  }
  // The desktop's mail hand-off: a new message with the copy attached.
  if (!RunCommandline(QStringLiteral("xdg-email"),
                      {QStringLiteral("--subject"), name, QStringLiteral("--attach"), copy})) {
    QDir(folder).removeRecursively();
    QVEXMessageBox::showError(DovApp::dialogParent(), tr("The workspace could not be sent."),
                              tr("No mail program could be started (xdg-email)."),
                              DovApp::applicationDisplayName(), QString(), QString());
    return;
  }
  // The mail program reads the attachment when it composes the message, at
  // a time of its own: the copy stays until the program ends.
  m_mailFolders << folder;
}

void DocumentController::removeMailCopies()
{
  for (const QString& folder : std::as_const(m_mailFolders))
    QDir(folder).removeRecursively();
  m_mailFolders.clear();
}
