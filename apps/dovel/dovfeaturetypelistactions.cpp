/*
 * Runs bulk commands on feature types and datasets in one pattern: updateState() switches an
 * action on or off from the present state of the main document and window, and onTriggered()
 * fetches the document again, builds a list, shows a dialog and applies the choice. The helpers at
 * the top supply the document and the running and locked tests, and give a fixed answer when the
 * window or document is missing. The move covers writers alone; the other commands take their side
 * from m_readerMode. In the delete and move commands a cancelled or empty choice returns before
 * anything is changed.
 */
#include "dovfeaturetypelistactions.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocscopedoperation.h"
#include "dovsuperdocview.h"
#include "objectdeleteoperation.h"
#include "readerwriterprompts.h"
#include "runparameterdialog.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/text.h"

#include <QHash>
#include <algorithm>

namespace {

// Gives null until a document is ready, and activeDocument() is not asked before then. Callers
// test for null before they use the result.
DovMainDoc* mainDocument()
{
  DovSuperDoc* superDoc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  return superDoc ? superDoc->mainDocument() : nullptr;
}

// Without a main window the answer is false, so the commands that ask stay disabled.
bool notRunning()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window && !window->isTranslationRunning();
}

// A missing window counts as locked, which keeps the commands off. A window without a tab widget
// counts as unlocked, because there is no canvas to test.
bool notLocked()
{
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* tabs = window ? window->tabWidget() : nullptr;
  return window && !(tabs && tabs->isCurrentCanvasLocked());
}

void setEnabledIfChanged(QAction* action, bool enabled)
{
  if (action->isEnabled() != enabled)
    action->setEnabled(enabled);
}

} // namespace

// --- Delete Feature Types

DovRemoveFeatureTypesAction::DovRemoveFeatureTypesAction(bool readerMode, QObject* parent)
    : QVEXAbstractTriggeredAction(readerMode ? QStringLiteral("ReadersRemoveFeatureTypes")
                                             : QStringLiteral("WritersRemoveFeatureTypes"),
                                  parent),
      m_readerMode(readerMode)
{
  setText(tr("&Delete Feature Types..."));
  setToolTip(readerMode ? tr("Delete Reader Feature Types") : tr("Delete Writer Feature Types"));
  setStatusTip(readerMode ? tr("Delete multiple reader feature types")
                          : tr("Delete multiple writer feature types"));
  // Sets the enabled state at construction instead of waiting for the first poll. It reads
  // m_readerMode, which the initialiser list has already set.
  updateState();
}

void DovRemoveFeatureTypesAction::updateState()
{
  DovMainDoc* doc = mainDocument();
  // doc comes first because later terms call through it. In writer mode, a workspace with readers
  // but no writers leaves the action disabled.
  setEnabledIfChanged(this, doc && notRunning() && (m_readerMode ? doc->hasReaders() : doc->hasWriters()) &&
                                notLocked());
}

void DovRemoveFeatureTypesAction::onTriggered()
{
  DovMainDoc* doc = mainDocument();
  if (!doc)
    return;
  // The two flags are opposites: reader mode passes true, false and writer mode passes false,
  // true. The keys are the names offered in the dialog, and they lead back to the nodes
  // afterwards.
  QHash<QString, DovRecordNode*> byName =
      doc->recordNodeMgr()->getUniqueNameDict(m_readerMode, !m_readerMode);
  if (byName.isEmpty()) {
    QVEXMessageBox::showError(DovApp::dialogParent(), tr("No feature types in document"), QString(),
                              DovApp::applicationDisplayName());
    return;
  }
  // erase() returns the iterator after the removed entry, so the loop advances by itself only when
  // it keeps one. Stepping on from an erased iterator would be invalid.
  for (auto it = byName.begin(); it != byName.end();)
    it = it.value()->isHiddenInCollapsedBookmark() ? byName.erase(it) : std::next(it);
  // The second test separates a workspace without feature types from one whose feature types are
  // all hidden, so each case gets its own message.
  if (byName.isEmpty()) {
    QVEXMessageBox::showError(
        DovApp::dialogParent(),
        tr("No features types to delete.  All features types are within collapsed bookmarks"), QString(),
        DovApp::applicationDisplayName());
    return;
  }
  const QString title = m_readerMode ? tr("Delete Reader Feature Types") : tr("Delete Writer Feature Types");
  // Offered in the workspace's order, not the dictionary's.
  QStringList names;
  // The dictionary is keyed by name, so each node is searched for by value. Nodes dropped above
  // match no entry: if the list holds A, B and C and B was hidden, only the names of A and C are
  // offered.
  for (DovRecordNode* node : doc->recordNodeMgr()->getList(m_readerMode))
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
      if (it.value() == node)
        names << it.key();
  QStringList chosen;
  if (!runSelectionDialog(title, names, chosen, QStringLiteral("dov_ft_manage")) || chosen.isEmpty())
    return;
  QList<DovObjectID> ids;
  // value() gives null for a name the dictionary does not hold, and such a name adds no id.
  for (const QString& name : std::as_const(chosen))
    if (DovRecordNode* node = byName.value(name))
      ids << node->id();
  (new ObjectDeleteOperation(doc, ids, true, true))->execute(title, false);
}

// --- Delete Readers / Writers

DovRemoveDatasetAction::DovRemoveDatasetAction(bool readerMode, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("WritersRemoveWriter"), parent), m_readerMode(readerMode)
{
  setText(readerMode ? tr("De&lete Readers...") : tr("De&lete Writers..."));
  setToolTip(readerMode ? tr("Delete Reader") : tr("Delete Writer"));
  setStatusTip(readerMode ? tr("Delete a reader") : tr("Delete a writer"));
  updateState();
}

void DovRemoveDatasetAction::updateState()
{
  DovMainDoc* doc = mainDocument();
  bool removable = false;
  // One removable dataset is enough. If the first keyword cannot be removed and the second can,
  // the || stops there and canRemoveDataset() is not called for a third.
  if (doc)
    for (const QString& keyword : doc->keywords(m_readerMode, !m_readerMode))
      removable = removable || doc->canRemoveDataset(keyword, nullptr);
  setEnabledIfChanged(this, doc && notRunning() && removable && notLocked());
}

void DovRemoveDatasetAction::onTriggered()
{
  DovMainDoc* doc = mainDocument();
  DocumentController* controller = DovApp::activeDocumentController();
  if (!doc || !controller)
    return;
  QStringList descriptions;
  // The dialog works with descriptions, and this map leads from a chosen one back to the keyword
  // that deleteDataset() takes.
  QHash<QString, QString> keywordOf;
  for (const QString& keyword : doc->keywords(m_readerMode, !m_readerMode)) {
    // Applies the same test as updateState(), so a dataset that cannot be removed is not offered.
    if (!doc->canRemoveDataset(keyword, nullptr))
      continue;
    const QString description = doc->keywordDescription(keyword, true, -1);
    descriptions << description;
    keywordOf.insert(description, keyword);
  }
  const QString title = m_readerMode ? tr("Delete Readers") : tr("Delete Writers");
  QStringList chosen;
  if (!runSelectionDialog(title, descriptions, chosen, QStringLiteral("dov_reorder_datasets")) ||
      chosen.isEmpty())
    return;
  // The selection is the confirmation: every removal in one history entry.
  DovSuperDocScopedOperation scope(DovApp::activeDocument(), doc, title);
  // scope lives until the method returns, so these deletions run while it is open. It is created
  // after the dialog, so a cancelled choice opens none.
  for (const QString& description : std::as_const(chosen))
    if (keywordOf.contains(description))
      controller->deleteDataset(doc, keywordOf.value(description), false, true);
}

// --- Enable/Disable Feature Types

DovEnableDisableFeatureTypesAction::DovEnableDisableFeatureTypesAction(bool readerMode, QObject* parent)
    : QVEXAbstractTriggeredAction(readerMode ? QStringLiteral("ReadersEnableDisableFeatureTypes")
                                             : QStringLiteral("WritersEnableDisableFeatureTypes"),
                                  parent),
      m_readerMode(readerMode)
{
  setText(tr("&Enable/Disable Feature Types..."));
  setToolTip(readerMode ? tr("Enable/Disable Reader Feature Types")
                        : tr("Enable/Disable Writer Feature Types"));
  setStatusTip(readerMode ? tr("Enable/Disable multiple reader feature types")
                          : tr("Enable/Disable multiple writer feature types"));
  updateState();
}

void DovEnableDisableFeatureTypesAction::updateState()
{
  DovMainDoc* doc = mainDocument();
  setEnabledIfChanged(this, doc && DovApp::mainWindow() &&
                                !doc->recordNodeMgr()->getList(m_readerMode).isEmpty() && notRunning() &&
                                notLocked());
}

void DovEnableDisableFeatureTypesAction::onTriggered()
{
  DovMainDoc* doc = mainDocument();
  if (!doc)
    return;
  // A QList of DovRecordNode pointers does not convert to a QList of DovObject pointers, so the
  // nodes are copied one by one into the list the chooser takes.
  QList<DovObject*> nodes;
  for (DovRecordNode* node : doc->recordNodeMgr()->getList(m_readerMode))
    nodes << node;
  chooseAndEnableDisableObjects(m_readerMode ? tr("Enable/Disable Reader Feature Types")
                                             : tr("Enable/Disable Writer Feature Types"),
                                QStringLiteral("dov_ft_manage"), nodes);
}

// --- Move Feature Types

DovWritersMoveFeatureTypesAction::DovWritersMoveFeatureTypesAction(QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("WritersMoveFeatureTypes"), parent)
{
  setText(tr("&Move Feature Types..."));
  setToolTip(tr("Move Writer Feature Types"));
  setStatusTip(tr("Move feature types between datasets"));
  updateState();
}

void DovWritersMoveFeatureTypesAction::updateState()
{
  // A running translation does not matter: the move changes no output
  // already being written.
  DovMainDoc* doc = mainDocument();
  // A move needs another writer to go to, so a workspace with a single writer keeps this off even
  // when it has feature types.
  setEnabledIfChanged(this, doc && doc->writers().size() > 1 &&
                                !doc->recordNodeMgr()->getList(false).isEmpty() && notLocked());
}

void DovWritersMoveFeatureTypesAction::onTriggered()
{
  DovMainDoc* doc = mainDocument();
  if (!doc)
    return;
  const QStringList keywords = doc->keywords(false, true);
  // Keyed by the plain text, while items holds the quoted form for the dialog. The answer is split
  // into plain texts again before it is looked up here.
  QHash<QString, DovRecordNode*> nodeOf;
  QStringList items;
  for (DovRecordNode* node : doc->recordNodeMgr()->getList(false)) {
    // The dataset's description tells apart feature types that share a name in different writers:
    // Roads in a dataset described as Output becomes "Roads [Output]".
    const QString text = node->name() + QStringLiteral(" [") +
                         doc->keywordDescription(node->keyword(), true, -1) + QLatin1Char(']');
    nodeOf.insert(text, node);
    items << ui::core::quotifyStringForMF(text);
  }
  QStringList targets;
  for (const QString& keyword : keywords)
    targets << ui::core::quotifyString(doc->keywordDescription(keyword, true, -1));
  // Each line describes one field: its kind, the key its value comes back under, the choices
  // separated by percent signs, and the prompt. The keys featureTypes and keyword must match those
  // read from values below.
  const QStringList lines{QStringLiteral("GUI LISTBOX featureTypes ") + items.join(QLatin1Char('%')) +
                              QLatin1Char(' ') + tr("Feature Types to Move:"),
                          QStringLiteral("GUI CHOICE keyword ") + targets.join(QLatin1Char('%')) +
                              QLatin1Char(' ') + tr("Dataset to Move to:")};
  QHash<QString, QString> values;
  if (!runParameterDialog(tr("Move Feature Types"), lines, {}, values, QStringLiteral("dov_ft_manage")))
    return;
  const QHash<QString, QString> descriptions = doc->keywordDescriptionDict(false, true);
  QString chosenTarget = values.value(QStringLiteral("keyword"));
  // The choice is looked up as it came back first. Only if that fails is it split into tokens and
  // rejoined with spaces, which covers a description that is still quoted.
  if (!descriptions.contains(chosenTarget))
    chosenTarget = ui::core::tokenizeLine(chosenTarget).join(QLatin1Char(' '));
  // An unknown description gives an empty keyword, and the test further down then ends the
  // command.
  const QString target = descriptions.value(chosenTarget);
  QList<DovRecordNode*> moving;
  // Feature types already in the target are left out. With A in the first writer, B in the second
  // and the second as target, only A moves; choosing B alone ends without opening an operation.
  for (const QString& item : ui::core::tokenizeLine(values.value(QStringLiteral("featureTypes"))))
    if (DovRecordNode* node = nodeOf.value(item); node && node->keyword() != target)
      moving << node;
  if (target.isEmpty() || moving.isEmpty())
    return;
  DovSuperDocScopedOperation scope(DovApp::activeDocument(), doc, tr("Move Feature Types to Dataset"));
  for (DovRecordNode* node : std::as_const(moving))
    doc->recordNodeMgr()->changeNodeKeyword(node, target, true);
}
