// Compare mode through the running program: entering it, the marks and the
// cards of the changes, Copy to Left as one history entry that undo takes
// back exactly, what cannot be compared, and the loader's and delegate's
// rules.

#include "comparefixtures.h"
#include "sampleprogram.h"

#include "ads/DockWidget.h"
#include "dovcanvasscenecontroller.h"
#include "dovdiffcanvas.h"
#include "dovdiffdocselect.h"
#include "dovdiffdocumentdelegate.h"
#include "dovdiffhighlight.h"
#include "dovdiffloader.h"
#include "dovdiffmanager.h"
#include "dovdiffmergebuilder.h"
#include "dovdiffnavigatorview.h"
#include "dovdiffsummarycarddelegate.h"
#include "dovdiffsummarymodel.h"
#include "dovdiffsummaryview.h"
#include "dovdiffview.h"
#include "dovdiffworkspaceview.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsview.h"
#include "dovhighlightitem.h"
#include "dovitemviewsynchronizer.h"
#include "dovlinks.h"
#include "dovmainview.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsnapshot.h"
#include "dovsubdoc.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"
#include "dovsuperdocviewsynchronizer.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovviewactions.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentview.h"
#include "featuretypegeneraltab.h"
#include "featuretypeproperties.h"
#include "linkmovepointoperation.h"
#include "objectboundingboxoperation.h"
#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterguilinetable.h"
#include "qvexext/qvexqueryview.h"
#include "qvexext/qvexrecentfilemanager.h"
#include "qvexext/qvexselectionwidget.h"
#include "qvexext/qvexstartpage.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvextoolbar.h"
#include "qvexext/qvextoolbarmanager.h"
#include "qvexinputioview.h"
#include "qvexlinkdetails.h"
#include "qvexlinkeditorview.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexoutputioview.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "ui/xform/view/editparms.h"
#include "vexobj/obsoletestrings.h"
#include "vexobj/vexobj.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsScene>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

using platform::seams::DialogScript;
using ui::xform::view::EditParamsRequest;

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

// The index of the change named `name` of that kind in the active pair.
int changeNamed(DovDiffSplitSummaryView* summary, int componentType, const QString& name)
{
  const DovDiffPair* pair = summary->activePair();
  for (int i = 0; pair && i < pair->changes.size(); ++i)
    if (pair->changes[i].componentType == componentType && pair->changes[i].name == name)
      return i;
  return -1;
}

// The card of that change, in the shared proxy of both lists.
QModelIndex cardOf(DovDiffSplitSummaryView* summary, int componentType, const QString& name)
{
  return summary->cardOf(changeNamed(summary, componentType, name));
}

// The entry of a navigator tree whose text starts with `text`, searched
// depth first (building the children on the way).
QModelIndex navigatorEntry(QAbstractItemModel* model, const QString& text, const QModelIndex& parent = {})
{
  for (int row = 0; row < model->rowCount(parent); ++row) {
    const QModelIndex index = model->index(row, 0, parent);
    if (index.data().toString().startsWith(text))
      return index;
    if (const QModelIndex below = navigatorEntry(model, text, index); below.isValid())
      return below;
  }
  return {};
}

QColor themeColour(ui::core::Colour<int> (QVEXThemeSettings::*colour)() const)
{
  return (QVEXThemeSettings::instance()->*colour)().toQColor();
}

// Clicks a card's body (not its details link) in one side's list, as a
// user does.
void clickCard(DovDiffSummaryView* view, const QModelIndex& card,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  view->scrollTo(card);
  const QRect rect = view->visualRect(card);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, QPoint(rect.left() + 40, rect.center().y()));
}
} // namespace

class TestCompare : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QString m_left;
  QString m_right;

  // The program on its own workspace, then compare mode on the fixtures.
  bool startComparison(DovApp& app, const QByteArray& rightBytes = comparefixtures::changedBytes(),
                       const QByteArray& leftBytes = comparefixtures::sampleBytes())
  {
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return false;
    m_left = comparefixtures::write(QDir(m_dir.path()), "left.vxw", leftBytes);
    m_right = comparefixtures::write(QDir(m_dir.path()), "right.vxw", rightBytes);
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

  // While comparing, Start Tab is disabled: the main view is hidden and a
  // start page put into it would only take the docked panels away. Even put
  // there, the panels stay as the comparison has them.
  void startTabStaysOutOfTheComparison()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovMainWindow* window = DovApp::mainWindow();
    DovSuperDocView* mainView = window->tabWidget();
    QVERIFY(mainView && mainView->hasStartPage());
    auto* startTab = window->findChild<DovViewWindowsStartTabAction*>();
    QVERIFY(startTab);
    startTab->updateState();
    QVERIFY(!startTab->isEnabled());
    QVERIFY(startTab->isVisible());
    QHash<QString, bool> open;
    for (ads::CDockWidget* dock : window->findChildren<ads::CDockWidget*>())
      open.insert(dock->objectName(), !dock->isClosed());
    QVERIFY(open.values().contains(true));
    const bool tabbed = mainView->hasTab(mainView->startPage());
    startTab->trigger();
    QCOMPARE(mainView->hasTab(mainView->startPage()), tabbed);
    mainView->insertViewTab(mainView->startPage(), true);
    QCoreApplication::processEvents();
    for (ads::CDockWidget* dock : window->findChildren<ads::CDockWidget*>())
      QCOMPARE(!dock->isClosed(), open.value(dock->objectName()));
    mainView->closeTab(mainView->startPage());
    manager()->closeDiff();
    QTRY_VERIFY(!manager()->isCompareActive());
    startTab->updateState();
    QVERIFY(startTab->isEnabled());
  }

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
    QVERIFY(cardOf(summary, DovDiffChange::Transformers, "Logger_2").isValid());
    QVERIFY(cardOf(summary, DovDiffChange::Transformers, "Logger").isValid());
    QVERIFY(cardOf(summary, DovDiffChange::UserParameters, "SOURCE_DIR").isValid());
    // The cards are grouped by kind: both transformers under one group.
    QCOMPARE(cardOf(summary, DovDiffChange::Transformers, "Logger").parent(),
             cardOf(summary, DovDiffChange::Transformers, "Logger_2").parent());
    QVERIFY(cardOf(summary, DovDiffChange::Transformers, "Logger").parent() !=
            cardOf(summary, DovDiffChange::UserParameters, "SOURCE_DIR").parent());
    // Both sides' lists show the same cards.
    QCOMPARE(summary->leftView()->model(), summary->rightView()->model());
    QCOMPARE(summary->leftView()->selectionModel(), summary->rightView()->selectionModel());

    DovDiffCanvas* left = view->workspaceView()->leftCanvas();
    DovDiffCanvas* right = view->workspaceView()->rightCanvas();
    QVERIFY(left && right);
    QTRY_VERIFY(left->isVisible() && right->isVisible());
    VERIFY_LOADED(left->sceneController());
    VERIFY_LOADED(right->sceneController());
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
    clickCard(summary->rightView(), cardOf(summary, DovDiffChange::Transformers, "Logger"));
    QTRY_COMPARE(left->selectedObjects().size(), 1);
    QCOMPARE(left->selectedObjects().first()->name(), QString("Logger"));
    QCOMPARE(right->selectedObjects().size(), 1);
    QVERIFY(summary->leftView()->selectionModel()->isSelected(
        cardOf(summary, DovDiffChange::Transformers, "Logger")));

    // Closing the tab leaves compare mode and shows the document view again.
    QSignalSpy closed(manager(), &DovDiffManager::diffClosed);
    emit tabs->tabCloseRequested(0);
    QTRY_VERIFY(!closed.isEmpty());
    QVERIFY(!manager()->isCompareActive());
    QVERIFY(window->mainView()->isDefaultViewShown());
  }

  // A colleague's copy with a transformer deleted and one added, the
  // connection to the deleted one moved to the new one, a parameter and a
  // user parameter changed and the custom transformer edited: every change
  // has its card, the moved connection is marked on both canvases, and the
  // custom transformer's pair lists its edited test.
  void colleagueChangesAreAllMarked()
  {
    DovApp app;
    QVERIFY(startComparison(app, comparefixtures::colleagueBytes()));
    DovDiffView* view = currentView();
    DovDiffSplitSummaryView* summary = view->summaryView();
    QStringList listed;
    QString movedName;
    QStringList movedDetails;
    for (const DovDiffChange& change : summary->activePair()->changes) {
      listed << QString("%1/%2/%3").arg(change.componentType).arg(change.changeType).arg(change.name);
      if (change.componentType == DovDiffChange::Connections) {
        movedName = change.name;
        movedDetails = change.details;
      }
    }
    for (const QString& expected :
         {QString("1/3/Logger"), QString("1/1/Logger_2"), QString("1/2/Clipper"), QString("13/2/SOURCE_DIR")})
      QVERIFY2(listed.contains(expected), qPrintable(listed.join(", ")));
    QVERIFY2(!movedName.isEmpty(), qPrintable(listed.join(", ")));
    QCOMPARE(movedDetails, QStringList{"To"});
    QCOMPARE(view->workspaceView()->canvasToolBar()->changeCountLabel()->text(),
             QString("%1/%1\nChanges").arg(summary->totalCount()));
    const DovDiffPair* custom = nullptr;
    for (const DovDiffPair& pair : view->pairs())
      if (pair.title == "ZoneFilter")
        custom = &pair;
    QVERIFY(custom);
    QCOMPARE(custom->changes.size(), 1);
    QCOMPARE(custom->changes.first().name, QString("ZoneTest"));

    // The moved connection: the same link, marked modified on both sides.
    DovDiffCanvas* left = view->workspaceView()->leftCanvas();
    DovDiffCanvas* right = view->workspaceView()->rightCanvas();
    VERIFY_LOADED(left->sceneController());
    VERIFY_LOADED(right->sceneController());
    auto linkOf = [](DovDiffCanvas* canvas) -> DovObjectID {
      for (DovFeatLink* link : canvas->document()->featureLinks())
        if (link->persistentKeyText() == "256-11")
          return link->id();
      return 0;
    };
    QTRY_COMPARE(left->highlightOf(linkOf(left)), int(DovObjProps::DiffModification));
    QTRY_COMPARE(right->highlightOf(linkOf(right)), int(DovObjProps::DiffModification));

    // Its property comparison marks the moved end, and only that one.
    DovDiffSummaryModel* model = summary->leftView()->summaryModel();
    DovFeatLink* moved = nullptr;
    for (DovFeatLink* link : left->document()->featureLinks())
      if (link->persistentKeyText() == "256-11")
        moved = link;
    QVERIFY(moved);
    DovDiffSummaryItem* item = model->itemFromIndex(model->indexOf(moved->persistentID(), left->document()));
    QVERIFY(item);
    QCOMPARE(item->changeType(), DovDiffSummaryItem::Modified);
    QWidget* before = nullptr;
    QWidget* after = nullptr;
    item->createPropertyViews(before, after);
    QVERIFY(before && after);
    // Each side is the read-only connection editor; the moved end is
    // marked in its description line, the source end and the style are not.
    const QString mark = QString("QLabel { background-color: %0 }").arg(diffModifiedColour().name());
    for (QWidget* side : {before, after}) {
      auto* editor = side->findChild<QVEXLinkEditorView*>();
      QVERIFY(editor);
      QVERIFY(editor->isReadOnly());
      QVEXLink* line = editor->details()->linkWidget();
      QVERIFY(line);
      QCOMPARE(line->destText()->styleSheet(), mark);
      QVERIFY(line->sourceText()->styleSheet().isEmpty());
      QVERIFY(!editor->parameterNamed("PEN_WIDTH")->styledValue().isValid());
    }
    auto* leftEditor = before->findChild<QVEXLinkEditorView*>();
    auto* rightEditor = after->findChild<QVEXLinkEditorView*>();
    QVERIFY(leftEditor->details()->linkWidget()->destText()->text().contains("Logger"));
    QVERIFY(rightEditor->details()->linkWidget()->destText()->text().contains("Logger_2"));
    delete before;
    delete after;
  }

  // A re-comparison takes away the mark of a component that no longer
  // differs, also while it is selected: the mark does not come back when
  // the selection goes.
  void recomparisonClearsMarksOfSelectedObjects()
  {
    DovApp app;
    QVERIFY(startComparison(app, comparefixtures::colleagueBytes()));
    DovDiffView* view = currentView();
    DovDiffSplitSummaryView* summary = view->summaryView();
    DovDiffCanvas* left = view->workspaceView()->leftCanvas();
    VERIFY_LOADED(left->sceneController());
    DovTransformerNode* clipper = nullptr;
    for (DovTransformerNode* node : left->document()->transformerNodes())
      if (node->name() == "Clipper")
        clipper = node;
    QVERIFY(clipper);
    QTRY_COMPARE(left->highlightOf(clipper->id()), int(DovObjProps::DiffModification));
    clickCard(summary->leftView(), cardOf(summary, DovDiffChange::Transformers, "Clipper"));
    QTRY_COMPARE(left->selectedObjects().size(), 1);

    // The user takes the colleague's value on the left: Edit in the
    // property comparison, then the Clipper's own editor.
    platform::seams::DialogAnswer comparison;
    comparison.kind = "dialog";
    comparison.callback = [](QObject* dialog) -> QVariant {
      auto* edit = dialog->findChild<QPushButton*>("LeftEditProps");
      if (!edit)
        return QDialog::Rejected;
      edit->click();
      return QDialog::Accepted;
    };
    DialogScript::push(comparison);
    platform::seams::DialogAnswer editor;
    editor.kind = "editparms";
    editor.callback = [](QObject* dialog) -> QVariant {
      auto* request = qobject_cast<EditParamsRequest*>(dialog);
      if (!request)
        return 1;
      request->input->current->setParameterValue("MERGE_ATTRIBUTES", "NO");
      return 0;
    };
    DialogScript::push(editor);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    summary->showPropertyView(changeNamed(summary, DovDiffChange::Transformers, "Clipper"));
    QVERIFY(complete.wait(20000));
    view = currentView();
    QVERIFY(!cardOf(view->summaryView(), DovDiffChange::Transformers, "Clipper").isValid());
    left = view->workspaceView()->leftCanvas();
    VERIFY_LOADED(left->sceneController());
    left->selectObjects({clipper->id()});
    left->selectObjects({});
    QTRY_VERIFY(!left->hasSelection());
    auto* item = left->sceneController()->itemForObject(clipper->id())->topLevelItem();
    for (int type : item->highlightStack())
      QVERIFY2(!isDiffHighlightType(type), qPrintable(QString::number(type)));
  }

  // Each side's navigator colours what changed: the added transformer on
  // the right, the modified one on both sides, the changed user parameter;
  // a group holding changes shows the modified colour with its name
  // underlined, an unchanged entry keeps the ordinary look. The two trees
  // of a document move together.
  void navigatorsMarkChanges()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffWorkspaceView* view = currentView()->workspaceView();
    QTRY_VERIFY(view->leftNavigator() && view->rightNavigator());
    DovWorkspaceDocumentView* leftTree = view->leftNavigator()->currentView();
    DovWorkspaceDocumentView* rightTree = view->rightNavigator()->currentView();
    QVERIFY(leftTree && rightTree);
    QVERIFY(view->leftNavigator()->isPrepared(leftTree->documentModel()));
    QVERIFY(view->rightNavigator()->isPrepared(rightTree->documentModel()));
    QAbstractItemModel* left = leftTree->model();
    QAbstractItemModel* right = rightTree->model();
    const QColor added = themeColour(&QVEXThemeSettings::diffAddedHighlightColour);
    const QColor modified = themeColour(&QVEXThemeSettings::diffModifiedHighlightColour);
    const QColor text = themeColour(&QVEXThemeSettings::diffCardTextColour);
    auto background = [](const QModelIndex& index) { return index.data(Qt::BackgroundRole).value<QBrush>(); };

    const QModelIndex added2 = navigatorEntry(right, "Logger_2");
    QVERIFY(added2.isValid());
    QCOMPARE(background(added2).color(), added);
    QVERIFY(!navigatorEntry(left, "Logger_2").isValid());
    for (QAbstractItemModel* model : {left, right}) {
      const QModelIndex logger = navigatorEntry(model, "Logger");
      QCOMPARE(background(logger).color(), modified);
      QCOMPARE(logger.data(Qt::ForegroundRole).value<QBrush>().color(), text);
      QVERIFY(!logger.data(Qt::FontRole).value<QFont>().underline());
      const QModelIndex group = logger.parent();
      QVERIFY(group.isValid());
      QCOMPARE(background(group).color(), modified);
      QVERIFY(group.data(Qt::FontRole).value<QFont>().underline());
      QCOMPARE(background(navigatorEntry(model, "[SOURCE_DIR]")).color(), modified);
      QCOMPARE(background(navigatorEntry(model, "Clipper")).style(), Qt::NoBrush);
      QVERIFY(!navigatorEntry(model, "Clipper").data(Qt::FontRole).value<QFont>().underline());
    }
    QCOMPARE(manager()->loader().leftSuperDoc()->mainDocument()->globalParameterMgr()->getParameterDiffType(
                 "SOURCE_DIR"),
             3);

    DovItemViewSynchronizer* trees =
        view->treeSynchronizer(manager()->loader().leftSuperDoc()->mainDocument()->title());
    QVERIFY(trees);
    QCOMPARE(trees->firstView(), leftTree);
    QCOMPARE(trees->secondView(), rightTree);
    const QModelIndex breakpoints = navigatorEntry(left, "Breakpoints");
    leftTree->expand(breakpoints);
    QTRY_VERIFY(rightTree->isExpanded(navigatorEntry(right, "Breakpoints")));
  }

  // A three-way merge shows the editable workspace in two tabs, against
  // theirs and against the base: each tab's navigator shows its own
  // comparison's marks, also after the user went to the other tab and back.
  void threeWayTabsShowTheirOwnMarks()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    const QDir folder(m_dir.path());
    const QString ours = comparefixtures::write(folder, "ours.vxw", comparefixtures::sampleBytes());
    const QString theirs = comparefixtures::write(folder, "theirs.vxw", comparefixtures::changedBytes());
    const QString base = comparefixtures::write(folder, "base.vxw", comparefixtures::sampleBytes());
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(ours, theirs, std::nullopt, std::nullopt, base, std::nullopt,
                            folder.filePath("merged.vxw"));
    QVERIFY(complete.wait(20000));
    DovDiffTabWidget* tabs = manager()->tabWidget();
    QCOMPARE(tabs->count(), 3);
    GlobalParameterMgr* parameters = manager()->loader().leftSuperDoc()->mainDocument()->globalParameterMgr();
    auto shownMark = [&] {
      DovDiffNavigatorView* navigator = currentView()->workspaceView()->leftNavigator();
      return navigator && navigator->isVisible() ? parameters->getParameterDiffType("SOURCE_DIR") : -1;
    };
    QTRY_COMPARE(shownMark(), 3);
    // Base against ours: the parameter is the same on both.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QCOMPARE(tabs->currentIndex(), 1);
    QTRY_VERIFY(currentView()->workspaceView()->rightNavigator() &&
                currentView()->workspaceView()->rightNavigator()->isVisible());
    QCOMPARE(parameters->getParameterDiffType("SOURCE_DIR"), 0);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    QTRY_COMPARE(shownMark(), 3);
    manager()->closeDiff();
  }

  // The cards follow the canvas: an object selected on a canvas selects
  // its card in both lists, and the navigators show it; an object without
  // a card clears the cards.
  void canvasSelectionSelectsCards()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffView* view = currentView();
    DovDiffSplitSummaryView* summary = view->summaryView();
    DovDiffCanvas* left = view->workspaceView()->leftCanvas();
    QVERIFY(left);
    VERIFY_LOADED(left->sceneController());
    QTRY_VERIFY(view->workspaceView()->leftNavigator());
    auto idOf = [left](const QString& name) -> DovObjectID {
      for (DovObject* object : left->document()->getAllObjects())
        if (object->name() == name)
          return object->id();
      return 0;
    };
    comparefixtures::openTransformersGroup(view->workspaceView()->leftNavigator()->currentView());
    left->selectObjects({idOf("Logger")});
    const QModelIndex logger = cardOf(summary, DovDiffChange::Transformers, "Logger");
    QTRY_VERIFY(summary->leftView()->selectionModel()->isSelected(logger));
    QCOMPARE(summary->checkedChanges().size(), 1);
    QCOMPARE(summary->checkedChanges().first().name, QString("Logger"));
    DovWorkspaceDocumentView* tree = view->workspaceView()->leftNavigator()->currentView();
    QTRY_VERIFY(tree->selectionModel()->selectedIndexes().value(0).data().toString().startsWith("Logger"));

    left->selectObjects({idOf("Clipper")});
    QTRY_VERIFY(!summary->leftView()->selectionModel()->hasSelection());
    QVERIFY(!summary->copyToLeftAction()->isEnabled());
  }

  // A canvas reports what its selection gained and lost; a selection made
  // from the cards is not reported back, so the next one holds only the
  // user's own change.
  void canvasSelectionIsReportedAsChanges()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffView* view = currentView();
    DovDiffCanvas* left = view->workspaceView()->leftCanvas();
    VERIFY_LOADED(left->sceneController());
    DovDoc* doc = left->document();
    auto object = [doc](const QString& name) -> DovObject* {
      for (DovObject* candidate : doc->getAllObjects())
        if (candidate->name() == name)
          return candidate;
      return nullptr;
    };
    DovObject* logger = object("Logger");
    DovObject* clipper = object("Clipper");
    QVERIFY(logger && clipper);
    using Ids = DovObjPersistentIDSet;
    using Report = std::tuple<Ids, Ids, const DovDoc*, bool>;
    QList<Report> reports;
    // Gone before the list: the canvases' end reports nothing into it.
    QObject listening;
    connect(view->workspaceView(), &DovDiffWorkspaceView::canvasSelectionChanged, &listening,
            [&reports](const Ids& select, const Ids& deselect, const DovDoc* from, bool clearAll) {
              reports << Report(select, deselect, from, clearAll);
            });
    auto last = [&reports] { return reports.value(reports.size() - 1); };
    left->selectObjects({logger->id()});
    QCOMPARE(reports.size(), 1);
    QCOMPARE(last(), Report(Ids{logger->persistentID()}, Ids{}, doc, false));
    left->selectObjects({logger->id(), clipper->id()});
    QCOMPARE(last(), Report(Ids{clipper->persistentID()}, Ids{}, doc, false));
    left->selectObjects({});
    QCOMPARE(last(), Report(Ids{}, Ids{logger->persistentID(), clipper->persistentID()}, doc, true));

    // The Logger's card, clicked: both canvases select it, unreported.
    const int before = int(reports.size());
    clickCard(view->summaryView()->leftView(),
              cardOf(view->summaryView(), DovDiffChange::Transformers, "Logger"));
    QTRY_COMPARE(left->selectedObjects().size(), 1);
    QCOMPARE(int(reports.size()), before);
    left->selectObjects({clipper->id()});
    QCOMPARE(last(), Report(Ids{clipper->persistentID()}, Ids{logger->persistentID()}, doc, false));
  }

  // Each canvas and navigator selects its own side's object of a card; a
  // component one side lacks is selected on the other side only, also when
  // the other side holds an object of the same name under another key.
  void cardSelectsEachSidesOwnObject_data()
  {
    QTest::addColumn<QByteArray>("rightBytes");
    QTest::addColumn<QString>("card");
    QTest::addColumn<int>("changeType");
    QTest::addColumn<QString>("leftSelects");
    QTest::addColumn<QString>("rightSelects");
    const QByteArray changed = comparefixtures::changedBytes();
    const QByteArray rekeyed = comparefixtures::rekeyedBytes();
    QTest::newRow("modified") << changed << "Logger" << int(DovDiffChange::Modified) << "Logger"
                              << "Logger";
    QTest::newRow("added") << changed << "Logger_2" << int(DovDiffChange::Added) << QString() << "Logger_2";
    QTest::newRow("deleted") << comparefixtures::colleagueBytes() << "Logger" << int(DovDiffChange::Deleted)
                             << "Logger" << QString();
    QTest::newRow("re-created, old") << rekeyed << "Logger" << int(DovDiffChange::Deleted) << "Logger"
                                     << QString();
    QTest::newRow("re-created, new") << rekeyed << "Logger" << int(DovDiffChange::Added) << QString()
                                     << "Logger";
  }
  void cardSelectsEachSidesOwnObject()
  {
    QFETCH(QByteArray, rightBytes);
    QFETCH(QString, card);
    QFETCH(int, changeType);
    QFETCH(QString, leftSelects);
    QFETCH(QString, rightSelects);
    DovApp app;
    QVERIFY(startComparison(app, rightBytes));
    DovDiffWorkspaceView* workspace = currentView()->workspaceView();
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    DovDiffCanvas* left = workspace->leftCanvas();
    DovDiffCanvas* right = workspace->rightCanvas();
    VERIFY_LOADED(left->sceneController());
    VERIFY_LOADED(right->sceneController());
    QTRY_VERIFY(workspace->leftNavigator() && workspace->rightNavigator());
    for (DovDiffNavigatorView* navigator : {workspace->leftNavigator(), workspace->rightNavigator()})
      comparefixtures::openTransformersGroup(navigator->currentView());
    auto theCard = [&] {
      const QList<DovDiffChange>& changes = summary->activePair()->changes;
      for (int i = 0; i < changes.size(); ++i)
        if (changes[i].componentType == DovDiffChange::Transformers && changes[i].name == card &&
            changes[i].changeType == changeType)
          return summary->cardOf(i);
      return QModelIndex();
    };
    const QModelIndex index = theCard();
    QVERIFY(index.isValid());

    clickCard(summary->leftView(), index);
    auto names = [](DovDiffCanvas* canvas) {
      QStringList list;
      for (const DovObjProps* props : canvas->selectedObjects())
        list << props->name();
      return list;
    };
    auto expected = [](const QString& name) { return name.isEmpty() ? QStringList() : QStringList{name}; };
    QTRY_COMPARE(names(left), expected(leftSelects));
    QTRY_COMPARE(names(right), expected(rightSelects));
    for (auto [navigator, name] : {std::pair{workspace->leftNavigator(), leftSelects},
                                   std::pair{workspace->rightNavigator(), rightSelects}}) {
      const QModelIndexList chosen = navigator->currentView()->selectionModel()->selectedIndexes();
      if (name.isEmpty())
        QVERIFY(chosen.isEmpty());
      else
        QTRY_VERIFY(
            navigator->currentView()->selectionModel()->selectedIndexes().value(0).data().toString() == name);
    }

    // Back the other way: the other canvas's object selects the same card.
    summary->leftView()->selectionModel()->clearSelection();
    QTRY_VERIFY(!summary->leftView()->selectionModel()->hasSelection());
    DovDiffCanvas* canvas = rightSelects.isEmpty() ? left : right;
    for (DovObject* object : canvas->document()->getAllObjects())
      if (object->name() == card)
        canvas->selectObjects({object->id()});
    QTRY_VERIFY(summary->leftView()->selectionModel()->isSelected(theCard()));
  }

  // A moved connection's card reads as each side holds it.
  void movedConnectionCardShowsEachSidesEnd()
  {
    DovApp app;
    QVERIFY(startComparison(app, comparefixtures::colleagueBytes()));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    QString name;
    for (const DovDiffChange& change : summary->activePair()->changes)
      if (change.componentType == DovDiffChange::Connections)
        name = change.name;
    const QModelIndex card = cardOf(summary, DovDiffChange::Connections, name);
    QVERIFY(card.isValid());
    const QString leftText = DovDiffLeafCard(card, 1).name();
    const QString rightText = DovDiffLeafCard(card, 3).name();
    QVERIFY2(leftText.endsWith("-> Logger.Input"), qPrintable(leftText));
    QVERIFY2(rightText.endsWith("-> Logger_2.Input"), qPrintable(rightText));
    // The name filter finds it by the node it now leads to.
    summary->leftView()->setComponentNameFilter("Logger_2");
    QVERIFY(cardOf(summary, DovDiffChange::Connections, name).isValid());
  }

  // A group card shows whether none, some or all of its cards are chosen.
  void groupCardFollowsItsCards()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    const QModelIndex logger = cardOf(summary, DovDiffChange::Transformers, "Logger");
    const QModelIndex logger2 = cardOf(summary, DovDiffChange::Transformers, "Logger_2");
    const QPersistentModelIndex group = logger.parent();
    QCOMPARE(group.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    clickCard(summary->leftView(), logger);
    QCOMPARE(group.data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    clickCard(summary->rightView(), logger2, Qt::ControlModifier);
    QCOMPARE(group.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(summary->checkedChanges().size(), 2);
    // Both sides show the choice: the two lists share it.
    QVERIFY(summary->leftView()->selectionModel()->isSelected(logger2));
    // A click on the group card folds it in both lists.
    const QRect rect = summary->leftView()->visualRect(group);
    QTest::mouseClick(summary->leftView()->viewport(), Qt::LeftButton, {}, rect.center());
    QVERIFY(!summary->leftView()->isExpanded(group));
    QVERIFY(!summary->rightView()->isExpanded(group));
  }

  // A workspace whose custom transformer's tab is closed: the comparison
  // asks whether to open every tab, opens them on Yes and leaves them
  // closed on No; either way it goes on and compares.
  void closedCustomTransformerTabs_data()
  {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("open them") << int(QMessageBox::Yes) << true;
    QTest::newRow("leave them") << int(QMessageBox::No) << false;
  }
  void closedCustomTransformerTabs()
  {
    QFETCH(int, answer);
    QFETCH(bool, opened);
    DovApp app;
    openSampleCopy(app, m_dir);
    QByteArray closed = comparefixtures::changedBytes();
    QVERIFY(closed.contains("TITLE=\"ZoneFilter\" GUID=\"\" IS_VISIBLE=\"true\""));
    closed.replace("TITLE=\"ZoneFilter\" GUID=\"\" IS_VISIBLE=\"true\"",
                   "TITLE=\"ZoneFilter\" GUID=\"\" IS_VISIBLE=\"false\"");
    const QString left =
        comparefixtures::write(QDir(m_dir.path()), "left.vxw", comparefixtures::sampleBytes());
    const QString right = comparefixtures::write(QDir(m_dir.path()), "closed.vxw", closed);
    DialogScript::push("messagebox", answer);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(left, right);
    QVERIFY(complete.wait(20000));
    QVERIFY(manager()->isCompareActive());
    const QStringList texts = boxTexts();
    QCOMPARE(texts.filter("Detected Closed Custom Transformers.").size(), 1);
    QVERIFY(texts.join('|').contains("Do you want to open all tabs automatically?"));
    DovSubDoc* sub = manager()->loader().rightSuperDoc()->subDocument("ZoneFilter");
    QVERIFY(sub);
    QCOMPARE(sub->isVisible(), opened);
    // The side whose tabs were all open is left alone.
    QVERIFY(manager()->loader().leftSuperDoc()->subDocument("ZoneFilter")->isVisible());
  }

  // Two identical workspaces: no cards, the count 0/0 and the note with its
  // link to help.
  void identicalWorkspacesSayNoChanges()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    const QString a = comparefixtures::write(QDir(m_dir.path()), "a.vxw", comparefixtures::sampleBytes());
    const QString b = comparefixtures::write(QDir(m_dir.path()), "b.vxw", comparefixtures::sampleBytes());
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(a, b);
    QVERIFY(complete.wait(20000));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    QCOMPARE(summary->totalCount(), 0);
    QCOMPARE(currentView()->workspaceView()->canvasToolBar()->changeCountLabel()->text(),
             QString("0/0\nChanges"));
    auto* note = summary->findChild<QLabel*>("SummaryIdenticalLeftLabel");
    QVERIFY(note);
    QTRY_VERIFY(note->isVisible());
    QVERIFY(
        note->text().startsWith("No changes found. For more information on what is compared, see <a href="));
    QVERIFY(note->text().endsWith(">Help</a>."));
    // Every group is empty, and none takes room.
    DovDiffSummaryView* cards = summary->leftView();
    for (int row = 0; row < cards->model()->rowCount(); ++row)
      QVERIFY(cards->isRowHidden(row, QModelIndex()));
  }

  // A custom transformer only the right side has: its tree keeps the
  // ordinary look, its cards carry no ticks and Copy to Left says why.
  void oneSidedCustomTransformer()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    QByteArray bytes = comparefixtures::sampleBytes();
    const int start = bytes.indexOf("    <SUBDOCUMENT TITLE=\"ZoneFilter\"");
    const int end = bytes.indexOf("    </SUBDOCUMENT>") + int(qstrlen("    </SUBDOCUMENT>\n"));
    QVERIFY(start > 0 && end > start);
    QByteArray extra = bytes.mid(start, end - start);
    extra.replace("ZoneFilter", "OnlyHere");
    for (const char* id : {"15", "16", "17", "18", "19"})
      extra.replace(QByteArray("ID=\"") + id, QByteArray("ID=\"9") + id)
          .replace(QByteArray("-") + id + "\"", QByteArray("-9") + id + "\"")
          .replace(QByteArray("_NODE=\"") + id + "\"", QByteArray("_NODE=\"9") + id + "\"");
    bytes.insert(end, extra);
    const QString left =
        comparefixtures::write(QDir(m_dir.path()), "left.vxw", comparefixtures::sampleBytes());
    const QString right = comparefixtures::write(QDir(m_dir.path()), "more.vxw", bytes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(left, right);
    QVERIFY(complete.wait(20000));
    DovDiffWorkspaceView* view = currentView()->workspaceView();
    DovSubDoc* only = manager()->loader().rightSuperDoc()->subDocument("OnlyHere");
    QVERIFY(only);
    QVERIFY(!manager()->loader().leftSuperDoc()->subDocument("OnlyHere"));
    view->rightView()->setActiveDocument(only);
    QTRY_VERIFY(view->rightNavigator() && view->rightNavigator()->currentView() &&
                view->rightNavigator()->currentView()->documentModel()->document() == only);
    // Out of step with a placeholder on the left: the filter is not
    // passed by the synchroniser.
    QVERIFY(!view->synchronizer()->isInStep());
    QVERIFY(view->rightCanvas() && !only->getAllObjects().isEmpty());
    view->synchronizer()->onFilteredObjectsChanged({only->getAllObjects().first()->persistentID()}, {});
    QVERIFY(view->rightCanvas()->filteredObjects().isEmpty());
    DovWorkspaceDocumentView* tree = view->rightNavigator()->currentView();
    QVERIFY(!view->rightNavigator()->isPrepared(tree->documentModel()));
    const QModelIndex test = navigatorEntry(tree->model(), "ZoneTest");
    QVERIFY(test.isValid());
    QVERIFY(!test.data(Qt::BackgroundRole).isValid());

    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    summary->onActiveDocChanged("OnlyHere");
    QVERIFY(summary->leftView());
    QVERIFY(!summary->leftView()->isCheckable());
    QVERIFY(!summary->copyToLeftAction()->isEnabled());
    QCOMPARE(
        summary->copyToLeftAction()->toolTip(),
        QString("Cannot copy components of a custom transformer definition that only exists on one side."));
  }

  // A card's double click opens the side-by-side property comparison of
  // that component.
  void cardOpensPropertyComparison()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    const QModelIndex logger = cardOf(summary, DovDiffChange::Transformers, "Logger");
    QVERIFY(logger.isValid());
    QString title;
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [&title](QObject* dialog) -> QVariant {
      title = qobject_cast<QWidget*>(dialog)->windowTitle();
      return QDialog::Rejected;
    };
    DialogScript::push(answer);
    DovDiffSummaryView* cards = summary->leftView();
    cards->scrollTo(logger);
    const QRect rect = cards->visualRect(logger);
    // A double click: press and release, then the second press.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 40, rect.center().y()));
    QTest::mouseDClick(cards->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 40, rect.center().y()));
    QCOMPARE(title, QString("'Logger' Properties Comparison"));
  }

  // A custom transformer's changed input and output nodes: their cards open
  // the forms the custom transformer's editor shows, read-only, with the
  // published switch of an input marked on both sides and an attribute the
  // output gained marked in the after side's attribute list alone.
  void ioNodeComparesAsItsEditorForm_data()
  {
    QTest::addColumn<int>("componentType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("input published")
        << int(DovDiffChange::Inputs) << "Features"
        << QByteArray("NAME=\"Features\" IS_SOURCE=\"true\" IS_LOOP=\"false\" PUBLISHED=\"true\"")
        << QByteArray("NAME=\"Features\" IS_SOURCE=\"true\" IS_LOOP=\"false\" PUBLISHED=\"false\"");
    QTest::newRow("output attribute added")
        << int(DovDiffChange::Outputs) << "Passed"
        << QByteArray(
               "ATTR_MODE=\"0\" NEXT_CHILD=\"2\">\n          <PORT ID=\"16.1\" DIR=\"in\" NAME=\"Passed\"/>")
        << QByteArray(
               "ATTR_MODE=\"1\" NEXT_CHILD=\"3\">\n          <PORT ID=\"16.1\" DIR=\"in\" NAME=\"Passed\"/>\n"
               "          <FEAT_ATTRIBUTE ID=\"16.2\" ATTR_NAME=\"EXTRA\" ATTR_TYPE=\"vex_int32\"/>");
  }
  void ioNodeComparesAsItsEditorForm()
  {
    QFETCH(int, componentType);
    QFETCH(QString, name);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    DovApp app;
    QByteArray bytes = comparefixtures::sampleBytes();
    QVERIFY(bytes.contains(from));
    bytes.replace(from, to);
    QVERIFY(startComparison(app, bytes));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    summary->onActiveDocChanged("ZoneFilter");
    const int change = changeNamed(summary, componentType, name);
    QVERIFY(change >= 0);
    QString title;
    QStringList problems;
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QWidget*>(object);
      title = dialog->windowTitle();
      auto* before = dialog->findChild<QVEXQueryView*>("beforeDiffPropView");
      auto* after = dialog->findChild<QVEXQueryView*>("afterDiffPropView");
      if (!before || !after || !before->isReadOnly() || !after->isReadOnly()) {
        problems << "no read-only forms";
        return QDialog::Rejected;
      }
      if (auto* inputBefore = qobject_cast<QVEXInputIOView*>(before)) {
        auto* inputAfter = qobject_cast<QVEXInputIOView*>(after);
        if (!inputAfter || !inputBefore->isPublishChecked() || inputAfter->isPublishChecked())
          problems << "published states";
        for (QVEXQueryView* side : {before, after})
          if (side->parameterNamed("PUBLISH")->styledValue() != diffModifiedColour())
            problems << "PUBLISH not marked";
      } else if (auto* outputBefore = qobject_cast<QVEXOutputIOView*>(before)) {
        auto* outputAfter = qobject_cast<QVEXOutputIOView*>(after);
        const auto extra = outputAfter ? outputAfter->attributeList()->findItems("EXTRA", Qt::MatchExactly)
                                       : QList<QListWidgetItem*>();
        if (extra.size() != 1 || extra.first()->background().color() != diffAddedColour())
          problems << "EXTRA not marked as added";
        if (!outputBefore->attributeList()->findItems("EXTRA", Qt::MatchExactly).isEmpty())
          problems << "EXTRA on the before side";
      } else {
        problems << "not an input or output form";
      }
      if (const QString folder = qEnvironmentVariable("VEX_COMPARE_SHOTS"); !folder.isEmpty()) {
        dialog->resize(900, 400);
        dialog->show();
        QTest::qWait(100);
        dialog->grab().save(folder + "/ionode-" + name + ".png");
      }
      return QDialog::Rejected;
    };
    DialogScript::push(answer);
    summary->showPropertyView(change);
    QCOMPARE(title, QString("'%1' Properties Comparison").arg(name));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(", ")));
  }

  // A property comparison asked for by a component's key (as the one
  // reopened after an edit of a parameter) shows the pair of its document
  // first, whichever pair the cards showed.
  void propertyComparisonByKeyShowsItsPair()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    const QString mainTitle = summary->activePair()->title;
    DovDoc* mainLeft = summary->activePair()->left;
    const QModelIndex card = cardOf(summary, DovDiffChange::UserParameters, "SOURCE_DIR");
    DovDiffSummaryItem* item = summary->leftView()->itemOf(card);
    QVERIFY(item);
    const QString key = item->searchKey();
    summary->onActiveDocChanged("ZoneFilter");
    QCOMPARE(summary->activePair()->title, QString("ZoneFilter"));
    QString title;
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [&title](QObject* dialog) -> QVariant {
      title = qobject_cast<QWidget*>(dialog)->windowTitle();
      return QDialog::Rejected;
    };
    DialogScript::push(answer);
    summary->showPropertyView(key, DovDiffSummaryItem::UserParameterComponent, mainLeft);
    QCOMPARE(summary->activePair()->title, mainTitle);
    QVERIFY2(title.contains("SOURCE_DIR"), qPrintable(title));
  }

  // A writer feature type whose parameters differ: its card opens the
  // feature type's property pages, the general tab showing the parameters
  // read-only, the differing one marked by how it differs (changed on both
  // sides, gone from the before side, new on the after side) and the
  // general tab's header marked.
  void featureTypeParametersAreMarked_data()
  {
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<QColor>("before");
    QTest::addColumn<QColor>("after");
    const QByteArray one = "<DEFLINE_PARM NAME=\"PACK_LEVEL\" VALUE=\"1\"/>";
    const QByteArray two = "<DEFLINE_PARM NAME=\"PACK_LEVEL\" VALUE=\"2\"/>";
    QTest::newRow("changed value") << one << two << diffModifiedColour() << diffModifiedColour();
    QTest::newRow("deleted") << one << QByteArray() << diffDeletedColour() << QColor();
    QTest::newRow("added") << QByteArray() << two << QColor() << diffAddedColour();
  }
  void featureTypeParametersAreMarked()
  {
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(QColor, before);
    QFETCH(QColor, after);
    // Every side keeps an equal parameter, which stays unmarked.
    const QByteArray anchor = "<FEAT_ATTRIBUTE ID=\"6.2\"";
    auto withParameters = [&](const QByteArray& parameter) {
      QByteArray bytes = comparefixtures::sampleBytes();
      bytes.replace(anchor, "<DEFLINE_PARM NAME=\"KEEP\" VALUE=\"same\"/>" + parameter + anchor);
      return bytes;
    };
    QVERIFY(comparefixtures::sampleBytes().contains(anchor));
    DovApp app;
    QVERIFY(startComparison(app, withParameters(right), withParameters(left)));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    const int change = changeNamed(summary, DovDiffChange::WriterFeatureTypes, "roads_clipped");
    QStringList listed;
    for (const DovDiffChange& c : summary->activePair()->changes)
      listed << QString("%1/%2").arg(c.componentType).arg(c.name);
    QVERIFY2(change >= 0, qPrintable(listed.join(", ")));
    QString title;
    QStringList problems;
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QWidget*>(object);
      title = dialog->windowTitle();
      const QList<QPair<const char*, QColor>> sides{{"beforeDiffPropView", before},
                                                    {"afterDiffPropView", after}};
      for (const auto& [sideName, colour] : sides) {
        auto* side = dialog->findChild<QWidget*>(sideName);
        auto* page = side ? side->findChild<FeatureTypeProperties*>() : nullptr;
        QVEXQueryView* view = page ? page->currentGeneralTab()->currentQueryView() : nullptr;
        if (!view) {
          problems << QString("%1: no parameter view").arg(sideName);
          continue;
        }
        if (!view->isReadOnly())
          problems << QString("%1: editable").arg(sideName);
        if (!page->styledTabs().contains(0))
          problems << QString("%1: general tab unmarked").arg(sideName);
        QVEXParameter* keep = view->parameterNamed("KEEP");
        if (!keep || keep->styledValue().isValid())
          problems << QString("%1: KEEP missing or marked").arg(sideName);
        QVEXParameter* level = view->parameterNamed("PACK_LEVEL");
        if (bool(level) != colour.isValid())
          problems << QString("%1: PACK_LEVEL shown %2").arg(sideName).arg(bool(level));
        else if (level && level->styledValue() != colour)
          problems << QString("%1: PACK_LEVEL in %2").arg(sideName, level->styledValue().name());
      }
      if (const QString folder = qEnvironmentVariable("VEX_COMPARE_SHOTS"); !folder.isEmpty()) {
        dialog->resize(900, 420);
        dialog->show();
        QTest::qWait(100);
        dialog->grab().save(folder + "/featuretype-" + QTest::currentDataTag() + ".png");
      }
      return QDialog::Rejected;
    };
    DialogScript::push(answer);
    summary->showPropertyView(change);
    QCOMPARE(title, QString("'roads_clipped' Properties Comparison"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(", ")));
  }

  // A reader's dataset parameter that differs, one kind of field per row:
  // a changed value marks the value on both sides (a table's differing
  // cells too), a changed prompt marks the label alone, a parameter of one
  // side only is marked whole in that side's colour (every cell of a table).
  void datasetParameterKindsAreMarked_data()
  {
    QTest::addColumn<QString>("leftLine");
    QTest::addColumn<QString>("rightLine");
    QTest::addColumn<QString>("leftValue");
    QTest::addColumn<QString>("rightValue");
    QTest::addColumn<QColor>("before");
    QTest::addColumn<QColor>("after");
    QTest::addColumn<bool>("labels");
    const QColor changed = diffModifiedColour();
    const QString table = "GUI TABLE P NAME:TEXT:Name%VALUE:INTEGER:Value Rows:";
    const struct
    {
      const char* tag;
      QString line, from, to;
    } kinds[] = {
        {"text", "GUI TEXT P Prompt:", "a", "b"},
        {"password", "GUI PASSWORD P Prompt:", "a", "b"},
        {"choice", "GUI CHOICE P a%b%c Prompt:", "a", "b"},
        {"attribute list", "GUI ATTRLIST P Prompt:", "a", "a b"},
        {"listbox", "GUI LISTBOX P a%b Prompt:", "a", "b"},
        {"checkbox", "GUI CHECKBOX P YES%NO Prompt:", "YES", "NO"},
        {"colour", "GUI COLOR P Prompt:", "1,0,0", "0,1,0"},
        {"slider", "GUI RANGE_SLIDER P 0%10%0 Prompt:", "2", "7"},
        {"integer", "GUI INTEGER P Prompt:", "1", "2"},
        {"file", "GUI FILENAME P All(*)|* Prompt:", "a.txt", "b.txt"},
        {"table", table, "a&#10;b 1", "a&#10;b 2"},
    };
    for (const auto& kind : kinds)
      QTest::newRow(QByteArray(kind.tag) + " value")
          << kind.line << kind.line << kind.from << kind.to << changed << changed << false;
    QTest::newRow("prompt") << "GUI TEXT P First:"
                            << "GUI TEXT P Second:"
                            << "a"
                            << "a" << QColor() << QColor() << true;
    QTest::newRow("table deleted") << table << QString() << "a 1&#10;b 2" << QString() << diffDeletedColour()
                                   << QColor() << true;
    QTest::newRow("checkbox added") << QString() << "GUI CHECKBOX P YES%NO Prompt:" << QString() << "YES"
                                    << QColor() << diffAddedColour() << true;
  }
  void datasetParameterKindsAreMarked()
  {
    QFETCH(QString, leftLine);
    QFETCH(QString, rightLine);
    QFETCH(QString, leftValue);
    QFETCH(QString, rightValue);
    QFETCH(QColor, before);
    QFETCH(QColor, after);
    QFETCH(bool, labels);
    const QByteArray anchor = "<DATASET_PARM NAME=\"FEATURE_TYPES\" VALUE=\"roads\"";
    QVERIFY(comparefixtures::sampleBytes().contains(anchor));
    auto withParameter = [&](const QString& line, const QString& value) {
      QByteArray bytes = comparefixtures::sampleBytes();
      if (!line.isEmpty())
        bytes.replace(
            anchor,
            QString("<DATASET_PARM NAME=\"P\" VALUE=\"%1\" GUI_LINE=\"%2\"/>").arg(value, line).toUtf8() +
                anchor);
      return bytes;
    };
    DovApp app;
    QVERIFY(startComparison(app, withParameter(rightLine, rightValue), withParameter(leftLine, leftValue)));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    int change = -1;
    QStringList listed;
    for (int i = 0; i < summary->activePair()->changes.size(); ++i) {
      const DovDiffChange& c = summary->activePair()->changes[i];
      listed << QString("%1/%2").arg(c.componentType).arg(c.name);
      if (c.componentType == DovDiffChange::Readers)
        change = i;
    }
    QVERIFY2(change >= 0, qPrintable(listed.join(", ")));
    QStringList problems;
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QWidget*>(object);
      const QList<QPair<const char*, QColor>> sides{{"beforeDiffPropView", before},
                                                    {"afterDiffPropView", after}};
      for (const auto& [sideName, colour] : sides) {
        auto* side = dialog->findChild<QWidget*>(sideName);
        auto* view = side ? side->findChild<QVEXQueryView*>() : nullptr;
        if (!view) {
          problems << QString("%1: no parameter view").arg(sideName);
          continue;
        }
        QVEXParameter* p = view->parameterNamed("P");
        const bool shown = sideName[0] == 'b' ? !leftLine.isEmpty() : !rightLine.isEmpty();
        if (bool(p) != shown) {
          problems << QString("%1: P shown %2").arg(sideName).arg(bool(p));
          continue;
        }
        if (!p)
          continue;
        if (p->styledValue() != colour)
          problems << QString("%1: value in '%2'").arg(sideName, p->styledValue().name());
        const QString sheet = p->label() ? p->label()->styleSheet() : QString();
        const QColor labelColour = colour.isValid() ? colour : diffModifiedColour();
        if (sheet.contains(labelColour.name()) != labels)
          problems << QString("%1: label '%2'").arg(sideName, sheet);
        if (QVEXParameter* source = view->parameterNamed("SourceDataset_LINEFILE_1");
            source && source->styledValue().isValid())
          problems << QString("%1: the equal parameter marked").arg(sideName);
        // A table: the differing cell alone when changed, every cell when
        // the parameter is on one side only.
        if (auto* table = qobject_cast<QVEXParameterGuiLineTable*>(p)) {
          QAbstractItemModel* model = table->model();
          for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
              const bool whole = leftLine.isEmpty() || rightLine.isEmpty();
              const QColor expected = whole || (row == 1 && column == 1) ? colour : QColor();
              const QColor cell = model->index(row, column).data(kDiffHighlightRole).value<QColor>();
              if (cell != expected)
                problems
                    << QString("%1: cell %2,%3 in '%4'").arg(sideName).arg(row).arg(column).arg(cell.name());
            }
        }
      }
      if (const QString folder = qEnvironmentVariable("VEX_COMPARE_SHOTS"); !folder.isEmpty()) {
        dialog->resize(900, 520);
        dialog->show();
        QTest::qWait(100);
        dialog->grab().save(folder + "/datasetparameter-" + QTest::currentDataTag() + ".png");
      }
      return QDialog::Rejected;
    };
    DialogScript::push(answer);
    summary->showPropertyView(change);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(", ")));
  }

  // Zoom and scrolling follow from one side to the other.
  void zoomFollows()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffWorkspaceView* view = currentView()->workspaceView();
    QTRY_VERIFY(view->leftCanvas() && view->rightCanvas());
    view->leftCanvas()->setZoomLevel(150);
    QTRY_COMPARE(view->rightCanvas()->zoomLevel(), view->leftCanvas()->zoomLevel());
    // Scrolling either side scrolls the other.
    QScrollBar* leftBar = view->leftCanvas()->horizontalScrollBar();
    QScrollBar* rightBar = view->rightCanvas()->horizontalScrollBar();
    QTRY_VERIFY(leftBar->maximum() > leftBar->minimum());
    leftBar->setValue(leftBar->minimum() + (leftBar->maximum() - leftBar->minimum()) / 3);
    // The views follow by scene position: a pixel of rounding either way.
    QTRY_VERIFY2(qAbs(rightBar->value() - leftBar->value()) <= 1,
                 qPrintable(QString("%1 %2").arg(rightBar->value()).arg(leftBar->value())));
    QScrollBar* rightVertical = view->rightCanvas()->verticalScrollBar();
    rightVertical->setValue(rightVertical->maximum());
    QTRY_VERIFY(qAbs(view->leftCanvas()->verticalScrollBar()->value() - rightVertical->value()) <= 1);
    // The drag mode goes from left to right, not back.
    view->leftCanvas()->setDragMode(DovCanvas::DragPan);
    QCOMPARE(view->rightCanvas()->dragMode(), int(DovCanvas::DragPan));
    view->rightCanvas()->setDragMode(DovCanvas::DragZoomIn);
    QCOMPARE(view->leftCanvas()->dragMode(), int(DovCanvas::DragPan));
    view->syncAction()->setChecked(false);
    view->leftCanvas()->setZoomLevel(80);
    QTest::qWait(50);
    QVERIFY(view->rightCanvas()->zoomLevel() != view->leftCanvas()->zoomLevel());

    // One object shown, with navigation apart: the right side, which holds
    // it, moves to it, and the left side to the same place.
    DovDoc* rightDoc = view->rightCanvas()->document();
    DovObject* clipper = nullptr;
    for (DovObject* object : rightDoc->getAllObjects())
      if (object->name() == "Clipper")
        clipper = object;
    QVERIFY(clipper);
    view->leftCanvas()->showSceneCorner(QPointF(-5000, -5000));
    view->rightCanvas()->showSceneCorner(QPointF(-5000, -5000));
    const QPointF centre =
        view->rightCanvas()->sceneController()->itemForObject(clipper->id())->sceneBoundingRect().center();
    QVERIFY(!view->rightCanvas()->visibleSceneRect().contains(centre));
    QVERIFY(!view->leftCanvas()->visibleSceneRect().contains(centre));
    view->synchronizer()->onZoomToObject(clipper->persistentID(), rightDoc);
    QTRY_VERIFY(view->rightCanvas()->visibleSceneRect().contains(centre));
    QTRY_VERIFY(view->leftCanvas()->visibleSceneRect().contains(centre));
  }

  // A re-comparison, asked for or after an edit of the left side, keeps
  // what both sides show (zoom and the scene point at the top-left
  // corner), the selection on both canvases and the chosen card; the
  // left document's recorded view position is not moved by the restore.
  void recomparisonKeepsTheView_data()
  {
    QTest::addColumn<bool>("byEdit");
    QTest::newRow("recompare") << false;
    QTest::newRow("edit on the left") << true;
  }
  void recomparisonKeepsTheView()
  {
    QFETCH(bool, byEdit);
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffWorkspaceView* view = currentView()->workspaceView();
    QTRY_VERIFY(view->leftCanvas() && view->rightCanvas());
    QTRY_VERIFY(view->leftCanvas()->isVisible() && view->rightCanvas()->isVisible());
    VERIFY_LOADED(view->leftCanvas()->sceneController());
    VERIFY_LOADED(view->rightCanvas()->sceneController());
    // The Logger's card chosen: both canvases select it.
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    clickCard(summary->leftView(), cardOf(summary, DovDiffChange::Transformers, "Logger"));
    QTRY_COMPARE(view->leftCanvas()->selectedObjects().size(), 1);
    QTRY_COMPARE(view->rightCanvas()->selectedObjects().size(), 1);

    view->leftCanvas()->setZoomLevel(150);
    QTRY_COMPARE(view->rightCanvas()->zoomLevel(), 150);
    // The user clicks into both scroll bars' troughs, away from where the
    // view went for the card (the view may still be on its way there).
    for (QScrollBar* bar :
         {view->leftCanvas()->horizontalScrollBar(), view->leftCanvas()->verticalScrollBar()}) {
      QVERIFY(bar->maximum() > bar->minimum());
      const QPoint end = bar->orientation() == Qt::Horizontal ? QPoint(bar->width() - 30, bar->height() / 2)
                                                              : QPoint(bar->width() / 2, bar->height() - 30);
      const QPoint start =
          bar->orientation() == Qt::Horizontal ? QPoint(30, bar->height() / 2) : QPoint(bar->width() / 2, 30);
      // Towards the side the bar is farther from.
      const bool forward = bar->value() - bar->minimum() < bar->maximum() - bar->value();
      QTest::mouseClick(bar, Qt::LeftButton, {}, forward ? end : start);
    }
    QTest::qWait(50);
    const QPointF leftCorner = view->leftCanvas()->visibleSceneRect().topLeft();
    QTRY_VERIFY((view->rightCanvas()->visibleSceneRect().topLeft() - leftCorner).manhattanLength() < 2);
    const QPointF rightCorner = view->rightCanvas()->visibleSceneRect().topLeft();
    DovDoc* leftDoc = view->leftCanvas()->document();
    const QPointF recorded = leftDoc->viewPosition();

    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    DovSuperDoc* edited = manager()->loader().leftSuperDoc();
    const int entries = edited->operationStack->currentIndex();
    auto pressOnLeftCanvas = [&] {
      DovCanvas* canvas = currentView()->workspaceView()->leftCanvas();
      canvas->view()->setFocus();
      QTest::keyClick(canvas->view()->viewport(), Qt::Key_E, Qt::ControlModifier);
    };
    if (byEdit) {
      // Ctrl+E on the left canvas switches the selected Logger off.
      QTRY_VERIFY(DovApp::mainWindow()->isActiveWindow());
      pressOnLeftCanvas();
      QCOMPARE(edited->operationStack->currentIndex(), entries + 1);
    } else {
      manager()->recompareNow();
    }
    QVERIFY(complete.wait(20000));
    QCOMPARE(manager()->tabWidget()->recomparisonCount(), 2);
    // The canvas heard of the edit made while its reports were held.
    auto* notifier = qobject_cast<DovDocCanvasNotifier*>(leftDoc->appNotifier());
    QVERIFY(notifier);
    QTRY_VERIFY(!notifier->hasPendingChanges());

    view = currentView()->workspaceView();
    DovDiffCanvas* left = view->leftCanvas();
    DovDiffCanvas* right = view->rightCanvas();
    QVERIFY(left && right);
    QCOMPARE(left->zoomLevel(), 150);
    QCOMPARE(right->zoomLevel(), 150);
    auto near = [](const QPointF& a, const QPointF& b) {
      return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2;
    };
    QTRY_VERIFY2(near(left->visibleSceneRect().topLeft(), leftCorner),
                 qPrintable(QString("left corner %1,%2, was %3,%4")
                                .arg(left->visibleSceneRect().left())
                                .arg(left->visibleSceneRect().top())
                                .arg(leftCorner.x())
                                .arg(leftCorner.y())));
    QTRY_VERIFY2(near(right->visibleSceneRect().topLeft(), rightCorner),
                 qPrintable(QString("right corner %1,%2, was %3,%4")
                                .arg(right->visibleSceneRect().left())
                                .arg(right->visibleSceneRect().top())
                                .arg(rightCorner.x())
                                .arg(rightCorner.y())));
    QCOMPARE(left->document()->viewPosition(), recorded);
    // The events still queued change none of it.
    QTest::qWait(100);
    QVERIFY(near(left->visibleSceneRect().topLeft(), leftCorner));
    QCOMPARE(left->document()->viewPosition(), recorded);

    summary = currentView()->summaryView();
    const QModelIndex logger = cardOf(summary, DovDiffChange::Transformers, "Logger");
    QVERIFY(logger.isValid());
    QVERIFY(summary->leftView()->selectionModel()->isSelected(logger));
    QCOMPARE(summary->leftView()->selectionModel()->currentIndex(), logger);
    QCOMPARE(left->selectedObjects().size(), 1);
    QCOMPARE(left->selectedObjects().first()->name(), QString("Logger"));
    QCOMPARE(left->selectedObjects().first()->property(DovObjProps::PropEnabled).toBool(), !byEdit);
    QCOMPARE(right->selectedObjects().size(), 1);
    QCOMPARE(right->selectedObjects().first()->name(), QString("Logger"));

    // The window has the keyboard again: the next Ctrl+E switches the
    // Logger back on, and that re-comparison keeps the view too.
    QTRY_VERIFY2(DovApp::mainWindow()->isActiveWindow(),
                 qPrintable(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                         : QString("no active window")));
    pressOnLeftCanvas();
    QCOMPARE(edited->operationStack->currentIndex(), entries + (byEdit ? 2 : 1));
    QCOMPARE(leftDoc->objectWithID(left->selectedObjects().first()->objectId())->isEnabled(), byEdit);
    QVERIFY(complete.wait(20000));
    QTRY_VERIFY(near(currentView()->workspaceView()->leftCanvas()->visibleSceneRect().topLeft(), leftCorner));
    QCOMPARE(leftDoc->viewPosition(), recorded);
  }

  // The filter by kind and by name hides cards, dims their marks and
  // counts what is shown.
  void filterHidesCards()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    QListWidgetItem* transformers = summary->filterWidget()
                                        ->typeList()
                                        ->listWidget()
                                        ->findItems("Transformers", Qt::MatchExactly)
                                        .first();
    transformers->setCheckState(Qt::Unchecked);
    QCOMPARE(summary->shownCount(), 4);
    DovDiffCanvas* left = currentView()->workspaceView()->leftCanvas();
    QTRY_VERIFY(!left->filteredObjects().isEmpty());
    transformers->setCheckState(Qt::Checked);
    QTest::keyClicks(summary->filterWidget()->nameEdit(), "logger");
    QTRY_COMPARE(summary->shownCount(), 3);
    QCOMPARE(currentView()->workspaceView()->canvasToolBar()->changeCountLabel()->text(),
             QString("3/6\nChanges"));
  }

  // The filter reaches both canvases in view, each with its own side's
  // objects, and showing them again clears both; the synchroniser passes a
  // change to the two current canvases by persistent id.
  void filterReachesBothCanvases()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffWorkspaceView* view = currentView()->workspaceView();
    QTRY_VERIFY(view->leftCanvas() && view->rightCanvas());
    QListWidgetItem* transformers = currentView()
                                        ->summaryView()
                                        ->filterWidget()
                                        ->typeList()
                                        ->listWidget()
                                        ->findItems("Transformers", Qt::MatchExactly)
                                        .first();
    transformers->setCheckState(Qt::Unchecked);
    for (DovDiffCanvas* canvas : {view->leftCanvas(), view->rightCanvas()}) {
      QTRY_VERIFY(!canvas->filteredObjects().isEmpty());
      for (DovObjectID id : canvas->filteredObjects())
        QVERIFY(canvas->document()->objectWithID(id));
    }
    transformers->setCheckState(Qt::Checked);
    QTRY_VERIFY(view->leftCanvas()->filteredObjects().isEmpty());
    QTRY_VERIFY(view->rightCanvas()->filteredObjects().isEmpty());

    DovObject* clipper = nullptr;
    for (DovObject* object : view->rightCanvas()->document()->getAllObjects())
      if (object->name() == "Clipper")
        clipper = object;
    QVERIFY(clipper);
    QVERIFY(view->synchronizer()->isInStep());
    view->synchronizer()->onFilteredObjectsChanged({clipper->persistentID()}, {});
    for (DovDiffCanvas* canvas : {view->leftCanvas(), view->rightCanvas()})
      QCOMPARE(canvas->filteredObjects(),
               QSet<DovObjectID>{canvas->document()->toObjectID(clipper->persistentID())});
    view->synchronizer()->onFilteredObjectsChanged({}, {clipper->persistentID()});
    QVERIFY(view->leftCanvas()->filteredObjects().isEmpty());
    QVERIFY(view->rightCanvas()->filteredObjects().isEmpty());
  }

  // Switching the selection links shows every tab of both sides in turn
  // and leaves both on their main document.
  void selectionSwitchVisitsEveryTab()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffWorkspaceView* view = currentView()->workspaceView();
    QTRY_VERIFY(view->leftCanvas() && view->rightCanvas());
    QVERIFY(view->leftView()->count() > 1);
    view->leftView()->setCurrentIndex(1);
    QTRY_COMPARE(view->rightView()->currentIndex(), 1);
    QSignalSpy leftTabs(view->leftView(), &QTabWidget::currentChanged);
    QSignalSpy rightTabs(view->rightView(), &QTabWidget::currentChanged);
    view->synchronizer()->onSyncSelectionChanged(true, false);
    for (auto [tabs, side] :
         {std::pair{&leftTabs, view->leftView()}, std::pair{&rightTabs, view->rightView()}}) {
      QSet<int> shown;
      for (const QList<QVariant>& change : *tabs)
        shown << change.first().toInt();
      QCOMPARE(shown.size(), side->count());
      QCOMPARE(side->currentIndex(), 0);
    }
    // The links are back: a selection on the left is reported.
    QSignalSpy reported(view->synchronizer(), &DovSuperDocViewSynchronizer::canvasSelectionChanged);
    emit view->leftCanvas()->selectionDone();
    QCOMPARE(reported.size(), 1);
  }

  // Copy to Left of the added transformer and the changed parameter: one
  // history entry, the left side then equals the right for both, undo
  // puts the left side back exactly.
  void copyToLeftIsOneUndoableEntry()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    QVERIFY(!summary->copyToLeftAction()->isEnabled());
    QCOMPARE(summary->copyToLeftAction()->toolTip(),
             QString("Select at least one change to perform \"Copy to Left\"."));
    // Choosing the two cards (the second with Ctrl) ticks them.
    clickCard(summary->leftView(), cardOf(summary, DovDiffChange::Transformers, "Logger_2"));
    clickCard(summary->leftView(), cardOf(summary, DovDiffChange::UserParameters, "SOURCE_DIR"),
              Qt::ControlModifier);
    QCOMPARE(summary->checkedChanges().size(), 2);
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
    // The left navigator shows the copied transformer, no longer as a change.
    DovDiffNavigatorView* navigator = currentView()->workspaceView()->leftNavigator();
    QVERIFY(navigator && navigator->currentView());
    QTRY_VERIFY(navigatorEntry(navigator->currentView()->model(), "Logger_2").isValid());
    QCOMPARE(navigatorEntry(navigator->currentView()->model(), "Logger_2")
                 .data(Qt::BackgroundRole)
                 .value<QBrush>()
                 .style(),
             Qt::NoBrush);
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
    // The card's context menu: its one entry is Copy to Left.
    DovDiffSummaryView* cards = summary->leftView();
    const QModelIndex card = summary->cardOf(loggerIndex);
    cards->scrollTo(card);
    QStringList entries;
    QModelIndex entryIndex;
    QTimer::singleShot(0, [&entries, &entryIndex] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      for (QAction* action : menu->actions()) {
        entries << action->text();
        if (auto* copy = qobject_cast<DovDiffCopyToLeftAction*>(action)) {
          QCOMPARE(copy->objectName(), QString("DiffCopy"));
          entryIndex = copy->diffSummaryModelIndex();
        }
      }
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    const QRect rect = cards->visualRect(card);
    emit cards->customContextMenuRequested(QPoint(rect.left() + 40, rect.center().y()));
    QCOMPARE(entries, QStringList{"Copy to Left"});
    // The entry carries the card's row of the summary model.
    QVERIFY(entryIndex.isValid());
    QCOMPARE(entryIndex.model(), static_cast<const QAbstractItemModel*>(cards->summaryModel()));
    // The tool bar's button is the same action without a card.
    DovDiffCopyToLeftAction* button = summary->copyToLeftAction();
    QCOMPARE(button->text(), QString("Copy\nto Left"));
    QCOMPARE(button->objectName(), QString("DiffCopy"));
    QVERIFY(!button->diffSummaryModelIndex().isValid());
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

  // Copy to Left of the moved connection brings its new end along; the
  // left canvas then draws the connection to that end and no longer the
  // old one.
  void copiedMovedConnectionIsRedrawn()
  {
    DovApp app;
    QVERIFY(startComparison(app, comparefixtures::colleagueBytes()));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    int linkIndex = -1;
    for (int i = 0; i < summary->activePair()->changes.size(); ++i)
      if (summary->activePair()->changes[i].componentType == DovDiffChange::Connections)
        linkIndex = i;
    QVERIFY(linkIndex >= 0);
    DovDiffCanvas* canvas = currentView()->workspaceView()->leftCanvas();
    VERIFY_LOADED(canvas->sceneController());
    QVERIFY(canvas->sceneController()->itemForObject(11));
    DialogScript::push("messagebox", QMessageBox::Yes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    QVERIFY(summary->merge(linkIndex));
    QVERIFY(complete.wait(20000));
    canvas = currentView()->workspaceView()->leftCanvas();
    VERIFY_LOADED(canvas->sceneController());
    DovFeatLink* moved = nullptr;
    for (DovFeatLink* link : canvas->document()->featureLinks())
      if (link->persistentKeyText() == "256-11")
        moved = link;
    QVERIFY(moved);
    QCOMPARE(moved->DovLink::toPort()->parentNode()->name(), QString("Logger_2"));
    QTRY_VERIFY(canvas->sceneController()->itemForObject(moved->id()));
    if (moved->id() != 11)
      QTRY_VERIFY(!canvas->sceneController()->itemForObject(11));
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
    QFile vxt(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "/transformers/MyCustom.vxt");
    QVERIFY(vxt.open(QIODevice::ReadOnly));
    QTest::newRow("custom transformer file against workspace")
        << "a.vxw"
        << "MyCustom.vxt" << vxt.readAll() << "MyCustom.vxt";
    // Two custom transformers of one title: the reader keeps the first, so
    // the second would silently be left out of the comparison.
    QByteArray shared = comparefixtures::sampleBytes();
    const int start = shared.indexOf("    <SUBDOCUMENT TITLE=\"ZoneFilter\"");
    const int end = shared.indexOf("  </SUBDOCUMENTS>");
    QByteArray second = shared.mid(start, end - start);
    second.replace("UID=\"doc-ZoneFilter\"", "UID=\"doc-ZoneFilter2\"");
    shared.insert(end, second);
    QTest::newRow("custom transformers sharing a title")
        << "a.vxw"
        << "shared.vxw" << shared << "'shared.vxw' cannot be compared: SUBDOCUMENT \"ZoneFilter\" skipped";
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
    // A three-way merge of the protected workspace, as a version-control
    // tool starts one, saved into its target.
    const QString base =
        comparefixtures::write(QDir(m_dir.path()), "base.vxw", comparefixtures::sampleBytes());
    const QString target = QDir(m_dir.path()).filePath("merged.vxw");
    QFile::remove(target);
    DialogScript::push("password", answer);
    if (!compared)
      DialogScript::push("messagebox", QMessageBox::Ok);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(left, right, std::nullopt, std::nullopt, base, std::nullopt, target);
    QTRY_VERIFY_WITH_TIMEOUT(!manager()->isComparing(), 20000);
    QCOMPARE(manager()->isCompareActive(), compared);
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    if (compared) {
      QVERIFY(manager()->loader().saveMergedWorkspace());
      QFile merged(target);
      QVERIFY(merged.open(QIODevice::ReadOnly));
      const QByteArray written = merged.readAll();
      QVERIFY(!written.contains("s3cret-pw"));
      // Still protected, by the same sealed password.
      QVERIFY(written.contains(sealed.bytes()));
    } else {
      QVERIFY(!QFile::exists(target));
    }
    // Neither a box nor the log holds the password in clear.
    QStringList seen;
    for (const auto& record : DialogScript::records())
      seen << record.title << record.texts << record.checkBoxText
           << QJsonDocument::fromVariant(record.extra).toJson();
    for (const QVEXLogManager::LogEntry& entry : QVEXLogManager::instance()->entries())
      seen << entry.text;
    QVERIFY(!seen.join('|').contains("s3cret-pw"));
    if (!compared)
      QVERIFY2(boxTexts().join('|').contains("locked.vxw"), qPrintable(boxTexts().join('|')));
    manager()->closeDiff();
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
    QVERIFY(!dialog.swapButton()->icon().isNull());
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

  // A workspace's name typed whole stays what was typed, though a recent
  // template's name begins with it; the template is not offered.
  void typedNameIsNotCompletedFurther()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    const QString auth =
        comparefixtures::write(QDir(m_dir.path()), "auth1.vxw", comparefixtures::sampleBytes());
    const QString b = comparefixtures::write(QDir(m_dir.path()), "b.vxw", comparefixtures::changedBytes());
    QFile::copy(auth, auth + "t");
    DovApp::recentFileManager()->addRecentFile(auth + "t");
    DovApp::recentFileManager()->addRecentFile(auth);
    DovDiffDocSelect dialog(DovApp::mainWindow());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.rightField()->findText(auth + "t"), -1);
    dialog.setDocs(b, QString());
    dialog.rightField()->setFocus();
    QTest::keyClicks(dialog.rightField()->lineEdit(), auth);
    QCOMPARE(dialog.rightField()->currentText(), auth);
    QVERIFY2(dialog.buttons()->button(QDialogButtonBox::Ok)->isEnabled(), qPrintable(dialog.problem()));
  }

  // Every way in asks for the two files and compares them: Tools > Compare
  // Workspaces, the tool bar's button (once the user has put it there) and
  // the start page's button.
  void everyEntryCompares_data()
  {
    QTest::addColumn<QString>("entry");
    QTest::newRow("tools menu") << "menu";
    QTest::newRow("tool bar") << "toolbar";
    QTest::newRow("start page") << "startpage";
  }
  void everyEntryCompares()
  {
    QFETCH(QString, entry);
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
    DovMainWindow* window = DovApp::mainWindow();
    if (entry == "menu") {
      QAction* compare = window->findChild<QAction*>("FileCompare");
      QVERIFY(compare);
      compare->trigger();
    } else if (entry == "toolbar") {
      QVEXToolBarManager* bar = window->toolBarManager();
      QAction* compare = bar->action("FileCompare");
      QVERIFY(compare);
      QVERIFY(!bar->toolBarLayout().contains("FileCompare"));
      bar->setToolBarLayout(bar->toolBarLayout() << "FileCompare");
      auto* button = qobject_cast<QToolButton*>(bar->toolBar()->widgetForAction(compare));
      QVERIFY(button && button->isEnabled());
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      window->tabWidget()->showStartPage(true);
      QPushButton* button = nullptr;
      for (QPushButton* candidate : window->tabWidget()->startPage()->findChildren<QPushButton*>())
        if (candidate->text() == "Compare\nWorkspaces")
          button = candidate;
      QVERIFY(button);
      QTRY_VERIFY(button->isVisible());
      QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY(complete.wait(20000));
    QVERIFY(manager()->isCompareActive());
    QCOMPARE(QFileInfo(manager()->loader().leftPath()).fileName(), QString("a.vxw"));
    QCOMPARE(QFileInfo(manager()->loader().rightPath()).fileName(), QString("b.vxw"));
    QVERIFY(!boxTexts().join('|').contains("not available"));
  }

  // `vexdovel right.vxw -COMPARE left.vxw` with both titles: compare mode at
  // start, the file named by COMPARE editable on the left, the titles on
  // the tab and the headers.
  void commandLineCompares()
  {
    const QString left =
        comparefixtures::write(QDir(m_dir.path()), "mine.vxw", comparefixtures::sampleBytes());
    const QString right =
        comparefixtures::write(QDir(m_dir.path()), "theirs.vxw", comparefixtures::colleagueBytes());
    DovApp app;
    app.commandLineInfo().parse(
        {"vexdovel", right, "-COMPARE", left, "-COMPARE-TITLE1", "Mine", "-COMPARE-TITLE2", "Colleague"});
    QVERIFY(app.init());
    DovApp::mainWindow()->show();
    QTRY_VERIFY_WITH_TIMEOUT(manager()->isCompareActive(), 20000);
    QCOMPARE(manager()->loader().leftPath(), left);
    QCOMPARE(manager()->loader().rightPath(), right);
    QCOMPARE(manager()->loader().leftLabel(), QString("Mine"));
    QCOMPARE(manager()->loader().rightLabel(), QString("Colleague"));
    QVERIFY(!manager()->loader().isPlainTwoWay());
    QVERIFY(!manager()->hasComparison());
    QCOMPARE(manager()->tabWidget()->tabText(0), QString("Mine vs. Colleague"));
    QCOMPARE(DovApp::activeDocument(), manager()->loader().leftSuperDoc());
    QVERIFY(currentView()->summaryView()->totalCount() > 0);
  }

  // The window while comparing: Reset Windows and the recent files are
  // disabled, the save question switches automatic re-comparison off and
  // on again (also when cancelled), and File > New asks before it leaves
  // compare mode.
  void windowWhileComparing()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovMainWindow* window = DovApp::mainWindow();
    DovApp::recentFileManager()->addRecentFile(m_left);
    auto* reset = window->findChild<DovResetWindowsAction*>();
    QVERIFY(reset);
    reset->updateState();
    QVERIFY(!reset->isEnabled());
    QMenu* recent = window->recentMenu();
    emit qobject_cast<QMenu*>(recent->parentWidget())->aboutToShow();
    QVERIFY(!recent->actions().isEmpty());
    for (QAction* entry : recent->actions())
      QVERIFY(!entry->isEnabled());

    // An edit on the left, then the save question as a close asks it.
    DovSuperDoc* left = manager()->loader().leftSuperDoc();
    left->operationStack->setModified(true);
    bool autoDuringQuestion = true;
    platform::seams::DialogAnswer cancel;
    cancel.kind = "messagebox";
    cancel.callback = [&autoDuringQuestion](QObject*) -> QVariant {
      autoDuringQuestion = manager()->isAutoRecompare();
      return QMessageBox::Cancel;
    };
    DialogScript::push(cancel);
    QVERIFY(!DovApp::activeDocumentController()->maybeSave());
    QVERIFY(!autoDuringQuestion);
    QVERIFY(manager()->isAutoRecompare());
    QVERIFY(manager()->isCompareActive());
    left->operationStack->setModified(false);

    QAction* fileNew = window->findChild<QAction*>("FileNew");
    QVERIFY(fileNew);
    DialogScript::push("messagebox", QMessageBox::No);
    fileNew->trigger();
    QVERIFY(manager()->isCompareActive());
    QVERIFY(boxTexts().contains("Exit Compare Mode?"));
    DialogScript::push("messagebox", QMessageBox::Yes);
    fileNew->trigger();
    QTRY_VERIFY(!manager()->isCompareActive());
    QVERIFY(window->mainView()->isDefaultViewShown());
    reset->updateState();
    emit qobject_cast<QMenu*>(recent->parentWidget())->aboutToShow();
    QVERIFY(recent->actions().first()->isEnabled());
  }

  // Copy to Left of the added transformer and the changed user parameter,
  // then undo: the left workspace saved before and after is the same file,
  // byte for byte but for where the canvas looks.
  void undoOfCopyToLeftGivesBackTheSameFile()
  {
    DovApp app;
    QVERIFY(startComparison(app, comparefixtures::colleagueBytes()));
    DovSuperDoc* left = manager()->loader().leftSuperDoc();
    const QString before = QDir(m_dir.path()).filePath("before.vxw");
    const QString after = QDir(m_dir.path()).filePath("after.vxw");
    QVERIFY(left->saveContent(before, 0));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    const int total = summary->totalCount();
    clickCard(summary->leftView(), cardOf(summary, DovDiffChange::Transformers, "Logger_2"));
    clickCard(summary->leftView(), cardOf(summary, DovDiffChange::UserParameters, "SOURCE_DIR"),
              Qt::ControlModifier);
    DialogScript::push("messagebox", QMessageBox::Yes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    summary->copyToLeftAction()->trigger();
    QVERIFY(complete.wait(20000));
    QCOMPARE(left->operationStack->text(left->operationStack->currentIndex() - 1),
             QString("Merged 2 changes"));
    // The readers follow the parameter: the two cards and the readers' go.
    QVERIFY(currentView()->summaryView()->totalCount() < total - 1);
    // Logger_2 is on the left now with the right's values; only its place
    // in the run order differs while its incoming connection still leads to
    // the Logger.
    const QModelIndex copied = cardOf(currentView()->summaryView(), DovDiffChange::Transformers, "Logger_2");
    if (copied.isValid()) {
      const DovDiffSplitSummaryView* merged = currentView()->summaryView();
      const DovDiffChange& change =
          merged->activePair()
              ->changes[changeNamed(currentView()->summaryView(), DovDiffChange::Transformers, "Logger_2")];
      QCOMPARE(change.changeType, int(DovDiffChange::Modified));
      QCOMPARE(change.details, QStringList{"Runtime Order"});
    }
    QVERIFY(!cardOf(currentView()->summaryView(), DovDiffChange::UserParameters, "SOURCE_DIR").isValid());
    left->operationStack->undoLast();
    QVERIFY(complete.wait(20000));
    QCOMPARE(currentView()->summaryView()->totalCount(), total);
    QVERIFY(left->saveContent(after, 0));
    QFile a(before), b(after);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Where the canvas looks is kept in the file too, and the view may have
    // followed the merge; the workspace itself must not differ by a byte.
    const QRegularExpression view(" VIEW_POSITION=\"[^\"]*\"");
    // The save's own time stamp moves on when the two saves straddle a second.
    const QRegularExpression stamp("<PROPERTY NAME=\"LAST_SAVE_DATE\" VALUE=\"[^\"]*\"/>");
    QCOMPARE(QString::fromUtf8(b.readAll()).remove(view).remove(stamp),
             QString::fromUtf8(a.readAll()).remove(view).remove(stamp));
  }
};

QTEST_MAIN(TestCompare)
#include "tst_compare.moc"
