// Compare mode through the running program: Copy to Left built from the
// ticked cards as one compound that undo takes back exactly, the filter
// panel by type and by name, editing the left component from the property
// comparison, and a left workspace restored whole while its navigator
// paints.

#include "comparefixtures.h"
#include "sampleprogram.h"

#include "dovdiffcanvas.h"
#include "dovdifffilteraction.h"
#include "dovdiffmanager.h"
#include "dovdiffmergebuilder.h"
#include "dovdiffnavigatorview.h"
#include "dovdiffsummaryfilterwidget.h"
#include "dovdiffsummaryview.h"
#include "dovdifftoolbar.h"
#include "dovdiffview.h"
#include "dovdiffworkspaceview.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsnapshot.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocscopedoperation.h"
#include "dovworkspacedocumentdatasetitem.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentrootitem.h"
#include "dovworkspacedocumentview.h"
#include "objectdeleteoperation.h"
#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexqueryview.h"
#include "qvexext/qvexselectionwidget.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "ui/xform/view/editparms.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;
using ui::xform::view::EditParamsRequest;

namespace {
DovDiffManager* manager() { return DovApp::mainWindow()->diffManager(); }

DovDiffView* currentView()
{
  return manager()->tabWidget() ? manager()->tabWidget()->currentView() : nullptr;
}

int changeNamed(DovDiffSplitSummaryView* summary, int componentType, const QString& name)
{
  const DovDiffPair* pair = summary->activePair();
  for (int i = 0; pair && i < pair->changes.size(); ++i)
    if (pair->changes[i].componentType == componentType && pair->changes[i].name == name)
      return i;
  return -1;
}

DovObject* objectNamed(DovSuperDoc* superDoc, const QString& name)
{
  for (DovObject* object : superDoc->mainDocument()->getAllObjects())
    if (object->name() == name)
      return object;
  return nullptr;
}

// The left workspace's contents, without where its canvas looks (the
// comparison scrolls the canvases to what it selects).
QByteArray contents(DovSuperDoc* superDoc)
{
  QByteArray bytes = dovSnapshotSuperDoc(superDoc);
  static const QRegularExpression view(" (VIEW_POSITION|ZOOM_SCALE)=\"[^\"]*\"");
  return QString::fromUtf8(bytes).remove(view).toUtf8();
}

// The card of a change, clicked in the left list as a user chooses it.
void tickCard(DovDiffSplitSummaryView* summary, int componentType, const QString& name, bool add)
{
  DovDiffSummaryView* view = summary->leftView();
  const QModelIndex card = summary->cardOf(changeNamed(summary, componentType, name));
  QVERIFY(card.isValid());
  view->scrollTo(card);
  const QRect rect = view->visualRect(card);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, add ? Qt::ControlModifier : Qt::NoModifier,
                    QPoint(rect.left() + 40, rect.center().y()));
}

// The check box of a label in the filter's type list, clicked.
void clickTypeLabel(DovDiffSummaryFilterWidget* filter, const QString& label)
{
  QListWidget* list = filter->typeList()->listWidget();
  const QList<QListWidgetItem*> found = list->findItems(label, Qt::MatchExactly);
  QVERIFY(!found.isEmpty());
  list->scrollToItem(found.first());
  const QRect rect = list->visualItemRect(found.first());
  // The check indicator sits at the row's start.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 10, rect.center().y()));
}

// The entry of a navigator tree whose text starts with `text`, depth first.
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

QList<DovWorkspaceDocumentDatasetItem*> datasetEntries(DovWorkspaceDocumentItem* item)
{
  QList<DovWorkspaceDocumentDatasetItem*> found;
  for (int i = 0; i < item->builtChildCount(); ++i) {
    DovWorkspaceDocumentItem* child = item->child(i);
    if (auto* dataset = dynamic_cast<DovWorkspaceDocumentDatasetItem*>(child))
      found << dataset;
    found << datasetEntries(child);
  }
  return found;
}

// Every entry's text, colours and font asked, as a paint of the tree does.
void readWholeTree(QAbstractItemModel* model, const QModelIndex& parent = {})
{
  for (int row = 0; row < model->rowCount(parent); ++row) {
    const QModelIndex index = model->index(row, 0, parent);
    for (int role : {int(Qt::DisplayRole), int(Qt::BackgroundRole), int(Qt::ForegroundRole),
                     int(Qt::FontRole), int(Qt::ToolTipRole), int(Qt::DecorationRole)})
      index.data(role);
    readWholeTree(model, index);
  }
}
} // namespace

class TestCompareMerge : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  bool startComparison(DovApp& app, const QByteArray& leftBytes = comparefixtures::sampleBytes(),
                       const QByteArray& rightBytes = comparefixtures::changedBytes())
  {
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return false;
    const QString left = comparefixtures::write(QDir(m_dir.path()), "left.vxw", leftBytes);
    const QString right = comparefixtures::write(QDir(m_dir.path()), "right.vxw", rightBytes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(left, right);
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

  // The added transformer and the changed parameter, ticked and copied: one
  // compound under "Merged 2 changes"; the copy is the right side's
  // transformer, in its place and under its identity; undo gives the left
  // workspace back byte for byte and redo the merge.
  void copyToLeftOfTickedCardsUndoesExactly()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    tickCard(summary, DovDiffChange::Transformers, "Logger_2", false);
    tickCard(summary, DovDiffChange::UserParameters, "SOURCE_DIR", true);
    DovSuperDoc* left = manager()->loader().leftSuperDoc();
    DovSuperDoc* right = manager()->loader().rightSuperDoc();
    const QByteArray before = contents(left);
    const int entries = left->operationStack->currentIndex();

    DialogScript::push("messagebox", QMessageBox::Yes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    summary->copyToLeftAction()->trigger();
    QVERIFY(complete.wait(20000));
    QCOMPARE(left->operationStack->currentIndex(), entries + 1);
    QCOMPARE(left->operationStack->text(entries), QString("Merged 2 changes"));
    auto* copy = dynamic_cast<DovNode*>(objectNamed(left, "Logger_2"));
    auto* original = dynamic_cast<DovNode*>(objectNamed(right, "Logger_2"));
    QVERIFY(copy && original);
    QCOMPARE(copy->persistentID(), original->persistentID());
    QCOMPARE(copy->position(), original->position());
    QCOMPARE(left->mainDocument()->globalParameterMgr()->parameterValue("SOURCE_DIR", 0), QString("data2"));
    // Its connection to the Logger came along: neither card is left.
    QCOMPARE(currentView()->summaryView()->totalCount(), 1);
    // Nor is the parameter marked in the left navigator any more.
    DovDiffNavigatorView* navigator = currentView()->workspaceView()->leftNavigator();
    QVERIFY(navigator && navigator->currentView());
    QTRY_VERIFY(navigatorEntry(navigator->currentView()->model(), "[SOURCE_DIR]").isValid());
    QCOMPARE(navigatorEntry(navigator->currentView()->model(), "[SOURCE_DIR]")
                 .data(Qt::BackgroundRole)
                 .value<QBrush>()
                 .style(),
             Qt::NoBrush);
    const QByteArray merged = contents(left);

    left->operationStack->undoLast();
    QVERIFY(contents(left) == before);
    QTRY_COMPARE(currentView()->summaryView()->totalCount(), 6);
    left->operationStack->redoLast();
    QVERIFY(contents(left) == merged);
    QTRY_COMPARE(currentView()->summaryView()->totalCount(), 1);
  }

  // A connection the left lacks between nodes it has, copied: the left's
  // connection then carries all the right's does (breakpoint, style, route,
  // attribute connection), the re-comparison finds nothing, undo gives the
  // left back exactly and redo the same connection under the same ids.
  void copiedConnectionKeepsWhatItCarries()
  {
    DovApp app;
    QVERIFY(
        startComparison(app, comparefixtures::candidateAttributeBytes(), comparefixtures::connectionBytes()));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    // The other connections only run in another order with it.
    const int added = changeNamed(summary, DovDiffChange::Connections, "roads → Clipper");
    QVERIFY(added >= 0);
    const DovDiffChange change = summary->activePair()->changes.value(added);
    QCOMPARE(change.changeType, int(DovDiffChange::Added));
    tickCard(summary, DovDiffChange::Connections, change.name, false);
    DovSuperDoc* left = manager()->loader().leftSuperDoc();
    DovSuperDoc* right = manager()->loader().rightSuperDoc();
    const QByteArray before = contents(left);

    DialogScript::push("messagebox", QMessageBox::Yes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    summary->copyToLeftAction()->trigger();
    QVERIFY(complete.wait(20000));
    auto linkOf = [](DovSuperDoc* superDoc) -> DovFeatLink* {
      for (DovFeatLink* link : superDoc->mainDocument()->featureLinks())
        if (link->persistentKeyText() == "256-30")
          return link;
      return nullptr;
    };
    DovFeatLink* copy = linkOf(left);
    DovFeatLink* original = linkOf(right);
    QVERIFY(copy && original);
    QCOMPARE(copy->text(), original->text());
    QCOMPARE(copy->linkStyleName(), QString("Dashed red"));
    QCOMPARE(copy->colour(), original->colour());
    QCOMPARE(copy->penWidth(), 3);
    QCOMPARE(copy->penStyle(), 2);
    QCOMPARE(copy->points(), (QList<QPointF>{{400, 80}, {900, 80}}));
    QVERIFY(copy->hasBreakpoint());
    QCOMPARE(copy->breakpoint()->orderedValues(), original->breakpoint()->orderedValues());
    QCOMPARE(copy->breakpoint()->parmValue(Breakpoint::kParmBreakpointCondition), QString("TEST"));
    QVERIFY(!copy->breakpoint()->isEnabled());
    QCOMPARE(original->attributeConnections(), (QSet<std::pair<QString, QString>>{{"NAME", "NAME"}}));
    QCOMPARE(copy->attributeConnections(), original->attributeConnections());
    QCOMPARE(copy->attributeLinks().size(), 1);
    QCOMPARE((*copy->attributeLinks().cbegin())->persistentKeyText(), QString("512-31"));
    // The left now equals the right for it: no card is left.
    QCOMPARE(currentView()->summaryView()->totalCount(), 0);
    const QByteArray merged = contents(left);
    const DovObjectID linkId = copy->id();
    const DovObjectID breakpointId = copy->breakpoint()->id();

    left->operationStack->undoLast();
    QVERIFY(!linkOf(left));
    QVERIFY(contents(left) == before);
    QTRY_COMPARE(currentView()->summaryView()->totalCount(), 4);
    left->operationStack->redoLast();
    QVERIFY(contents(left) == merged);
    copy = linkOf(left);
    QVERIFY(copy && copy->hasBreakpoint());
    QCOMPARE(copy->id(), linkId);
    QCOMPARE(copy->breakpoint()->id(), breakpointId);
    QTRY_COMPARE(currentView()->summaryView()->totalCount(), 0);
  }

  // What each kind of card becomes in the compound, before anything runs.
  void mergeBuildsTheCompoundOfTheCards()
  {
    DovApp app;
    // The left side holds the second Logger, the right side does not.
    QVERIFY(startComparison(app, comparefixtures::changedBytes(), comparefixtures::sampleBytes()));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    const DovDiffSplitSummaryView::SummaryViews entry = summary->activeSummaryViews();
    const DovDiffPair* pair = summary->activePair();
    auto itemOf = [&](int componentType, const QString& name) {
      return const_cast<DovDiffSummaryItem*>(
          entry.itemOfChange.value(changeNamed(summary, componentType, name)));
    };
    DovDiffSummaryItem* leftOnly = itemOf(DovDiffChange::Transformers, "Logger_2");
    QVERIFY(leftOnly);
    QCOMPARE(int(leftOnly->changeType()), int(DovDiffSummaryItem::Deleted));
    DovSuperDoc* left = manager()->loader().leftSuperDoc();
    const QByteArray before = contents(left);
    {
      // A left-only transformer: one deletion, and nothing changes before
      // it is executed.
      DovDiffMergeBuilder builder;
      builder.mergeItems({leftOnly}, pair->left, pair->right);
      QCOMPARE(builder.count(), 1);
      QVERIFY(builder.operation());
      QCOMPARE(builder.operation()->operationCount(), 1);
      QVERIFY(dynamic_cast<const ObjectDeleteOperation*>(builder.operation()->operations().front()));
      QVERIFY(contents(left) == before);
    }
    // Destroyed unexecuted: nothing was recorded or changed.
    QVERIFY(contents(left) == before);
    {
      // Only group rows ticked: nothing is merged.
      DovDiffMergeBuilder builder;
      DovDiffSummaryModel* model = entry.model;
      for (int row = 0; row < model->rowCount(); ++row)
        model->setData(model->index(row, 0), QVariant::fromValue(Qt::Checked), Qt::CheckStateRole);
      builder.mergeCheckedItems(model, pair->left, pair->right);
      QCOMPARE(builder.count(), 0);
      QVERIFY(!builder.execute());
    }
    // The deletion carried out through the card, as one entry.
    DialogScript::push("messagebox", QMessageBox::Yes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    QVERIFY(summary->merge(changeNamed(summary, DovDiffChange::Transformers, "Logger_2")));
    QVERIFY(complete.wait(20000));
    QVERIFY(!objectNamed(left, "Logger_2"));
    QCOMPARE(left->operationStack->text(left->operationStack->currentIndex() - 1),
             QString("Merged 1 changes"));
    left->operationStack->undoLast();
    QVERIFY(contents(left) == before);
  }

  // A merge whose paste does not load leaves nothing half done: the
  // deletion of the left-only transformer, the parameter and the in-place
  // edit it ran before the paste are taken back, the history gets no entry,
  // and the user is told why. The same merge then goes through.
  void failedPasteLeavesTheLeftSideWhole()
  {
    DovApp app;
    // The left side holds a transformer the right one lacks.
    QByteArray leftBytes = comparefixtures::sampleBytes();
    leftBytes.replace("NEXT_ID=\"21\"", "NEXT_ID=\"41\"");
    const QByteArray leftOnly = "      <TRANSFORMER ID=\"40\" UID=\"64-40\" TYPE=\"Logger\" VERSION=\"1\" "
                                "NAME=\"Logger_9\" POSITION=\"2600 -600\" SIZE=\"-1 -1\" ENABLED=\"true\" "
                                "COLLAPSED=\"false\" PARMS_EDITED=\"false\" LAST_PARM_EDIT=\"24000\" "
                                "EXECUTION_IDX=\"0\" NEXT_CHILD=\"3\">\n"
                                "        <XFORM_PARM PARM_NAME=\"XFORMER_NAME\" PARM_VALUE=\"Logger_9\"/>\n"
                                "        <PORT ID=\"40.1\" DIR=\"in\" NAME=\"Input\"/>\n"
                                "        <PORT ID=\"40.2\" DIR=\"out\" NAME=\"Logged\"/>\n"
                                "      </TRANSFORMER>\n"
                                "    </TRANSFORMERS>";
    const int end = leftBytes.indexOf("    </TRANSFORMERS>");
    QVERIFY(end > 0);
    leftBytes.replace(end, int(qstrlen("    </TRANSFORMERS>")), leftOnly);
    QVERIFY(startComparison(app, leftBytes));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    const int changes = summary->totalCount();
    QVERIFY(changeNamed(summary, DovDiffChange::Transformers, "Logger_9") >= 0);
    DovSuperDoc* left = manager()->loader().leftSuperDoc();
    const QByteArray before = contents(left);
    const int entries = left->operationStack->currentIndex();
    auto tickAll = [summary] {
      tickCard(summary, DovDiffChange::Transformers, "Logger_9", false);
      tickCard(summary, DovDiffChange::Transformers, "Logger_2", true);
      tickCard(summary, DovDiffChange::Transformers, "Logger", true);
      tickCard(summary, DovDiffChange::UserParameters, "SOURCE_DIR", true);
    };
    tickAll();
    QCOMPARE(summary->checkedChanges().size(), 4);

    DovModelTestHooks::failNextClipLoad();
    DialogScript::push("messagebox", QMessageBox::Yes);
    DialogScript::push("messagebox", QMessageBox::Ok);
    summary->copyToLeftAction()->trigger();
    const QList<platform::seams::DialogRecord> records = DialogScript::records();
    QVERIFY(!records.isEmpty());
    QCOMPARE(records.last().texts.value(0),
             QString("The chosen changes could not be copied to the left side. The left workspace is "
                     "unchanged."));
    QCOMPARE(records.last().texts.value(1), QString("Loading the clip failed"));
    QVERIFY(contents(left) == before);
    QVERIFY(objectNamed(left, "Logger_9"));
    QVERIFY(!objectNamed(left, "Logger_2"));
    QCOMPARE(left->operationStack->currentIndex(), entries);
    QVERIFY(!left->operationStack->canRedo());
    QVERIFY(manager()->isCompareActive());
    QCOMPARE(currentView()->summaryView()->totalCount(), changes);

    // Nothing in the way the next time.
    summary = currentView()->summaryView();
    if (summary->checkedChanges().size() != 4)
      tickAll();
    DialogScript::push("messagebox", QMessageBox::Yes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    summary->copyToLeftAction()->trigger();
    QVERIFY(complete.wait(20000));
    QCOMPARE(left->operationStack->currentIndex(), entries + 1);
    QCOMPARE(left->operationStack->text(entries), QString("Merged 4 changes"));
    QVERIFY(!objectNamed(left, "Logger_9"));
    QVERIFY(objectNamed(left, "Logger_2"));
    left->operationStack->undoLast();
    QVERIFY(contents(left) == before);
  }

  // A changed user parameter that needs one the left side lacks: the queue
  // holds it as modified and the missing one as added, not the one the
  // left side has.
  void parameterQueueBringsMissingDependencies()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovSuperDoc* left = manager()->loader().leftSuperDoc();
    DovSuperDoc* right = manager()->loader().rightSuperDoc();
    GlobalParameterMgr* rightParameters = right->mainDocument()->globalParameterMgr();
    GlobalParameterMgr* leftParameters = left->mainDocument()->globalParameterMgr();
    for (GlobalParameterMgr* manager : {leftParameters, rightParameters}) {
      QList<GlobalParameterRecord> records = manager->records();
      GlobalParameterRecord shared;
      shared.name = "ROOT";
      shared.value = "/srv";
      records << shared;
      if (manager == rightParameters) {
        GlobalParameterRecord extra;
        extra.name = "EXTRA";
        extra.value = "x";
        records << extra;
        for (GlobalParameterRecord& record : records)
          if (record.name == "SOURCE_DIR")
            record.value = "$(ROOT)/$(EXTRA)";
      }
      manager->setRecords(records);
    }
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    const DovDiffSplitSummaryView::SummaryViews entry = summary->activeSummaryViews();
    auto* item = const_cast<DovDiffSummaryItem*>(
        entry.itemOfChange.value(changeNamed(summary, DovDiffChange::UserParameters, "SOURCE_DIR")));
    QVERIFY(item);
    QCOMPARE(parameterDependencies("SOURCE_DIR", right->mainDocument(), left->mainDocument()),
             QSet<QString>({"SOURCE_DIR", "EXTRA"}));
    QVERIFY(queueParametersToMerge({item}, right->mainDocument(), left->mainDocument()));
    const QHash<QString, int> queued = rightParameters->parametersToMerge();
    QCOMPARE(queued, (QHash<QString, int>{{"SOURCE_DIR", 3}, {"EXTRA", 1}}));
    // Cards that are no parameters queue nothing, and the queue starts empty.
    auto* transformer = const_cast<DovDiffSummaryItem*>(
        entry.itemOfChange.value(changeNamed(summary, DovDiffChange::Transformers, "Logger")));
    QVERIFY(!queueParametersToMerge({transformer}, right->mainDocument(), left->mainDocument()));
    QVERIFY(rightParameters->parametersToMergeEmpty());
  }

  // The labels, what each stands for by document kind, the count and the
  // delayed name, on the panel alone.
  void filterWidgetLabelsAndTypes_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("readers and writers") << 1 << "Readers / Writers" << QList<int>{7, 8};
    QTest::newRow("feature types") << 1 << "Feature Types" << QList<int>{9, 10};
    QTest::newRow("inputs and outputs") << 2 << "Inputs / Outputs" << QList<int>{4, 5};
    QTest::newRow("workspace parameters of a workspace") << 1 << "Workspace Parameters" << QList<int>{11};
    QTest::newRow("workspace parameters of a custom transformer")
        << 2 << "Workspace Parameters" << QList<int>{};
    QTest::newRow("custom transformer parameters of a workspace")
        << 1 << "Custom Transformer Parameters" << QList<int>{};
    QTest::newRow("custom transformer parameters, kind not set")
        << 0 << "Custom Transformer Parameters" << QList<int>{11};
    QTest::newRow("connection paths") << 2 << "Connection Paths" << QList<int>{6};
  }
  void filterWidgetLabelsAndTypes()
  {
    QFETCH(int, kind);
    QFETCH(QString, label);
    QFETCH(QList<int>, types);
    DovDiffSummaryFilterWidget filter;
    filter.setDocumentKind(kind);
    QListWidget* list = filter.typeList()->listWidget();
    // Only the one label left ticked, hidden or not.
    for (int i = 0; i < list->count(); ++i)
      list->item(i)->setCheckState(list->item(i)->text() == label ? Qt::Checked : Qt::Unchecked);
    QList<int> selected;
    for (DovDiffSummaryItem::ComponentType type : filter.selectedComponentTypes())
      selected << int(type);
    // A hidden label stands for nothing; hidden labels are not asked for.
    const bool hidden = list->findItems(label, Qt::MatchExactly).first()->isHidden();
    QCOMPARE(selected, hidden ? QList<int>{} : types);
  }

  void filterWidgetCountsAndDelaysTheName()
  {
    DovDiffSummaryFilterWidget filter;
    QCOMPARE(filter.numSelectedFilters(), 11);
    QCOMPARE(int(filter.selectedComponentTypes().size()), 12);
    QSignalSpy names(&filter, &DovDiffSummaryFilterWidget::componentNameFilterChanged);
    QSignalSpy counts(&filter, &DovDiffSummaryFilterWidget::numSelectedFiltersChanged);
    filter.show();
    QTest::keyClicks(filter.nameEdit(), "log");
    QCOMPARE(filter.componentNameFilter(), QString("log"));
    QVERIFY(names.isEmpty());
    QTRY_COMPARE(names.size(), 1);
    QCOMPARE(names.first().first().toString(), QString("log"));
    QCOMPARE(counts.size(), 1);
    QCOMPARE(counts.first().first().toInt(), 10);
    filter.nameEdit()->clear();
    QTRY_COMPARE(counts.size(), 2);
    QCOMPARE(counts.last().first().toInt(), 11);

    // Kind 2 and then kind 1: exactly the eight labels of a workspace shown.
    filter.setDocumentKind(2);
    filter.setDocumentKind(1);
    QListWidget* list = filter.typeList()->listWidget();
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
      if (!list->item(i)->isHidden())
        shown << list->item(i)->text();
    QCOMPARE(shown, DovDiffSummaryFilterWidget::componentTypeLabels(1));
    // Nothing ticked: no types, and hidden labels still count.
    for (int i = 0; i < list->count(); ++i)
      list->item(i)->setCheckState(Qt::Unchecked);
    QVERIFY(filter.selectedComponentTypes().empty());
    QCOMPARE(filter.numSelectedFilters(), 1);
  }

  // The filter dialog as a user works it: the transformer label cleared
  // hides those cards and dims their marks; a name keeps the cards that
  // match; the counter follows.
  void filterDialogHidesCards()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffWorkspaceView* workspace = currentView()->workspaceView();
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    workspace->filterAction()->trigger();
    DovDiffSummaryFilterWidget* filter = summary->filterWidget();
    QTRY_VERIFY(filter->isVisible());
    // A workspace pair: no input or output label.
    QVERIFY(filter->typeList()
                ->listWidget()
                ->findItems("Inputs / Outputs", Qt::MatchExactly)
                .first()
                ->isHidden());
    QSignalSpy count(summary, &DovDiffSplitSummaryView::numSelectedFiltersChanged);
    clickTypeLabel(filter, "Transformers");
    QCOMPARE(count.size(), 1);
    QCOMPARE(count.first().first().toInt(), 10);
    QCOMPARE(summary->shownCount(), 4);
    QTRY_VERIFY(!workspace->leftCanvas()->filteredObjects().isEmpty());
    clickTypeLabel(filter, "Transformers");
    QTest::keyClicks(filter->nameEdit(), "logger");
    QTRY_COMPARE(summary->shownCount(), 3);
    QCOMPARE(workspace->canvasToolBar()->changeCountLabel()->text(), QString("3/6\nChanges"));
  }

  // Edit in the property comparison of the changed Logger: the Logger's own
  // parameter editor on the left side; what is set there becomes one entry,
  // the comparison runs again and its property comparison opens again.
  void editFromPropertyComparisonOpensTheLeftEditor()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffSplitSummaryView* summary = currentView()->summaryView();
    DovSuperDoc* left = manager()->loader().leftSuperDoc();
    const int entries = left->operationStack->currentIndex();
    DialogAnswer comparison;
    comparison.kind = "dialog";
    comparison.callback = [](QObject* dialog) -> QVariant {
      auto* edit = dialog->findChild<QPushButton*>("LeftEditProps");
      if (!edit)
        return QDialog::Rejected;
      edit->click();
      return QDialog::Accepted;
    };
    DialogScript::push(comparison);
    DovTransformerNode* editedNode = nullptr;
    DialogAnswer editor;
    editor.kind = "editparms";
    editor.callback = [&editedNode](QObject* dialog) -> QVariant {
      auto* request = qobject_cast<EditParamsRequest*>(dialog);
      if (!request)
        return 1;
      request->input->current->setParameterValue("LOG_PREFIX", "outside");
      return 0;
    };
    DialogScript::push(editor);
    // Compared again, the property comparison of the same Logger opens by
    // itself and shows the value set on the left.
    QString reopenedTitle;
    QStringList values;
    DialogAnswer reopened;
    reopened.kind = "dialog";
    reopened.callback = [&](QObject* dialog) -> QVariant {
      reopenedTitle = qobject_cast<QWidget*>(dialog)->windowTitle();
      for (QVEXQueryView* form : dialog->findChildren<QVEXQueryView*>())
        if (QVEXParameter* prefix = form->parameterNamed("LOG_PREFIX"))
          values << prefix->value();
      return QDialog::Rejected;
    };
    DialogScript::push(reopened);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    summary->showPropertyView(changeNamed(summary, DovDiffChange::Transformers, "Logger"));
    QVERIFY(complete.wait(20000));
    QTRY_COMPARE(reopenedTitle, QString("'Logger' Properties Comparison"));
    QVERIFY2(values.contains("outside"), qPrintable(values.join('|')));
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    Q_UNUSED(editedNode);
    auto* logger = dynamic_cast<DovTransformerNode*>(objectNamed(left, "Logger"));
    QVERIFY(logger);
    QCOMPARE(logger->parameterValue("LOG_PREFIX", 0), QString("outside"));
    QCOMPARE(left->operationStack->currentIndex(), entries + 1);
    // The Logger no longer differs.
    QCOMPARE(currentView()->summaryView()->totalCount(), 5);
  }

  // An undo that restores the left workspace whole makes its datasets anew;
  // the navigator shown beside the canvas builds its tree again at once, so
  // that nothing it paints before the re-comparison reads the old ones.
  void restoredWorkspaceRebuildsTheNavigatorAtOnce()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffWorkspaceView* workspace = currentView()->workspaceView();
    QTRY_VERIFY(workspace->leftNavigator() && workspace->leftNavigator()->currentView());
    DovDiffNavigatorView* navigator = workspace->leftNavigator();
    DovWorkspaceDocumentView* tree = navigator->currentView();
    tree->expandAll();
    readWholeTree(tree->model());
    tree->grab();
    DovSuperDoc* left = manager()->loader().leftSuperDoc();
    DovMainDoc* main = left->mainDocument();
    QVERIFY(!datasetEntries(tree->documentModel()->rootItem()).isEmpty());
    {
      // A change made as a bracket: its undo restores the documents whole.
      DovSuperDocScopedOperation bracket(left, main, "Rename Dataset Title");
      main->datasetMgr("CSV_1")->datasetName = "zones2";
    }
    QTRY_VERIFY(!manager()->isComparing());
    tree = navigator->currentView();
    tree->expandAll();
    readWholeTree(tree->model());
    const DovWorkspaceDocumentRootItem* rootBefore = tree->documentModel()->rootItem();

    left->operationStack->undoLast();
    // No event loop yet: the tree was made anew from the restored document.
    QVERIFY(tree->documentModel()->rootItem() != rootBefore);
    tree->expandAll();
    readWholeTree(tree->model());
    for (DovWorkspaceDocumentDatasetItem* entry : datasetEntries(tree->documentModel()->rootItem()))
      QCOMPARE(entry->dataset(), main->datasetMgr(entry->datasetKeyword()));
    tree->grab();
    QTRY_VERIFY(!manager()->isComparing());
    QCOMPARE(main->datasetMgr("CSV_1")->datasetName, QString("zones"));
    navigator->currentView()->grab();
  }
};

QTEST_MAIN(TestCompareMerge)
#include "tst_compare_merge.moc"
