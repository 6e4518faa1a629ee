/*
 * Inserts a transformer by name, either at its newest version or at one picked in a dialog. The
 * constructor decides the form: it sets the text, collects the versions on offer and hides the
 * action when there is nothing to choose. onTriggered then settles on a version, asking the user
 * in the deprecated form, and passes it to QVEXTgUtilities, where custom transformers take a
 * separate call without a version.
 */
#include "inserttransformerversionaction.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "qvextgutilities.h"

#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvexqueryview.h"
#include "transformermgr.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QSet>

namespace {
// Without a main window or tab widget this answers false, so the action stays enabled.
bool isCurrentCanvasLocked()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window && window->tabWidget() && window->tabWidget()->isCurrentCanvasLocked();
}
} // namespace

InsertTransformerVersionAction::InsertTransformerVersionAction(const QString& name, int version,
                                                               bool insertCurrent, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("insertVersion"), parent), m_name(name),
      m_insertCurrent(insertCurrent)
{
  if (insertCurrent) {
    setText(tr("Insert"));
  } else {
    // Outside developer mode the version list stays empty, which also makes onTriggered return
    // before it opens a dialog.
    if (!ui::core::SettingsManager::instance()->isInternalTellmarkDeveloperMode()) {
      setVisible(false);
      return;
    }
    setText(tr("Insert Deprecated Version..."));
    m_versions << QStringLiteral("Current");
    // Only versions the catalogue really holds: a lookup of version 0 would
    // also answer the newest one.
    QSet<int> held;
    for (const TransformerCfg* definition : DovApp::transformerManager()->allVersions(name))
      held.insert(definition->version());
    // Starts below the given version, which "Current" stands for. With version 5 and 5, 3 and 1
    // held, the list becomes Current, 3, 1.
    for (int v = version - 1; v >= 0; --v)
      if (held.contains(v))
        m_versions << QString::number(v);
    // "Current" alone leaves no older version to pick.
    if (m_versions.size() < 2)
      setVisible(false);
  }
  setEnabled(!isCurrentCanvasLocked());
}

void InsertTransformerVersionAction::updateState() { setEnabled(!isCurrentCanvasLocked()); }

void InsertTransformerVersionAction::onTriggered()
{
  int version = ITransformerMgr::NEWEST_VERSION;
  if (!m_insertCurrent) {
    if (m_versions.size() < 2)
      return;
    const TransformerCfg* newest = DovApp::transformerManager()->getTransformer(m_name);
    QStringList changeLog;
    // The last entry is the oldest version on offer, so the log spans every choice in the dialog.
    // An empty log, as when no definition is found, leaves out the button.
    if (newest)
      changeLog = newest->transformerChangeLog(m_name, m_versions.last().toInt(), QString(),
                                               ITransformerMgr::NEWEST_VERSION);
    // The name VERSION ties these lines together and is looked up again after the dialog. The
    // default is the first entry, "Current".
    const QStringList lines{QStringLiteral("GUI GROUP VERSION ") + tr("Insert %0 ").arg(m_name),
                            QStringLiteral("GUI CHOICE VERSION ") +
                                ui::core::listToString(m_versions, QStringLiteral("%"), true, false) +
                                QStringLiteral(" ") + tr("Version"),
                            QStringLiteral("DEFAULT_MACRO VERSION ") + m_versions.first()};
    auto* form = new ui::param::model::Form(lines, nullptr, nullptr);
    auto* view = new QVEXQueryView(form, DovApp::dialogParent(), nullptr, nullptr, true);
    QVEXQueryDialog dialog(view, DovApp::dialogParent());
    dialog.setWindowTitle(tr("Insert Transformer '%1'").arg(m_name));
    if (!changeLog.isEmpty())
      dialog.addShowChangesButton(changeLog.join(QLatin1Char('\n')));
    if (dialog.exec() != QDialog::Accepted)
      return;
    const ui::param::model::Parameter* parameter = form->parameterByName(QStringLiteral("VERSION"));
    // "Current" is not a number: it keeps NEWEST_VERSION, while other choices are converted with
    // toInt.
    const QString chosen = parameter ? parameter->value() : QStringLiteral("Current");
    if (chosen != QStringLiteral("Current"))
      version = chosen.toInt();
  }
  QVEXTgUtilities* utilities = QVEXTgUtilities::instance();
  const TransformerCfg* definition = DovApp::transformerManager()->getTransformer(m_name, version);
  // A name that has a sub-document, or a definition of kind 2, is inserted by name alone, so the
  // chosen version is not passed on.
  if (utilities->subDocument(m_name) || (definition && definition->kind() == 2))
    utilities->insertCustomTransformer(m_name);
  else
    utilities->insertTransformerVersion(m_name, version);
}
