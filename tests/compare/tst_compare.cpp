// Compare mode through the running program: entering it, the marks and the
// cards of the changes, Copy to Left as one history entry that undo takes
// back exactly, what cannot be compared, and the loader's and delegate's
// rules.

#include "comparefixtures.h"
#include "sampleprogram.h"

#include "dovdiffcanvas.h"
#include "dovdiffdocselect.h"
#include "dovdiffdocumentdelegate.h"
#include "dovdiffloader.h"
#include "dovdiffmanager.h"
#include "dovdiffmergebuilder.h"
#include "dovdiffsummaryview.h"
#include "dovdiffview.h"
#include "dovdiffworkspaceview.h"
#include "dovmainview.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsnapshot.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovtoplevelgraphicsitem.h"
#include "linkmovepointoperation.h"
#include "objectboundingboxoperation.h"
#include "seams/seamstest.h"
#include "vexobj/obsoletestrings.h"
#include "vexobj/vexobj.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using platform::seams::DialogScript;

namespace {
DovDiffManager* manager() { return DovApp::mainWindow()->diffManager(); }

DovDiffView* currentView()
{
  return manager()->tabWidget() ? manager()->tabWidget()->currentView() : nullptr;
}

QStringList boxTexts()
{
  QStringList texts;
  for (const auto& record : DialogScript::records())
    texts << record.texts;
  return texts;
}

// The card of the change named `name` of that kind in the list of one side.
QTreeWidgetItem* cardOf(DovDiffSummaryView* view, const DovDiffPair& pair, int componentType,
                        const QString& name)
{
  for (int i = 0; i < pair.changes.size(); ++i)
    if (pair.changes[i].componentType == componentType && pair.changes[i].name == name)
      return view->cardOf(i);
  return nullptr;
}
} // namespace

class TestCompare : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QString m_left;
  QString m_right;

  // The program on its own workspace, then compare mode on the fixtures.
  bool startComparison(DovApp& app)
  {
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return false;
    m_left = comparefixtures::write(QDir(m_dir.path()), "left.vxw", comparefixtures::sampleBytes());
    m_right = comparefixtures::write(QDir(m_dir.path()), "right.vxw", comparefixtures::changedBytes());
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(m_left, m_right);
    if (complete.isEmpty() && !complete.wait(20000))
      return false;
    return manager()->isCompareActive();
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Both sides side by side, the changes marked on both canvases, counted
  // and listed as cards grouped by kind; the window works on the left side.
  void entersCompareMode()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovMainWindow* window = DovApp::mainWindow();
    DovDiffTabWidget* tabs = manager()->tabWidget();
    QCOMPARE(tabs->objectName(), QString("CompareTabView"));
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QString("Compare Workspaces"));
    QVERIFY(!window->mainView()->isDefaultViewShown());
    DovDiffView* view = currentView();
    QVERIFY(view);
    QCOMPARE(DovApp::activeDocument(), manager()->loader().leftSuperDoc());
    QVERIFY(qobject_cast<DovDiffDocumentDelegate*>(DovApp::activeDocumentController()));
    QCOMPARE(window->currentCanvas(), view->workspaceView()->leftView()->currentCanvas());
    QCOMPARE(manager()->loader().leftLabel(), QString("Editable"));
    QCOMPARE(manager()->loader().rightLabel(), QString("Read-Only"));
    QVERIFY(manager()->loader().isPlainTwoWay());

    // Added transformer, its connection, the modified Logger, the user
    // parameter and the two readers whose dataset refers to it.
    DovDiffSplitSummaryView* summary = view->summaryView();
    QStringList listed;
    for (const DovDiffChange& change : summary->activePair()->changes)
      listed << QString("%1/%2/%3").arg(change.componentType).arg(change.changeType).arg(change.name);
    QVERIFY2(summary->totalCount() == 6, qPrintable(listed.join(", ")));
    QCOMPARE(view->workspaceView()->canvasToolBar()->changeCountLabel()->text(), QString("6/6\nChanges"));
    const DovDiffPair* pair = summary->activePair();
    QVERIFY(pair);
    QVERIFY(cardOf(summary->leftView(), *pair, DovDiffChange::Transformers, "Logger_2"));
    QVERIFY(cardOf(summary->leftView(), *pair, DovDiffChange::Transformers, "Logger"));
    QVERIFY(cardOf(summary->leftView(), *pair, DovDiffChange::UserParameters, "SOURCE_DIR"));
    QCOMPARE(summary->leftView()->topLevelItemCount(), 4);

    DovDiffCanvas* left = view->workspaceView()->leftCanvas();
    DovDiffCanvas* right = view->workspaceView()->rightCanvas();
    QVERIFY(left && right);
    QTRY_VERIFY(left->isVisible() && right->isVisible());
    QTRY_VERIFY(!left->sceneController()->isLoading() && !right->sceneController()->isLoading());
    auto idOf = [](DovDiffCanvas* canvas, const QString& name) -> DovObjectID {
      for (DovObject* object : canvas->document()->getAllObjects())
        if (object->name() == name)
          return object->id();
      return 0;
    };
    QTRY_COMPARE(right->highlightOf(idOf(right, "Logger")), int(DovObjProps::DiffModification));
    QCOMPARE(right->highlightOf(idOf(right, "Logger_2")), int(DovObjProps::DiffAddition));
    QTRY_COMPARE(left->highlightOf(idOf(left, "Logger")), int(DovObjProps::DiffModification));
    QCOMPARE(left->highlightOf(idOf(left, "Clipper")), 0);
    QVERIFY(right->isLocked());

    // A card click selects the object on both sides.
    QTreeWidgetItem* logger = cardOf(summary->rightView(), *pair, DovDiffChange::Transformers, "Logger");
    summary->rightView()->setCurrentItem(logger);
    emit summary->rightView()->itemClicked(logger, 0);
    QTRY_COMPARE(left->selectedObjects().size(), 1);
    QCOMPARE(left->selectedObjects().first()->name(), QString("Logger"));
    QCOMPARE(right->selectedObjects().size(), 1);

    // Closing the tab leaves compare mode and shows the document view again.
    QSignalSpy closed(manager(), &DovDiffManager::diffClosed);
    emit tabs->tabCloseRequested(0);
    QTRY_VERIFY(!closed.isEmpty());
    QVERIFY(!manager()->isCompareActive());
    QVERIFY(window->mainView()->isDefaultViewShown());
  }

  // A card's double click opens the side-by-side property comparison of
  // that component.
  void cardOpensPropertyComparison()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    QTreeWidgetItem* logger =
        cardOf(summary->leftView(), *summary->activePair(), DovDiffChange::Transformers, "Logger");
    QVERIFY(logger);
    QString title;
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [&title](QObject* dialog) -> QVariant {
      title = qobject_cast<QWidget*>(dialog)->windowTitle();
      return QDialog::Rejected;
    };
    DialogScript::push(answer);
    emit summary->leftView()->itemDoubleClicked(logger, 0);
    QCOMPARE(title, QString("'Logger' Properties Comparison"));
  }

  // Zoom follows from one side to the other.
  void zoomFollows()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffWorkspaceView* view = currentView()->workspaceView();
    QTRY_VERIFY(view->leftCanvas() && view->rightCanvas());
    view->leftCanvas()->setZoomLevel(150);
    QTRY_COMPARE(view->rightCanvas()->zoomLevel(), view->leftCanvas()->zoomLevel());
    view->syncAction()->setChecked(false);
    view->leftCanvas()->setZoomLevel(80);
    QTest::qWait(50);
    QVERIFY(view->rightCanvas()->zoomLevel() != view->leftCanvas()->zoomLevel());
  }

  // The filter by kind and by name hides cards, dims their marks and
  // counts what is shown.
  void filterHidesCards()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    summary->filterWidget()->setComponentTypeAccepted(DovDiffChange::Transformers, false);
    QCOMPARE(summary->shownCount(), 4);
    DovDiffCanvas* left = currentView()->workspaceView()->leftCanvas();
    QTRY_VERIFY(!left->filteredObjects().isEmpty());
    summary->filterWidget()->setComponentTypeAccepted(DovDiffChange::Transformers, true);
    QTest::keyClicks(summary->filterWidget()->nameEdit(), "logger");
    QTRY_COMPARE(summary->shownCount(), 3);
    QCOMPARE(currentView()->workspaceView()->canvasToolBar()->changeCountLabel()->text(),
             QString("3/6\nChanges"));
  }

  // Copy to Left of the added transformer and the changed parameter: one
  // history entry, the left side then equals the right for both, undo
  // puts the left side back exactly.
  void copyToLeftIsOneUndoableEntry()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    const DovDiffPair* pair = summary->activePair();
    QVERIFY(!summary->copyToLeftAction()->isEnabled());
    QCOMPARE(summary->copyToLeftAction()->toolTip(),
             QString("Select at least one change to perform \"Copy to Left\"."));
    cardOf(summary->leftView(), *pair, DovDiffChange::Transformers, "Logger_2")
        ->setCheckState(0, Qt::Checked);
    cardOf(summary->leftView(), *pair, DovDiffChange::UserParameters, "SOURCE_DIR")
        ->setCheckState(0, Qt::Checked);
    QVERIFY(summary->copyToLeftAction()->isEnabled());

    DovSuperDoc* left = manager()->loader().leftSuperDoc();
    const int entriesBefore = left->operationStack->currentIndex();
    const QList<DovObject*> objectsBefore = left->mainDocument()->getAllObjects();
    DialogScript::push("messagebox", QMessageBox::Yes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    summary->copyToLeftAction()->trigger();
    QVERIFY(complete.wait(20000));

    QCOMPARE(left->operationStack->currentIndex(), entriesBefore + 1);
    QCOMPARE(left->operationStack->text(left->operationStack->currentIndex() - 1),
             QString("Merged 2 changes"));
    QCOMPARE(left->mainDocument()->globalParameterMgr()->parameterValue("SOURCE_DIR", 0), QString("data2"));
    DovSuperDoc* right = manager()->loader().rightSuperDoc();
    DovObject* copied = nullptr;
    for (DovObject* object : left->mainDocument()->getAllObjects())
      if (object->name() == "Logger_2")
        copied = object;
    QVERIFY(copied);
    QVERIFY(right->mainDocument()->objectWithPersistentID(copied->persistentID()));
    // What is left: the Logger's prefix (the readers follow the parameter).
    DovDiffSplitSummaryView* after = currentView()->summaryView();
    QCOMPARE(after->totalCount(), 1);
    QCOMPARE(after->activePair()->changes.first().name, QString("Logger"));

    left->operationStack->undoLast();
    QTRY_COMPARE(currentView()->summaryView()->totalCount(), 6);
    QCOMPARE(left->mainDocument()->globalParameterMgr()->parameterValue("SOURCE_DIR", 0), QString("data"));
    QCOMPARE(left->mainDocument()->getAllObjects().size(), objectsBefore.size());
  }

  // A changed transformer copied alone takes the right side's values in
  // place, keeping its connections; undo puts the old ones back.
  void copyChangedTransformer()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    const DovDiffPair* pair = summary->activePair();
    int loggerIndex = -1;
    for (int i = 0; i < pair->changes.size(); ++i)
      if (pair->changes[i].name == "Logger")
        loggerIndex = i;
    DovSuperDoc* left = manager()->loader().leftSuperDoc();
    auto logger = [left]() -> DovTransformerNode* {
      for (DovObject* object : left->mainDocument()->getAllObjects())
        if (object->name() == "Logger")
          return dynamic_cast<DovTransformerNode*>(object);
      return nullptr;
    };
    QVERIFY(logger());
    // The right Logger is also switched off and holds a value the left one
    // lacks: the merge brings both, and undo takes the value away again.
    DovSuperDoc* right = manager()->loader().rightSuperDoc();
    DovTransformerNode* rightLogger = nullptr;
    for (DovObject* object : right->mainDocument()->getAllObjects())
      if (object->name() == "Logger")
        rightLogger = dynamic_cast<DovTransformerNode*>(object);
    QVERIFY(rightLogger);
    rightLogger->setEnabled(false);
    rightLogger->setParameterValue("MERGE_ONLY", "right", false);
    const QByteArray before = dovSnapshotSuperDoc(left);
    DialogScript::push("messagebox", QMessageBox::Yes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    QVERIFY(summary->merge(loggerIndex));
    QVERIFY(complete.wait(20000));
    QCOMPARE(logger()->parameterValue("LOG_PREFIX", 0), QString("outside"));
    QCOMPARE(logger()->parameterValue("MERGE_ONLY", 0), QString("right"));
    QVERIFY(!logger()->isEnabled());
    QCOMPARE(left->operationStack->text(left->operationStack->currentIndex() - 1),
             QString("Merged 1 changes"));
    QCOMPARE(currentView()->summaryView()->totalCount(), 5);
    const QByteArray merged = dovSnapshotSuperDoc(left);
    left->operationStack->undoLast();
    QCOMPARE(logger()->parameterValue("LOG_PREFIX", 0), QString("outside zone"));
    QVERIFY(logger()->isEnabled());
    QVERIFY(dovSnapshotSuperDoc(left) == before);
    QTRY_COMPARE(currentView()->summaryView()->totalCount(), 6);
    left->operationStack->redoLast();
    QVERIFY(dovSnapshotSuperDoc(left) == merged);
    QTRY_COMPARE(currentView()->summaryView()->totalCount(), 5);
  }

  // A connection whose end the left side lacks brings that end along.
  void copiedConnectionBringsItsEnd()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    const DovDiffPair* pair = summary->activePair();
    int linkIndex = -1;
    for (int i = 0; i < pair->changes.size(); ++i)
      if (pair->changes[i].componentType == DovDiffChange::Connections)
        linkIndex = i;
    QVERIFY(linkIndex >= 0);
    DialogScript::push("messagebox", QMessageBox::Yes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    QVERIFY(summary->merge(linkIndex));
    QVERIFY(complete.wait(20000));
    DovSuperDoc* left = manager()->loader().leftSuperDoc();
    QStringList names;
    for (DovObject* object : left->mainDocument()->getAllObjects())
      names << object->name();
    QVERIFY(names.contains("Logger_2"));
    // The end node and the link are the right side's own now; the Logger,
    // the parameter and its readers are left.
    QCOMPARE(currentView()->summaryView()->totalCount(), 4);
  }

  // What cannot be compared is said with the file and the reason; the
  // normal document view stays.
  void refusesWhatCannotBeCompared_data()
  {
    QTest::addColumn<QString>("leftName");
    QTest::addColumn<QString>("rightName");
    QTest::addColumn<QByteArray>("rightBytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("same file twice") << "a.vxw"
                                     << "a.vxw" << QByteArray() << "'a.vxw' was chosen for both sides";
    QTest::newRow("missing file") << "a.vxw"
                                  << "gone.vxw" << QByteArray() << "does not exist";
    QTest::newRow("not a workspace") << "a.vxw"
                                     << "broken.vxw" << QByteArray("not a workspace") << "broken.vxw";
    QByteArray custom = comparefixtures::sampleBytes();
    custom.replace("TYPE=\"0\" NEXT_ID", "TYPE=\"3\" NEXT_ID");
    QTest::newRow("custom transformer against workspace") << "a.vxw"
                                                          << "custom.vxw" << custom << "custom.vxw";
  }
  void refusesWhatCannotBeCompared()
  {
    QFETCH(QString, leftName);
    QFETCH(QString, rightName);
    QFETCH(QByteArray, rightBytes);
    QFETCH(QString, reason);
    DovApp app;
    openSampleCopy(app, m_dir);
    const QString left = comparefixtures::write(QDir(m_dir.path()), leftName, comparefixtures::sampleBytes());
    QString right = QDir(m_dir.path()).filePath(rightName);
    if (!rightBytes.isEmpty())
      right = comparefixtures::write(QDir(m_dir.path()), rightName, rightBytes);
    DialogScript::push("messagebox", QMessageBox::Ok);
    manager()->compareFiles(left, right);
    QTRY_VERIFY(!manager()->isComparing());
    QVERIFY(!manager()->isCompareActive());
    QVERIFY(DovApp::mainWindow()->mainView()->isDefaultViewShown());
    const QStringList texts = boxTexts();
    QVERIFY2(texts.contains("Unable to compare workspaces."), qPrintable(texts.join('|')));
    QVERIFY2(texts.join('|').contains(reason), qPrintable(texts.join('|')));
    // The program's own workspace is still the one worked on.
    QVERIFY(DovApp::activeDocument()->filePath.endsWith("refusesWhatCannotBeCompared.vxw"));
  }

  // A protected workspace's password is asked before the worker reads the
  // file; the answer opens it, a wrong one is refused with the file named,
  // and the password appears in no record.
  void protectedWorkspaceAsksFirst_data()
  {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("compared");
    QTest::newRow("right password") << "s3cret-pw" << true;
    QTest::newRow("wrong password") << "guess" << false;
  }
  void protectedWorkspaceAsksFirst()
  {
    QFETCH(QString, answer);
    QFETCH(bool, compared);
    DovApp app;
    openSampleCopy(app, m_dir);
    const VEXObsoleteStringImp plain(QByteArray("s3cret-pw"));
    VEXObsoleteStringImp unused;
    VEXObsoleteStringImp sealed;
    QCOMPARE(VEXRSAEncrypt(plain, unused, sealed, unused), 0);
    QByteArray bytes = comparefixtures::sampleBytes();
    bytes.replace("<PROPERTY NAME=\"TITLE\"", "<PROPERTY NAME=\"PASSWORD\" VALUE=\"" + sealed.bytes() +
                                                  "\"/>\n      <PROPERTY NAME=\"TITLE\"");
    const QString left = comparefixtures::write(QDir(m_dir.path()), "locked.vxw", bytes);
    const QString right =
        comparefixtures::write(QDir(m_dir.path()), "open.vxw", comparefixtures::changedBytes());
    DialogScript::push("password", answer);
    if (!compared)
      DialogScript::push("messagebox", QMessageBox::Ok);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(left, right);
    QTRY_VERIFY_WITH_TIMEOUT(!manager()->isComparing(), 20000);
    QCOMPARE(manager()->isCompareActive(), compared);
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    const QStringList texts = boxTexts();
    QVERIFY(!texts.join('|').contains("s3cret-pw"));
    if (!compared)
      QVERIFY2(texts.join('|').contains("locked.vxw"), qPrintable(texts.join('|')));
  }

  // Moves, resizes and vertex moves do not call for a re-comparison.
  void onlyRealEditsRecompare()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    DovDoc* doc = mainDoc();
    // Undo of a bracketed edit names no operation, and changed the document.
    QVERIFY(DovDiffLoader::callsForRecomparison(nullptr));
    auto* move = new LinkMovePointOperation(doc, 7, QList<QPointF>{});
    QVERIFY(!DovDiffLoader::callsForRecomparison(move));
    DovSuperDocCompoundOperation moves(superDoc());
    moves.addOperation(move);
    QVERIFY(!DovDiffLoader::callsForRecomparison(&moves));
    DovSuperDocCompoundOperation empty(superDoc());
    QVERIFY(!DovDiffLoader::callsForRecomparison(&empty));
    DovSuperDocCompoundOperation mixed(superDoc());
    mixed.addOperation(new LinkMovePointOperation(doc, 7, QList<QPointF>{}));
    mixed.addOperation(new DovSuperDocCompoundOperation(superDoc()));
    QVERIFY(DovDiffLoader::callsForRecomparison(&mixed));
  }

  void mergeTemporariesAreNotPermanent_data()
  {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("permanent");
    QTest::newRow("merge temporary") << "/tmp/.merge_file_a1b2c3" << false;
    QTest::newRow("capitals") << "/tmp/.MERGE_FILE_x" << false;
    QTest::newRow("other dot file") << "/tmp/.config" << true;
    QTest::newRow("ordinary") << "/tmp/a.merge_file_x" << true;
  }
  void mergeTemporariesAreNotPermanent()
  {
    QFETCH(QString, path);
    QFETCH(bool, permanent);
    DovDiffDocumentDelegate delegate(true);
    QCOMPARE(delegate.isPermanentPath(path), permanent);
  }

  // The file dialog: swap, and OK only for two existing workspace files.
  void fileSelection()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    const QString a = comparefixtures::write(QDir(m_dir.path()), "a.vxw", comparefixtures::sampleBytes());
    const QString b = comparefixtures::write(QDir(m_dir.path()), "b.vxw", comparefixtures::changedBytes());
    DovDiffDocSelect dialog(DovApp::mainWindow());
    QPushButton* ok = dialog.buttons()->button(QDialogButtonBox::Ok);
    QVERIFY(!dialog.swapButton()->isEnabled());
    QVERIFY(!ok->isEnabled());
    dialog.setDocs(QString(), b);
    QVERIFY(dialog.swapButton()->isEnabled());
    QTest::mouseClick(dialog.swapButton(), Qt::LeftButton);
    QString left, right;
    dialog.docs(left, right);
    QCOMPARE(left, b);
    QCOMPARE(right, QString());
    dialog.rightField()->setEditText(a);
    QVERIFY(ok->isEnabled());
    dialog.rightField()->setEditText(QDir(m_dir.path()).filePath("notes.txt"));
    QVERIFY(!ok->isEnabled());
    QVERIFY(dialog.problem().contains("notes.txt"));
  }

  // Tools > Compare Workspaces asks for the files and compares them.
  void toolsMenuCompares()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    const QString a = comparefixtures::write(QDir(m_dir.path()), "a.vxw", comparefixtures::sampleBytes());
    const QString b = comparefixtures::write(QDir(m_dir.path()), "b.vxw", comparefixtures::changedBytes());
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [a, b](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<DovDiffDocSelect*>(object);
      if (!dialog)
        return QVariant();
      dialog->setDocs(a, b);
      return QDialog::Accepted;
    };
    DialogScript::push(answer);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    QAction* compare = DovApp::mainWindow()->findChild<QAction*>("FileCompare");
    QVERIFY(compare);
    compare->trigger();
    QVERIFY(complete.wait(20000));
    QVERIFY(manager()->isCompareActive());
    QCOMPARE(QFileInfo(manager()->loader().rightPath()).fileName(), QString("b.vxw"));
  }
};

QTEST_MAIN(TestCompare)
#include "tst_compare.moc"
