#include "testenv_dovtoolsdumpworkspaceinjsonaction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovsuperdocview.h"
#include "dovtoolsactionstate.h"

#include "dovio.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexquerydialog.h"
#include "ui/param/model/form.h"
#include "vexuicore/files.h"

#include <QDir>
#include <QFile>

namespace {
const QString kLocation = QStringLiteral("WORKSPACE_JSON_DUMP_LOCATION");
} // namespace

TESTENV_DovToolsDumpWorkspaceInJsonAction::TESTENV_DovToolsDumpWorkspaceInJsonAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Dump Workspace In JSON"), dovconst::kActToolsDumpWorkspaceInJSON,
                                  parent)
{
  setToolTip(tr("Dump Workspace In JSON"));
  setStatusTip(tr("Dump workspace In JSON"));
}

void TESTENV_DovToolsDumpWorkspaceInJsonAction::onTriggered()
{
  if (m_dumpDirectory.isEmpty()) {
    ui::param::model::Form form(QStringList{QStringLiteral("GUI DIRNAME ") + kLocation + QStringLiteral(" ") +
                                            tr("Dump Directory:")});
    QVEXQueryDialog dialog(&form, DovApp::dialogParent());
    dialog.setWindowTitle(tr("Select Workspace JSON Dump Location"));
    if (dialog.exec() != QDialog::Accepted)
      return;
    const QString chosen = form.toDict(true).value(kLocation).trimmed();
    if (chosen.isEmpty())
      return;
    // The file name is joined with "/", so the folder is found on every
    // platform (a backslash would become part of a name here).
    m_dumpDirectory = QDir::fromNativeSeparators(chosen);
    if (!m_dumpDirectory.endsWith(QLatin1Char('/')))
      m_dumpDirectory += QLatin1Char('/');
  }
  const QString path = ui::core::createUniqueFilePath(
      m_dumpDirectory, QStringLiteral("workspace_dump_squish"), QStringLiteral(".json"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return;
  DovSuperDocView* view = dovtoolsstate::viewInUse();
  DovSuperDoc* superDoc = view ? view->superDocument() : nullptr;
  if (superDoc) {
    JSONComponentWriter writer(&file, superDoc->documentType(), false);
    DovSuperDocSaver saver(superDoc, &writer, false);
    saver.saveAll();
  }
  file.close();
}
