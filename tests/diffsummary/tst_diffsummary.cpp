// The change summary of a comparison: the summary tree and its model, the
// cards with their filters and counts, the card delegate driven by mouse,
// and the property comparison dialog with the differences marked.

#include "diffmarks.h"
#include "dovdiffhighlight.h"
#include "dovdiffpropertiesdialog.h"
#include "dovdiffstatusrows.h"
#include "dovdiffsummarycarddelegate.h"
#include "dovdiffsummarymodel.h"
#include "sampleprogram.h"

#include "dovfeaturetype.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "featuretypeproperties.h"
#include "generaltabdestination.h"
#include "qvexlinkdetails.h"
#include "qvexlinkeditorview.h"
#include "userattributestab.h"

#include "qvexext/qvexcodeeditor.h"
#include "qvexext/qvexconditionalmap.h"
#include "qvexext/qvexdocumentpropertieswidget.h"
#include "qvexext/qvexlabel.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterdefinitioneditor.h"
#include "qvexext/qvexparameterdelegate.h"
#include "qvexext/qvexparameterguilinetable.h"
#include "qvexext/qvexpushbutton.h"
#include "qvexext/qvexqueryview.h"
#include "qvexext/qvexrangetable.h"
#include "qvexext/qvextablewidget.h"
#include "seams/catalogue.h"
#include "seams/seamstest.h"
#include "ui/param/def/form.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/wksp/diff/definitiondifferences.h"
#include "ui/wksp/diff/userparameters.h"
#include "ui/wksp/diff/workspace.h"
#include "vexuicore/dovsettingsmgr.h"

#include <tmk/exceptions.h>

#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include <tuple>

namespace {

using Types = std::vector<DovDiffSummaryItem::ComponentType>;

// A reader, a manager, three transformers and a writer. The after side has
// C_Logger's prefix changed, Renamer deleted and D_Logger added.
std::unique_ptr<DovSuperDoc> smallWorkspace(bool afterSide)
{
  DovModelBuilder b;
  const DovObjectID roads = b.reader(QStringLiteral("CSV"), QStringLiteral("roads"),
                                     {{"ID", "vex_int32"}, {"NAME", "vex_char(80)"}});
  const DovObjectID manager =
      b.transformer(QStringLiteral("AttributeManager"), QStringLiteral("Manager"), QPointF(300, 0));
  b.transformer(QStringLiteral("Logger"), QStringLiteral("B_Logger"), QPointF(600, 0),
                {{"LOG_PREFIX", "first"}});
  b.transformer(QStringLiteral("Logger"), QStringLiteral("C_Logger"), QPointF(600, 100),
                {{"LOG_PREFIX", afterSide ? "changed" : "second"}});
  if (afterSide)
    b.transformer(QStringLiteral("Logger"), QStringLiteral("D_Logger"), QPointF(600, 300),
                  {{"LOG_PREFIX", "new"}});
  else
    b.transformer(QStringLiteral("Renamer"), QStringLiteral("Renamer"), QPointF(600, 200),
                  {{"NEW_NAME", "x"}});
  const DovObjectID out =
      b.writer(QStringLiteral("CSV"), QStringLiteral("out"), {{"ID", "vex_int32"}, {"NAME", "vex_char(80)"}});
  b.link(roads, QStringLiteral("out:roads"), manager, QStringLiteral("in:Input"));
  b.link(manager, QStringLiteral("out:Output"), out, QStringLiteral("in:out"));
  auto doc = b.build();
  // The one-sided transformers get keys of their own: the builder numbers
  // its keys, which would pair them with each other.
  for (DovTransformerNode* node : doc->mainDocument()->transformerNodes())
    if (node->name() == QLatin1String("Renamer") || node->name() == QLatin1String("D_Logger"))
      node->setPersistentKey(QStringLiteral("only-") + node->name());
  return doc;
}

void generateDiffForms(DovSuperDoc& superDoc)
{
  for (DovDoc* doc : superDoc.documents())
    doc->generateDiffForm();
}

// Two compared workspaces with their summary, card model and proxy, as
// the comparison screens build them.
struct Summary
{
  std::unique_ptr<DovSuperDoc> before;
  std::unique_ptr<DovSuperDoc> after;
  std::unique_ptr<ui::wksp::diff::Workspace> result;
  std::unique_ptr<DovDiffSummaryModel> model;
  std::unique_ptr<DovDiffSummaryCardModel> cards;
  std::unique_ptr<DovDiffSummaryCardProxyModel> proxy;
  DovDiffSummaryCombinedRootItem::ViewSourceCallback viewSource = [](DovFeatLink*) { return nullptr; };

  void build(std::unique_ptr<DovSuperDoc> b, std::unique_ptr<DovSuperDoc> a)
  {
    before = std::move(b);
    after = std::move(a);
    generateDiffForms(*before);
    generateDiffForms(*after);
    result = std::make_unique<ui::wksp::diff::Workspace>(*before, *after);
    model = std::make_unique<DovDiffSummaryModel>(&*result->mainDocument(), viewSource);
    cards = std::make_unique<DovDiffSummaryCardModel>(model.get());
    proxy = std::make_unique<DovDiffSummaryCardProxyModel>(cards.get());
    proxy->setSourceModel(cards.get());
    proxy->sort(0, Qt::AscendingOrder);
  }
};

Types allTypes()
{
  Types types;
  for (int t = 1; t <= 13; ++t)
    types.push_back(DovDiffSummaryItem::ComponentType(t));
  return types;
}

QModelIndex groupOf(const QAbstractItemModel& model, int componentType)
{
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex group = model.index(row, 0);
    if (group.data(DovDiffSummaryItem::ComponentTypeRole).toInt() == componentType)
      return group;
  }
  return {};
}

QStringList cardTexts(const QAbstractItemModel& model, const QModelIndex& group)
{
  QStringList texts;
  for (int row = 0; row < model.rowCount(group); ++row)
    texts << model.index(row, 0, group).data().toString();
  return texts;
}

QModelIndex cardNamed(const QAbstractItemModel& model, const QString& name)
{
  for (int g = 0; g < model.rowCount(); ++g) {
    const QModelIndex group = model.index(g, 0);
    for (int row = 0; row < model.rowCount(group); ++row)
      if (model.index(row, 0, group).data().toString() == name)
        return model.index(row, 0, group);
  }
  return {};
}

// A small stand-in for the summary view of the comparison screens: a tree
// of cards over the proxy with the delegate, expanded.
struct CardView
{
  QTreeView view;
  DovDiffSummaryCardDelegate* delegate = nullptr;

  explicit CardView(QAbstractItemModel* model, int emptyChangeType = 0)
  {
    view.setHeaderHidden(true);
    view.setRootIsDecorated(false);
    view.setIndentation(0);
    view.setAttribute(Qt::WA_Hover);
    delegate = new DovDiffSummaryCardDelegate(emptyChangeType, &view);
    view.setItemDelegate(delegate);
    view.setModel(model);
    QObject::connect(delegate, &DovDiffSummaryCardDelegate::toggleExpandState, &view,
                     [this](const QModelIndex& index) { view.setExpanded(index, !view.isExpanded(index)); });
    view.resize(420, 600);
    view.show();
    view.expandAll();
  }
};

void click(QTreeView& view, const QPoint& position)
{
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, position);
}

// With VEX_DIFFSUMMARY_SHOTS set, the pictures of the cards and the
// dialog go to that folder for a look.
void keepShot(QWidget* widget, const QString& name)
{
  const QString folder = qEnvironmentVariable("VEX_DIFFSUMMARY_SHOTS");
  if (!folder.isEmpty())
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The pixels of exactly that colour in a rectangle of a picture.
int pixelsOf(const QImage& picture, const QRect& rect, const QColor& colour)
{
  int count = 0;
  const QRect inside = rect.intersected(picture.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (picture.pixelColor(x, y).rgb() == colour.rgb())
        ++count;
  return count;
}

QColor styledValueOf(QWidget* view, const QString& name)
{
  auto* query = view ? view->findChild<QVEXQueryView*>() : nullptr;
  QVEXParameter* parameter = query ? query->parameterNamed(name) : nullptr;
  return parameter ? parameter->styledValue() : QColor();
}

// A shown form of one parameter (named by its GUI line) with its value.
std::unique_ptr<QVEXQueryView> viewOf(const QString& line, const QString& value)
{
  auto* form = new ui::param::model::Form(QStringList{line});
  const QString name = form->parameterNames().value(0);
  if (auto* p = form->parameterByName(name))
    p->setValue(value);
  auto view = std::make_unique<QVEXQueryView>(form);
  view->resize(560, 260);
  view->show();
  return view;
}

// The model a comparison marks for a parameter: a GUI-line table's, a
// conditional map's or a range table's.
QAbstractItemModel* markedModel(QVEXQueryView* view, const QString& name)
{
  for (const auto& [widget, style] : view->customParametersNamed(name)) {
    if (auto* map = qobject_cast<QVEXConditionalMap*>(widget))
      return map->tableModel();
    if (auto* ranges = qobject_cast<QVEXRangeTable*>(widget))
      return ranges->model();
  }
  auto* table = qobject_cast<QVEXParameterGuiLineTable*>(view->parameterNamed(name));
  return table ? table->model() : nullptr;
}

// Typing into a cell as a user does: the first key opens the cell's
// editor, the rest goes into it, Return closes it.
void typeIntoCell(QAbstractItemView* cells, int row, int column, const QString& text)
{
  const QModelIndex at = cells->model()->index(row, column);
  cells->setCurrentIndex(at);
  QTest::keyClicks(cells, text.left(1));
  QWidget* editor = cells->indexWidget(at);
  QVERIFY(editor);
  QTest::keyClicks(editor, text.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents(); // the delegate commits queued
}

} // namespace

class TestDiffSummary : public QObject
{
  Q_OBJECT

  Summary m_summary;

  void buildSmall() { m_summary.build(smallWorkspace(false), smallWorkspace(true)); }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovModelTestHooks::setDeterministicKeys(true);
    platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
    DovModelBuilder::ensureCatalogue();
  }
  void cleanup()
  {
    m_summary = Summary();
    VEX_SEAMS_CHECK();
  }

  // The tree: four change roots in their order, leaves under the root of
  // their change, identical components only under the Identical root.
  void summaryTreeHasFourRootsInOrder()
  {
    buildSmall();
    DovDiffSummaryModel& model = *m_summary.model;
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.documentKind(), 1);
    QList<int> changeTypes;
    for (int row = 0; row < 4; ++row) {
      const QModelIndex root = model.index(row, 0);
      changeTypes << root.data(DovDiffSummaryItem::ChangeTypeRole).toInt();
      QVERIFY(!model.parent(root).isValid());
      QVERIFY(!root.data().isValid());
    }
    QCOMPARE(changeTypes, (QList<int>{3, 2, 1, 4}));

    // Deleted root, transformers group (row 5): the Renamer, a leaf that
    // takes its change from the root.
    const QModelIndex deletedTransformers = model.index(5, 0, model.index(0, 0));
    QCOMPARE(deletedTransformers.data().toString(), QStringLiteral("Transformers"));
    QCOMPARE(model.rowCount(deletedTransformers), 1);
    const QModelIndex renamer = model.index(0, 0, deletedTransformers);
    QCOMPARE(renamer.data().toString(), QStringLiteral("Renamer"));
    QCOMPARE(renamer.data(DovDiffSummaryItem::ChangeTypeRole).toInt(), 3);
    QCOMPARE(renamer.data(DovDiffSummaryItem::ComponentTypeRole).toInt(), 1);
    QCOMPARE(model.parent(renamer), deletedTransformers);

    // The modified logger counts one changed property.
    const QModelIndex modifiedTransformers = model.index(5, 0, model.index(1, 0));
    QCOMPARE(model.rowCount(modifiedTransformers), 1);
    QCOMPARE(
        model.index(0, 0, modifiedTransformers).data(DovDiffSummaryItem::PropertyChangeCountRole).toInt(), 1);

    // Check states are the only thing the model takes; no signal.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(renamer, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(renamer.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QVERIFY(!model.setData(renamer, QStringLiteral("x"), Qt::DisplayRole));
    QCOMPARE(changed.count(), 0);
  }

  void identicalWorkspacesGiveNoCards()
  {
    m_summary.build(smallWorkspace(false), smallWorkspace(false));
    DovDiffSummaryCardProxyModel& proxy = *m_summary.proxy;
    QSignalSpy totals(&proxy, &DovDiffSummaryCardProxyModel::updateTotalCount);
    proxy.setComponentTypeFilter(allTypes());
    QCOMPARE(proxy.rowCount(), 12);
    for (int row = 0; row < proxy.rowCount(); ++row) {
      QCOMPARE(proxy.rowCount(proxy.index(row, 0)), 0);
      QVERIFY(proxy.index(row, 0).data().toString().endsWith(QStringLiteral(" (0/0)")));
    }
    QCOMPARE(totals.last(), (QList<QVariant>{0, 0}));
    // The unchanged components stay reachable for their views.
    QVERIFY(!m_summary.cards->identicalItems().isEmpty());
  }

  // Cards: grouped by component type in the fixed group order, counted,
  // filtered by type and by name; checked cards stay whatever the filters.
  void cardsGroupedCountedAndFiltered()
  {
    buildSmall();
    DovDiffSummaryCardProxyModel& proxy = *m_summary.proxy;
    QSignalSpy totals(&proxy, &DovDiffSummaryCardProxyModel::updateTotalCount);
    QCOMPARE(proxy.rowCount(), 0); // no type accepted yet
    proxy.setComponentTypeFilter(allTypes());
    QStringList groups;
    for (int row = 0; row < proxy.rowCount(); ++row)
      groups << proxy.index(row, 0).data().toString().section(QLatin1String(" ("), 0, 0);
    QCOMPARE(groups, (QStringList{"Readers", "Reader Feature Types", "Writers", "Writer Feature Types",
                                  "Inputs", "Outputs", "Transformers", "User Parameters", "Vessen Parameters",
                                  "Workspace Parameters", "Junctions", "Connection Paths"}));
    const QModelIndex transformers = groupOf(proxy, 1);
    QCOMPARE(transformers.data().toString(), QStringLiteral("Transformers (3/3)"));
    QCOMPARE(cardTexts(proxy, transformers), (QStringList{"C_Logger", "D_Logger", "Renamer"}));
    const int total = totals.last().at(0).toInt();
    QCOMPARE(totals.last().at(1).toInt(), total);

    // By type: only transformers.
    proxy.setComponentTypeFilter({DovDiffSummaryItem::TransformerComponent});
    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(totals.last(), (QList<QVariant>{total, 3}));

    // By name: the start of a transformer's name, in another case, or a
    // part of its definition's name.
    proxy.setNameFilter(QStringLiteral("c_log"));
    QCOMPARE(cardTexts(proxy, groupOf(proxy, 1)), QStringList{"C_Logger"});
    QCOMPARE(groupOf(proxy, 1).data().toString(), QStringLiteral("Transformers (1/3)"));
    proxy.setNameFilter(QStringLiteral("renam"));
    QCOMPARE(cardTexts(proxy, groupOf(proxy, 1)), QStringList{"Renamer"});
    proxy.setNameFilter(QStringLiteral("ogger"));
    QCOMPARE(cardTexts(proxy, groupOf(proxy, 1)), (QStringList{"C_Logger", "D_Logger"}));
    proxy.setNameFilter(QStringLiteral("nothing like it"));
    QCOMPARE(proxy.rowCount(groupOf(proxy, 1)), 0);
    QVERIFY(groupOf(proxy, 1).isValid()); // an accepted group stays

    // A checked card stays visible while the name filter excludes it.
    proxy.setNameFilter(QString());
    const QModelIndex renamer = cardNamed(*m_summary.cards, QStringLiteral("Renamer"));
    QVERIFY(m_summary.cards->setData(renamer, Qt::Checked, Qt::CheckStateRole));
    proxy.setNameFilter(QStringLiteral("c_log"));
    QCOMPARE(cardTexts(proxy, groupOf(proxy, 1)), (QStringList{"C_Logger", "Renamer"}));
    QVERIFY(!m_summary.cards->itemFromIndex(renamer)->isFilteredOut());
  }

  // Group rows: counts before and after the first filter, checkability by
  // content, and the check state only in checkable mode.
  void groupRowsAndCheckableMode()
  {
    buildSmall();
    DovDiffSummaryCardModel& cards = *m_summary.cards;
    const QModelIndex transformers = cards.index(DovDiffSummaryCardRootItem::groupRow(1), 0);
    const QModelIndex junctions = cards.index(DovDiffSummaryCardRootItem::groupRow(2), 0);
    // The count shows alone until the proxy first sets the counts.
    QCOMPARE(transformers.data().toString(), QStringLiteral("Transformers (0)"));
    QVERIFY(cards.flags(transformers).testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(!cards.flags(junctions).testFlag(Qt::ItemIsUserCheckable)); // no cards
    QVERIFY(!transformers.data(Qt::CheckStateRole).isValid());
    cards.setCheckable(true);
    QSignalSpy changed(&cards, &QAbstractItemModel::dataChanged);
    QVERIFY(cards.setData(transformers, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!cards.setData(transformers, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(transformers.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);

    // The group check follows its cards.
    setCheckStateRecursive(&cards, transformers, Qt::Unchecked);
    QVERIFY(cards.setData(cards.index(0, 0, transformers), Qt::Checked, Qt::CheckStateRole));
    updateGroupCheckState(&cards, transformers);
    QCOMPARE(transformers.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::PartiallyChecked);

    cards.setCheckable(false);
    QVERIFY(!cards.flags(transformers).testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(!transformers.data(Qt::CheckStateRole).isValid());
  }

  // Canvas objects lead to their cards; unchanged ones to their items.
  void objectLookups()
  {
    buildSmall();
    DovMainDoc* after = m_summary.after->mainDocument();
    DovMainDoc* before = m_summary.before->mainDocument();
    DovTransformerNode* added = nullptr;
    DovTransformerNode* unchanged = nullptr;
    for (DovTransformerNode* node : after->transformerNodes()) {
      if (node->name() == QLatin1String("D_Logger"))
        added = node;
      if (node->name() == QLatin1String("B_Logger"))
        unchanged = node;
    }
    QVERIFY(added && unchanged);
    const QModelIndex card = m_summary.cards->findObjectIndex(added->persistentID(), after);
    QVERIFY(card.isValid());
    QCOMPARE(card.data().toString(), QStringLiteral("D_Logger"));
    QCOMPARE(m_summary.cards->findObjectIndex(added->persistentID(), after), card); // from the cache
    QVERIFY(!m_summary.cards->findObjectIndex({QStringLiteral("nowhere"), 64}, before).isValid());
    DovDiffSummaryItem* item = m_summary.cards->findIdenticalItem(unchanged->persistentID(), after);
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("B_Logger"));
    QVERIFY(!m_summary.cards->findIdenticalItem(unchanged->persistentID(), nullptr));
  }

  // The cards as a user meets them: a click on a card, on its "Details"
  // link and on a group's row.
  void cardsClickedAsAUserDoes()
  {
    buildSmall();
    m_summary.proxy->setComponentTypeFilter(allTypes());
    CardView cards(m_summary.proxy.get());
    QVERIFY(QTest::qWaitForWindowExposed(&cards.view));
    QSignalSpy clicked(cards.delegate, &DovDiffSummaryCardDelegate::cardClicked);
    QSignalSpy details(cards.delegate, &DovDiffSummaryCardDelegate::overviewTextClicked);
    const QModelIndex logger = cardNamed(*m_summary.proxy, QStringLiteral("C_Logger"));
    QVERIFY(logger.isValid());
    const QRect rect = cards.view.visualRect(logger);
    QVERIFY(rect.height() > 20);

    click(cards.view, QPoint(rect.left() + 60, rect.center().y()));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last().at(0).value<QModelIndex>(), logger);
    QCOMPARE(details.count(), 0);

    // The link sits at the right end of the card.
    click(cards.view, QPoint(rect.right() - 14, rect.center().y()));
    QCOMPARE(details.count(), 1);
    QCOMPARE(details.last().at(0).value<QModelIndex>(), logger);
    QCOMPARE(clicked.count(), 1);

    // A click on the group row folds it.
    const QModelIndex group = groupOf(*m_summary.proxy, 1);
    QVERIFY(cards.view.isExpanded(group));
    click(cards.view, cards.view.visualRect(group).center());
    QVERIFY(!cards.view.isExpanded(group));
  }

  // Hover as the host forwards it: over a card's body, onto its link, off
  // the card; a row without card clears the hovered card.
  void hoverOverCardAndLink()
  {
    buildSmall();
    m_summary.proxy->setComponentTypeFilter(allTypes());
    CardView cards(m_summary.proxy.get());
    QVERIFY(QTest::qWaitForWindowExposed(&cards.view));
    QSignalSpy link(cards.delegate, &DovDiffSummaryCardDelegate::propertyHoverChanged);
    QSignalSpy repaint(cards.delegate, &DovDiffSummaryCardDelegate::update);
    const QModelIndex logger = cardNamed(*m_summary.proxy, QStringLiteral("C_Logger"));
    const QRect rect = cards.view.visualRect(logger);
    auto hover = [&](QEvent::Type type, const QPoint& at) {
      QHoverEvent event(type, QPointF(at), QPointF(at), QPointF(at));
      return cards.delegate->hoverEvent(&event, &cards.view, logger, rect);
    };
    const QPoint body(rect.left() + 60, rect.center().y());
    const QPoint onLink(rect.right() - 14, rect.center().y());
    QVERIFY(hover(QEvent::HoverEnter, body));
    QVERIFY(!hover(QEvent::HoverMove, body)); // already the hovered card
    QVERIFY(repaint.count() >= 2);
    QVERIFY(hover(QEvent::HoverMove, onLink));
    QCOMPARE(link.count(), 1);
    QCOMPARE(link.last().at(0).toBool(), true);
    QVERIFY(hover(QEvent::HoverMove, body));
    QCOMPARE(link.last().at(0).toBool(), false);
    QVERIFY(hover(QEvent::HoverLeave, body));
    QCOMPARE(link.last().at(0).toBool(), false);
    QHoverEvent away(QEvent::HoverMove, QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QVERIFY(!cards.delegate->hoverEvent(&away, &cards.view, QModelIndex(), QRect()));
  }

  void cardsPaintedWithTheirNames()
  {
    buildSmall();
    m_summary.proxy->setComponentTypeFilter(allTypes());
    CardView cards(m_summary.proxy.get(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(&cards.view));
    keepShot(&cards.view, QStringLiteral("cards"));
    const QImage picture = cards.view.viewport()->grab().toImage();
    QVERIFY(!picture.isNull());
    // An added card in the before side's view is an empty card: no link.
    const QModelIndex added = cardNamed(*m_summary.proxy, QStringLiteral("D_Logger"));
    QVERIFY(added.isValid());
    const QSize hint = cards.delegate->sizeHint(QStyleOptionViewItem(), added);
    QVERIFY(hint.width() > 46 && hint.height() > 20);
    QCOMPARE(cards.delegate->sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(0, 0));
  }

  // The property comparison of the changed logger: both sides, the differing
  // field marked on both, the edit button on the editable side.
  void propertyDialogMarksTheDifferingField()
  {
    buildSmall();
    const QModelIndex card = cardNamed(*m_summary.cards, QStringLiteral("C_Logger"));
    DovDiffSummaryItem* item = m_summary.cards->itemFromIndex(card);
    DovDiffPropertiesDialog dialog(QStringLiteral("Mine"), QStringLiteral("Theirs"), item, false);
    item->setPropertiesDialog(&dialog);
    int edits = 0;
    const DovDiffSummaryItem* edited = nullptr;
    connect(&dialog, &DovDiffPropertiesDialog::editProperties, this, [&](const DovDiffSummaryItem& what) {
      ++edits;
      edited = &what;
    });
    QCOMPARE(dialog.windowTitle(), QStringLiteral("'C_Logger' Properties Comparison"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* before = dialog.findChild<QWidget*>(QStringLiteral("beforeDiffPropView"));
    auto* after = dialog.findChild<QWidget*>(QStringLiteral("afterDiffPropView"));
    QVERIFY(before && after);
    dialog.resize(800, 420);
    keepShot(&dialog, QStringLiteral("dialog"));
    QCOMPARE(styledValueOf(before, QStringLiteral("LOG_PREFIX")), diffModifiedColour());
    QCOMPARE(styledValueOf(after, QStringLiteral("LOG_PREFIX")), diffModifiedColour());
    auto* title = dialog.findChild<QVEXLabel*>(QVEXLabel::kObjectNamePrefix + QStringLiteral("Left"));
    QVERIFY(title && title->text().contains(QStringLiteral("Mine")));
    QVERIFY(
        dialog.findChild<QVEXLabel*>(QVEXLabel::kObjectNamePrefix + QStringLiteral("RightReadOnlyProps")));
    auto* editButton = dialog.findChild<QVEXPushButton*>(QStringLiteral("LeftEditProps"));
    if (!editButton)
      for (auto* b : dialog.findChildren<QVEXPushButton*>())
        if (b->text() == QLatin1String("Edit..."))
          editButton = b;
    QVERIFY(editButton);
    QTest::mouseClick(editButton, Qt::LeftButton);
    QCOMPARE(edits, 1);
    QCOMPARE(edited, item);
    QVERIFY(dialog.isVisible()); // the host decides
  }

  // The sides' titles come from file names: shown as written, a name that
  // reads as markup neither formats the title nor loads the picture it names.
  void propertyDialogTitlesShowFileNamesAsWritten()
  {
    QTemporaryDir folder;
    const QString picture = folder.filePath("big.png");
    QImage big(800, 800, QImage::Format_RGB32);
    big.fill(Qt::red);
    QVERIFY(big.save(picture));
    const QString left = QString("<img src=\"file://%1\">.vxw").arg(picture);
    const QString right = QStringLiteral("<b>bold</b> & co.vxw");
    buildSmall();
    DovDiffSummaryItem* item = m_summary.cards->itemFromIndex(cardNamed(*m_summary.cards, "C_Logger"));
    DovDiffPropertiesDialog dialog(left, right, item, false);
    dialog.resize(800, 420);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    keepShot(&dialog, QStringLiteral("hostiletitles"));
    for (const auto& [side, name] :
         {std::pair{QStringLiteral("Left"), left}, {QStringLiteral("Right"), right}}) {
      auto* title = dialog.findChild<QVEXLabel*>(QVEXLabel::kObjectNamePrefix + side);
      QVERIFY(title);
      QTextDocument shown;
      shown.setHtml(title->text());
      QCOMPARE(title->textFormat() == Qt::PlainText ? title->text() : shown.toPlainText(), name);
      QVERIFY2(title->height() < 100, qPrintable(QString::number(title->height())));
    }
  }

  void propertyDialogOfOneSidedAndUnchangedComponents_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fromCards");
    QTest::addColumn<QString>("placeholderSide");
    QTest::newRow("deleted: view left") << "Renamer" << true << "Right";
    QTest::newRow("added: view right") << "D_Logger" << true << "Left";
    QTest::newRow("unchanged: one view") << "B_Logger" << false << "";
  }

  void propertyDialogOfOneSidedAndUnchangedComponents()
  {
    QFETCH(QString, name);
    QFETCH(bool, fromCards);
    QFETCH(QString, placeholderSide);
    buildSmall();
    DovDiffSummaryItem* item = nullptr;
    if (fromCards) {
      item = m_summary.cards->itemFromIndex(cardNamed(*m_summary.cards, name));
    } else {
      for (DovDiffSummaryItem* identical : m_summary.cards->identicalItems())
        if (identical->text() == name)
          item = identical;
    }
    QVERIFY(item);
    DovDiffPropertiesDialog dialog(QStringLiteral("Mine"), QStringLiteral("Theirs"), item, true);
    item->setPropertiesDialog(&dialog);
    auto* view = dialog.findChild<QWidget*>(QStringLiteral("DiffPropView"));
    QVERIFY(view);
    QVERIFY(view->findChild<QVEXQueryView*>());
    auto* placeholder =
        dialog.findChild<QVEXLabel*>(QVEXLabel::kObjectNamePrefix + QStringLiteral("PropsPlaceholder"));
    QVERIFY(dialog.findChildren<QVEXPushButton*>().isEmpty()); // the left side is read-only
    if (placeholderSide.isEmpty()) {
      QVERIFY(!placeholder);
      auto* readOnly =
          dialog.findChild<QVEXLabel*>(QVEXLabel::kObjectNamePrefix + QStringLiteral("IdenReadOnlyProps"));
      QVERIFY(readOnly);
      QCOMPARE(readOnly->text(), QStringLiteral("This view is read-only"));
      return;
    }
    QVERIFY(placeholder);
    QCOMPARE(placeholder->text(), QStringLiteral("There is no corresponding component on this side."));
    // The placeholder sits in the column of the side without the component.
    dialog.resize(900, 500);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int placeholderX = placeholder->mapTo(&dialog, QPoint()).x();
    const int viewX = view->mapTo(&dialog, QPoint()).x();
    QCOMPARE(placeholderX > viewX, placeholderSide == QLatin1String("Right"));
  }

  // A comparison with a change of every main-document kind: every card
  // opens its property comparison, with views on the sides that have the
  // component.
  void everyCardOpensItsPropertyComparison()
  {
    auto before = smallWorkspace(false);
    auto after = smallWorkspace(true);
    DovMainDoc* main = after->mainDocument();
    main->globalParameterMgr()->addGlobalParameter(QStringLiteral("NEW_DIR"),
                                                   QStringLiteral("GUI DIRNAME NEW_DIR New Folder:"),
                                                   QStringLiteral("data"), 0);
    for (DovRecordNode* record : main->recordNodes())
      if (record->featureType()) {
        record->featureType()->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});
        break;
      }
    for (DovFeatLink* link : main->featureLinks()) {
      link->setEnabled(false);
      break;
    }
    QList<DatasetMgr*> readers, writers;
    main->getDatasets(readers, writers);
    QVERIFY(!writers.isEmpty());
    writers.first()->enabled = false;
    m_summary.build(std::move(before), std::move(after));
    m_summary.proxy->setComponentTypeFilter(allTypes());

    QSet<int> kinds;
    for (int g = 0; g < m_summary.cards->rowCount(); ++g) {
      const QModelIndex group = m_summary.cards->index(g, 0);
      for (int row = 0; row < m_summary.cards->rowCount(group); ++row) {
        DovDiffSummaryItem* item = m_summary.cards->itemFromIndex(m_summary.cards->index(row, 0, group));
        kinds.insert(item->componentType());
        DovDiffPropertiesDialog dialog(QStringLiteral("Mine"), QStringLiteral("Theirs"), item, false);
        item->setPropertiesDialog(&dialog);
        const bool modified = item->changeType() == DovDiffSummaryItem::Modified;
        const bool paired = dialog.findChild<QWidget*>(QStringLiteral("beforeDiffPropView")) &&
                            dialog.findChild<QWidget*>(QStringLiteral("afterDiffPropView"));
        QVERIFY2(!modified || paired || dialog.findChild<QWidget*>(QStringLiteral("DiffPropView")),
                 qPrintable(item->text()));
        if (!modified)
          QVERIFY2(dialog.findChild<QWidget*>(QStringLiteral("DiffPropView")), qPrintable(item->text()));
      }
    }
    // Transformers, writers, a feature type, a connection and the user parameter.
    for (int kind : {1, 6, 8, 13})
      QVERIFY2(kinds.contains(kind), qPrintable(QString::number(kind)));
  }

  // A changed connection compares as two read-only connection editors, each
  // made for the canvas the summary's callback gives for its connection:
  // the ends, the enabled state and the differing style fields marked.
  void connectionComparisonIsTheReadOnlyEditor()
  {
    auto before = smallWorkspace(false);
    auto after = smallWorkspace(true);
    DovFeatLink* changed = after->mainDocument()->featureLinks().first();
    changed->setEnabled(false);
    changed->setPenWidth(10);
    QList<DovFeatLink*> asked;
    m_summary.viewSource = [&asked](DovFeatLink* link) -> DovCanvas* {
      asked << link;
      return nullptr;
    };
    m_summary.build(std::move(before), std::move(after));
    m_summary.proxy->setComponentTypeFilter(allTypes());
    DovDiffSummaryItem* item = nullptr;
    for (int g = 0; g < m_summary.cards->rowCount(); ++g) {
      const QModelIndex group = m_summary.cards->index(g, 0);
      for (int row = 0; row < m_summary.cards->rowCount(group); ++row) {
        DovDiffSummaryItem* candidate = m_summary.cards->itemFromIndex(m_summary.cards->index(row, 0, group));
        if (candidate->componentType() == DovDiffSummaryItem::ConnectionComponent)
          item = candidate;
      }
    }
    QVERIFY(item);
    DovDiffPropertiesDialog dialog(QStringLiteral("Mine"), QStringLiteral("Theirs"), item, false);
    item->setPropertiesDialog(&dialog);
    dialog.resize(1000, 640);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    keepShot(&dialog, QStringLiteral("connection"));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.last(), changed);
    auto* beforeSide = dialog.findChild<QWidget*>(QStringLiteral("beforeDiffPropView"));
    auto* afterSide = dialog.findChild<QWidget*>(QStringLiteral("afterDiffPropView"));
    QVERIFY(beforeSide && afterSide);
    const QString mark = QStringLiteral("QLabel { background-color: %0 }").arg(diffModifiedColour().name());
    QCOMPARE(afterSide->findChild<QVEXLabel*>(QVEXLabel::kObjectNamePrefix + QStringLiteral("afterEnabled"))
                 ->styleSheet(),
             mark);
    for (QWidget* side : {beforeSide, afterSide}) {
      auto* editor = side->findChild<QVEXLinkEditorView*>();
      QVERIFY(editor);
      QVERIFY(editor->isReadOnly());
      QVERIFY(editor->details()->linkWidget()->sourceText()->text().contains(QStringLiteral("roads")));
      QVERIFY(editor->details()->linkWidget()->destText()->text().contains(QStringLiteral("Manager")));
      QCOMPARE(editor->parameterNamed(QStringLiteral("PEN_WIDTH"))->styledValue(), diffModifiedColour());
      QVERIFY(!editor->parameterNamed(QStringLiteral("PEN_STYLE"))->styledValue().isValid());
      // Read-only: the user cannot pick another width.
      QVERIFY(!editor->parameterNamed(QStringLiteral("PEN_WIDTH"))->editorWidget()->isEnabled() ||
              editor->parameterNamed(QStringLiteral("PEN_WIDTH"))->isReadOnly());
    }
    QCOMPARE(afterSide->findChild<QVEXLinkEditorView*>()->currentStyle().penWidthName,
             QStringLiteral("ExtraThick"));
  }

  // A changed writer feature type: the general property that differs is
  // styled on both general tabs by its code, the added attribute's row is
  // marked on the after side, and the headers of the tabs that differ are
  // marked, the third (equal) one not.
  void featureTypeComparisonMarksEveryTab()
  {
    auto before = smallWorkspace(false);
    auto after = smallWorkspace(true);
    DovRecordNode* writer = nullptr;
    for (DovRecordNode* record : after->mainDocument()->recordNodes())
      if (!record->isSourceNode() && record->featureType())
        writer = record;
    QVERIFY(writer);
    writer->dynamicSchema = true;
    writer->featureType()->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});
    m_summary.build(std::move(before), std::move(after));
    m_summary.proxy->setComponentTypeFilter(allTypes());
    const QModelIndex group = groupOf(*m_summary.cards, DovDiffSummaryItem::WriterFeatureTypeComponent);
    QVERIFY(group.isValid());
    DovDiffSummaryItem* item = m_summary.cards->itemFromIndex(m_summary.cards->index(0, 0, group));
    QCOMPARE(item->changeType(), DovDiffSummaryItem::Modified);
    DovDiffPropertiesDialog dialog(QStringLiteral("Mine"), QStringLiteral("Theirs"), item, false);
    item->setPropertiesDialog(&dialog);
    dialog.resize(900, 420);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* beforeSide = dialog.findChild<QWidget*>(QStringLiteral("beforeDiffPropView"));
    auto* afterSide = dialog.findChild<QWidget*>(QStringLiteral("afterDiffPropView"));
    QVERIFY(beforeSide && afterSide);
    auto* pageBefore = beforeSide->findChild<FeatureTypeProperties*>();
    auto* pageAfter = afterSide->findChild<FeatureTypeProperties*>();
    QVERIFY(pageBefore && pageAfter);
    // Switching the dynamic schema on also changes where the schema comes
    // from: codes 4 and 5, in code order.
    const QList<QPair<QString, QColor>> styled{{QStringLiteral("enableDynamic"), diffModifiedColour()},
                                               {QStringLiteral("schemaSources"), diffModifiedColour()}};
    for (FeatureTypeProperties* page : {pageBefore, pageAfter}) {
      auto* general = qobject_cast<GeneralTabDestination*>(page->currentGeneralTab());
      QVERIFY(general);
      QCOMPARE(general->styledProperties(), styled);
      QCOMPARE(page->styledTabs(), (QList<int>{0, 1}));
      QVERIFY(!page->tabWidget()->tabIcon(1).isNull());
      QVERIFY(page->tabWidget()->tabIcon(2).isNull());
    }
    UserAttributesTab* attributes = pageAfter->userAttributesTab();
    int extraRow = -1;
    for (int row = 0; row < attributes->rowCount(); ++row)
      if (attributes->item(row, 0)->text() == QLatin1String("EXTRA"))
        extraRow = row;
    QVERIFY(extraRow >= 0);
    QCOMPARE(attributes->item(extraRow, 0)->background().color(), diffAddedColour());
    QVERIFY(attributes->item(0, 0)->background().style() == Qt::NoBrush || extraRow == 0);
    // What the user sees: each styled field wears the colour, the others not.
    for (FeatureTypeProperties* page : {pageBefore, pageAfter}) {
      page->setIndex(0);
      FeatureTypeGeneralTab* general = page->currentGeneralTab();
      for (const QString& property : {QStringLiteral("enableDynamic"), QStringLiteral("schemaSources")}) {
        QLineEdit* field = general->propertyField(property);
        QVERIFY2(field && field->isVisible(), qPrintable(property));
        const QImage shot = field->grab().toImage();
        QCOMPARE(shot.pixelColor(3, shot.height() / 2).rgb(), diffModifiedColour().rgb());
      }
      QLineEdit* plain = general->propertyField(QStringLiteral("geometry"));
      QVERIFY(plain);
      const QImage shot = plain->grab().toImage();
      QVERIFY(shot.pixelColor(3, shot.height() / 2).rgb() != diffModifiedColour().rgb());
    }
    // A cell marked as differing (role 307) is painted in its colour.
    pageAfter->setIndex(1);
    QTRY_VERIFY(attributes->isVisible());
    attributes->model()->setData(attributes->model()->index(extraRow, 1), QVariant(diffDeletedColour()), 307);
    const QRect cell = attributes->visualItemRect(attributes->item(extraRow, 1));
    const QImage table = attributes->viewport()->grab().toImage();
    QCOMPARE(table.pixelColor(cell.right() - 2, cell.center().y()).rgb(), diffDeletedColour().rgb());
    keepShot(&dialog, QStringLiteral("featuretype"));
  }

  // A workspace parameter that is a document property compares as the
  // document-properties form of each side, filled from its own document,
  // the differing property marked.
  void documentPropertyComparesAsThePropertiesForm()
  {
    auto before = smallWorkspace(false);
    auto after = smallWorkspace(true);
    before->mainDocument()->setParameterValue(QStringLiteral("TITLE"), QStringLiteral("Roads"), false);
    before->mainDocument()->setParameterValue(QStringLiteral("USAGE"), QStringLiteral("Daily"), false);
    after->mainDocument()->setParameterValue(QStringLiteral("TITLE"), QStringLiteral("Roads and zones"),
                                             false);
    after->mainDocument()->setParameterValue(QStringLiteral("USAGE"), QStringLiteral("Daily"), false);
    m_summary.build(std::move(before), std::move(after));
    m_summary.proxy->setComponentTypeFilter(allTypes());
    DovDiffSummaryItem* item = nullptr;
    const QModelIndex group = groupOf(*m_summary.cards, DovDiffSummaryItem::DocumentParameterComponent);
    for (int row = 0; row < m_summary.cards->rowCount(group); ++row)
      if (m_summary.cards->index(row, 0, group).data().toString().startsWith(QStringLiteral("[TITLE]")))
        item = m_summary.cards->itemFromIndex(m_summary.cards->index(row, 0, group));
    QVERIFY(item);
    DovDiffPropertiesDialog dialog(QStringLiteral("Mine"), QStringLiteral("Theirs"), item, false);
    item->setPropertiesDialog(&dialog);
    dialog.resize(900, 420);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    keepShot(&dialog, QStringLiteral("documentproperty"));
    auto* before_ = dialog.findChild<QVEXDocumentPropertiesWidget*>(QStringLiteral("beforeDiffPropView"));
    auto* after_ = dialog.findChild<QVEXDocumentPropertiesWidget*>(QStringLiteral("afterDiffPropView"));
    QVERIFY(before_ && after_);
    QCOMPARE(before_->values().value(QStringLiteral("TITLE")), QStringLiteral("Roads"));
    QCOMPARE(after_->values().value(QStringLiteral("TITLE")), QStringLiteral("Roads and zones"));
    QCOMPARE(after_->values().value(QStringLiteral("USAGE")), QStringLiteral("Daily"));
    QCOMPARE(before_->kind(), 0);
    for (QVEXDocumentPropertiesWidget* side : {before_, after_}) {
      QVERIFY(side->isReadOnly());
      QCOMPARE(side->styledProperties().keys(), QStringList{QStringLiteral("TITLE")});
      QCOMPARE(side->parameterNamed(QStringLiteral("TITLE"))->styledValue(), diffModifiedColour());
    }
  }

  // A differing document property is marked where it shows, the history
  // (a text field on screen) like any other: its field is painted in the
  // colour, the other fields are not; a name no field has marks nothing.
  void documentPropertyHighlighting_data()
  {
    QTest::addColumn<QString>("name");
    QTest::newRow("title") << "TITLE";
    QTest::newRow("history") << "HISTORY";
    QTest::newRow("history in lower case") << "history";
  }
  void documentPropertyHighlighting()
  {
    QFETCH(QString, name);
    QVEXDocumentPropertiesWidget before(QString(), 0, {}, false);
    QVEXDocumentPropertiesWidget after(QString(), 0, {}, false);
    before.setData({{QStringLiteral("TITLE"), QStringLiteral("Roads")},
                    {QStringLiteral("HISTORY"), QStringLiteral("created\nfixed")}});
    after.setData({{QStringLiteral("TITLE"), QStringLiteral("Roads and zones")},
                   {QStringLiteral("HISTORY"), QStringLiteral("created\nrenamed\nfixed")}});
    highlightDocumentProperty(name, &before, &after);
    for (QVEXDocumentPropertiesWidget* side : {&before, &after}) {
      side->resize(520, 360);
      side->show();
      QVERIFY(QTest::qWaitForWindowExposed(side));
      keepShot(side, QStringLiteral("documentproperty-") + QTest::currentDataTag());
      const QImage picture = side->grab().toImage();
      for (const QString& property : QVEXDocumentPropertiesWidget::propertyNames()) {
        QVEXParameter* field = side->parameterNamed(property);
        QVERIFY(field);
        auto* edit = field->findChild<QLineEdit*>();
        QWidget* shown = edit ? static_cast<QWidget*>(edit) : field;
        const QRect rect(shown->mapTo(side, QPoint(0, 0)), shown->size());
        const int painted = pixelsOf(picture, rect, diffModifiedColour());
        const bool marked = painted > rect.width() * rect.height() / 4;
        QVERIFY2(
            marked == (property == name),
            qPrintable(
                QString("%1: %2 of %3 pixels").arg(property).arg(painted).arg(rect.width() * rect.height())));
      }
    }
  }

  // The parameter definition editor's configuration table paints the cells
  // a comparison marks, and only those.
  void definitionTableMarksArePainted()
  {
    namespace def = ui::param::def;
    const def::Parameter first =
        def::Parameter::fromGuiType(def::guitype::Type::fromGuiLine("GUI CHOICE C1 a%b%c Choice:"));
    const def::Parameter second =
        def::Parameter::fromGuiType(def::guitype::Type::fromGuiLine("GUI CHOICE C1 a%x%c Choice:"));
    QVEXParameterDefinitionEditor before(nullptr);
    QVEXParameterDefinitionEditor after(nullptr);
    before.setDefinition(first, true, {});
    after.setDefinition(second, true, {});
    ui::wksp::diff::ModifiedUserParameterProperties record;
    record.configuration = ui::wksp::diff::compareDefinitions(first, second);
    QVERIFY(record.configuration);
    highlightDefinitionDifferences(record, &before, &after);
    for (QVEXParameterDefinitionEditor* side : {&before, &after}) {
      side->resize(600, 700);
      side->show();
      QVERIFY(QTest::qWaitForWindowExposed(side));
      keepShot(side, QStringLiteral("definitiontable"));
      auto* table = side->findChild<QTableView*>(QStringLiteral("configTable"));
      QVERIFY(table && table->isVisible());
      QCOMPARE(table->model()->rowCount(), 3);
      const QImage picture = table->viewport()->grab().toImage();
      for (int row = 0; row < 3; ++row) {
        const QRect cell = table->visualRect(table->model()->index(row, 0)).adjusted(1, 1, -1, -1);
        const int painted = pixelsOf(picture, cell, diffModifiedColour());
        QVERIFY2((painted > cell.width() * cell.height() / 4) == (row == 1),
                 qPrintable(QString("row %1: %2 pixels").arg(row).arg(painted)));
      }
    }
  }

  // The status rows and the label marks they carry.
  void statusRowsAndLabelMarks()
  {
    QWidget before;
    QWidget after;
    auto* beforeLayout = new QVBoxLayout(&before);
    auto* afterLayout = new QVBoxLayout(&after);
    beforeLayout->addLayout(enabledRow(true, true, 1));
    beforeLayout->addLayout(runtimeOrderRow(0, true, 2));
    afterLayout->addLayout(enabledRow(false, false, 2));
    afterLayout->addLayout(runtimeOrderRow(7, false, 2));
    QHBoxLayout* empty = enabledRow(true, true, 3);
    QCOMPARE(empty->count(), 0);
    delete empty;
    auto* disabled =
        after.findChild<QVEXLabel*>(QVEXLabel::kObjectNamePrefix + QStringLiteral("afterEnabled"));
    QVERIFY(disabled);
    QCOMPARE(disabled->text(), QStringLiteral("Disabled"));
    auto* order = before.findChild<QVEXLabel*>(QVEXLabel::kObjectNamePrefix + QStringLiteral("RunTimeOrder"));
    QVERIFY(order);
    QCOMPARE(order->text(), QStringLiteral("Runtime Order: 0"));
    highlightEnabledLabels(&before, &after);
    QCOMPARE(disabled->styleSheet(),
             QStringLiteral("QLabel { background-color: %0 }").arg(diffModifiedColour().name()));
    highlightRuntimeOrderLabels(&before, &after);
    QCOMPARE(order->styleSheet(),
             QStringLiteral("QLabel { background-color: %0 }").arg(diffModifiedColour().name()));
  }

  void tableDifferences()
  {
    QStandardItemModel before(2, 2);
    QStandardItemModel after(3, 2);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) {
        before.setItem(r, c, new QStandardItem(QStringLiteral("%1%2").arg(r).arg(c)));
        after.setItem(r, c, new QStandardItem(QStringLiteral("%1%2").arg(r).arg(c)));
      }
    QStandardItemModel same(2, 2);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c)
        same.setItem(r, c, new QStandardItem(QStringLiteral("%1%2").arg(r).arg(c)));
    QVERIFY(!highlightTableDifferences(&before, &same));
    QVERIFY(!before.index(0, 0).data(kDiffHighlightRole).isValid());
    after.item(1, 1)->setText(QStringLiteral("changed"));
    after.setItem(2, 0, new QStandardItem(QStringLiteral("new")));
    QVERIFY(highlightTableDifferences(&before, &after));
    QCOMPARE(before.index(1, 1).data(kDiffHighlightRole).value<QColor>(), diffModifiedColour());
    QCOMPARE(after.index(1, 1).data(kDiffHighlightRole).value<QColor>(), diffModifiedColour());
    QCOMPARE(after.index(2, 0).data(kDiffHighlightRole).value<QColor>(), diffAddedColour());
    QVERIFY(!before.index(0, 0).data(kDiffHighlightRole).isValid());
  }

  // The changed-parameter rule on the table kinds: the cells that differ
  // get the modified colour on both sides, rows one side has the deleted
  // (before) or added (after) colour; equal tables keep every cell as it
  // was. A GUI-line table also gets its value styled; a conditional map and
  // a range table are custom editors, styled by their cells alone.
  void changedTableParameterMarksItsCells_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("beforeMarks");
    QTest::addColumn<QStringList>("afterMarks");
    QTest::addColumn<bool>("valueStyled");
    const QString table = QStringLiteral("GUI TABLE TB NAME:TEXT:Name%VALUE:TEXT:Value Rows:");
    const QString map = QStringLiteral("GUI TABLE VALUE_MAP CONDITION:TEXT:If%VALUE:TEXT:Then Value Map:");
    const QString ranges =
        QStringLiteral("GUI TABLE RANGES FROM:FLOAT:From%TO:FLOAT:To%VALUE:TEXT:Output Ranges:");
    for (const auto& [kind, line, styled] : {std::tuple{"table", table, true}, std::tuple{"map", map, false},
                                             std::tuple{"ranges", ranges, false}}) {
      const bool wide = line == ranges;
      const QString a = wide ? QStringLiteral("0 10 low\n10 20 mid") : QStringLiteral("A Alpha\nB Beta");
      const QString changed =
          wide ? QStringLiteral("0 10 low\n10 25 mid") : QStringLiteral("A Alpha\nB Bravo");
      const QString longer = a + (wide ? QStringLiteral("\n20 30 high") : QStringLiteral("\nC Charlie"));
      const QString cell = QStringLiteral("1,1:m");
      QStringList lastRow;
      for (int column = 0; column < (wide ? 3 : 2); ++column)
        lastRow << QStringLiteral("2,%1:").arg(column);
      const auto rowOf = [&lastRow](const QString& mark) {
        QStringList marks;
        for (const QString& m : lastRow)
          marks << m + mark;
        return marks;
      };
      QTest::addRow("%s: modified cell", kind)
          << line << a << changed << QStringList{cell} << QStringList{cell} << styled;
      QTest::addRow("%s: only before", kind) << line << longer << a << rowOf("d") << QStringList{} << styled;
      QTest::addRow("%s: only after", kind) << line << a << longer << QStringList{} << rowOf("a") << styled;
      QTest::addRow("%s: equal", kind) << line << a << a << QStringList{} << QStringList{} << styled;
    }
  }

  void changedTableParameterMarksItsCells()
  {
    QFETCH(QString, line);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, beforeMarks);
    QFETCH(QStringList, afterMarks);
    QFETCH(bool, valueStyled);
    auto beforeView = viewOf(line, before);
    auto afterView = viewOf(line, after);
    const QString name = beforeView->form()->parameterNames().value(0);
    QAbstractItemModel* beforeModel = markedModel(beforeView.get(), name);
    QAbstractItemModel* afterModel = markedModel(afterView.get(), name);
    QVERIFY(beforeModel && afterModel);
    highlightChangedParameter(beforeView->form()->parameterByName(name), beforeView.get(),
                              afterView->form()->parameterByName(name), afterView.get(), true, false);
    QCOMPARE(marksOf(beforeModel), beforeMarks);
    QCOMPARE(marksOf(afterModel), afterMarks);
    QCOMPARE(beforeView->parameterNamed(name)->styledValue().isValid(), valueStyled);
    // The marks are no edit: the values stay as they were.
    QCOMPARE(beforeView->form()->parameterByName(name)->storedValue(), before);
    QCOMPARE(afterView->form()->parameterByName(name)->storedValue(), after);
    // A table comparison that finds nothing reports so.
    if (beforeMarks.isEmpty() && afterMarks.isEmpty())
      QVERIFY(!highlightTableDifferences(beforeModel, afterModel));
  }

  // A cell whose column definition differs between the two tables (here
  // an integer column against a choice column) is framed by both
  // parameter delegates; its text mark is there as well.
  void guiLineTableColumnDefinitionsCompared()
  {
    auto beforeView = viewOf(QStringLiteral("GUI TABLE TB NAME:TEXT:Name%VALUE:INTEGER:Value Rows:"),
                             QStringLiteral("A 1"));
    auto afterView =
        viewOf(QStringLiteral("GUI TABLE TB NAME:TEXT:Name%VALUE:CHOICE:1%2%3 Rows:"), QStringLiteral("A 2"));
    auto* beforeTable = qobject_cast<QVEXParameterGuiLineTable*>(beforeView->parameterNamed("TB"));
    auto* afterTable = qobject_cast<QVEXParameterGuiLineTable*>(afterView->parameterNamed("TB"));
    QVERIFY(beforeTable && afterTable);
    highlightChangedParameter(beforeView->form()->parameterByName("TB"), beforeView.get(),
                              afterView->form()->parameterByName("TB"), afterView.get(), true, false);
    QCOMPARE(marksOf(beforeTable->model()), QStringList{"0,1:m"});
    QCOMPARE(beforeTable->getParameterDelegate(1)->cellStyle(1), diffModifiedColour());
    QCOMPARE(afterTable->getParameterDelegate(1)->cellStyle(1), diffModifiedColour());
    QVERIFY(!beforeTable->getParameterDelegate(0)->cellStyle(0).isValid());
  }

  // A marked cell of a GUI-line table shows its colour as a user sees it:
  // the view paints the cell's background in it.
  void guiLineTablePaintsItsMarks()
  {
    auto view = viewOf(QStringLiteral("GUI TABLE TB NAME:TEXT:Name%VALUE:TEXT:Value Rows:"),
                       QStringLiteral("A Alpha\nB Beta"));
    auto* table = qobject_cast<QVEXParameterGuiLineTable*>(view->parameterNamed("TB"));
    QVERIFY(table);
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    const QColor mark(200, 30, 160);
    table->model()->setData(table->model()->index(1, 0), mark, kDiffHighlightRole);
    QTableWidget* cells = table->tableWidget();
    const QRect marked = cells->visualRect(cells->model()->index(1, 0));
    const QRect plain = cells->visualRect(cells->model()->index(0, 0));
    const QImage picture = cells->viewport()->grab().toImage();
    keepShot(view.get(), QStringLiteral("table-marks"));
    // Near the right edge of the cell, clear of its text.
    const QPoint inMarked(marked.right() - 4, marked.center().y());
    const QPoint inPlain(plain.right() - 4, plain.center().y());
    const qreal ratio = picture.devicePixelRatio();
    QCOMPARE(QColor(picture.pixel(inMarked * ratio)).rgb(), mark.rgb());
    QVERIFY(QColor(picture.pixel(inPlain * ratio)).rgb() != mark.rgb());
  }

  // Custom editors registered under a parameter's name are walked in step
  // only as far as the shorter list: table widgets without styling compare
  // their cells, code editors get the paper colour, styling functions are
  // called with the parameter's name; the extra entry of the longer list
  // is left alone, and no label is highlighted.
  void customEditorsWalkedToTheShorterList()
  {
    auto beforeView = viewOf(QStringLiteral("GUI TEXT SCRIPT Script:"), QStringLiteral("a"));
    auto afterView = viewOf(QStringLiteral("GUI TEXT SCRIPT Script:"), QStringLiteral("b"));
    QVEXCodeEditor codeBefore(0), codeAfter(0);
    QVEXTableWidget tableBefore(QStringLiteral("tb")), tableAfter(QStringLiteral("ta"));
    QStandardItemModel modelBefore(1, 1), modelAfter(1, 1);
    modelBefore.setItem(0, 0, new QStandardItem(QStringLiteral("x")));
    modelAfter.setItem(0, 0, new QStandardItem(QStringLiteral("y")));
    tableBefore.setModel(&modelBefore);
    tableAfter.setModel(&modelAfter);
    QWidget extra;
    QStringList styled;
    const auto style = [&styled](const char* side) {
      return [&styled, side](const QString& name, const QColor& colour) {
        styled << QStringLiteral("%1 %2 %3").arg(QLatin1String(side), name, colour.name());
      };
    };
    beforeView->registerCustomParameter("SCRIPT", &codeBefore);
    beforeView->registerCustomParameter("SCRIPT", &tableBefore);
    beforeView->registerCustomParameter("SCRIPT", &extra, style("before"));
    beforeView->registerCustomParameter("SCRIPT", &extra, style("extra"));
    afterView->registerCustomParameter("SCRIPT", &codeAfter);
    afterView->registerCustomParameter("SCRIPT", &tableAfter);
    afterView->registerCustomParameter("SCRIPT", &extra, style("after"));
    highlightChangedParameter(beforeView->form()->parameterByName("SCRIPT"), beforeView.get(),
                              afterView->form()->parameterByName("SCRIPT"), afterView.get(), true, true);
    const QString colour = diffModifiedColour().name();
    QCOMPARE(codeBefore.palette().color(QPalette::Base), diffModifiedColour());
    QCOMPARE(codeAfter.palette().color(QPalette::Base), diffModifiedColour());
    QCOMPARE(marksOf(&modelBefore), QStringList{"0,0:m"});
    QCOMPARE(marksOf(&modelAfter), QStringList{"0,0:m"});
    QCOMPARE(styled, (QStringList{"before SCRIPT " + colour, "after SCRIPT " + colour}));
    QVERIFY(!beforeView->parameterNamed("SCRIPT")->styledValue().isValid());
    QVERIFY(beforeView->parameterNamed("SCRIPT")->label()->styleSheet().isEmpty());
  }

  // A conditional map, a range table and a code editor are the editors of
  // their parameters: an edit in a cell, a new row and a moved row reach
  // the value; the value written back shows again in a new view (as a
  // reload of the workspace builds it); a range that runs backwards is
  // refused.
  void customEditorsEditAndRoundTrip()
  {
    auto view = viewOf(QStringLiteral("GUI TABLE VALUE_MAP CONDITION:TEXT:If%VALUE:TEXT:Then Value Map:"),
                       QStringLiteral("A Alpha"));
    auto* map = view->findChild<QVEXConditionalMap*>(QStringLiteral("VALUE_MAP"));
    QVERIFY(map);
    QTest::mouseClick(map->findChild<QToolButton*>(QStringLiteral("addRow_VALUE_MAP")), Qt::LeftButton);
    QTableView* cells = map->view();
    cells->setFocus();
    typeIntoCell(cells, 1, 0, QStringLiteral("B two"));
    typeIntoCell(cells, 1, 1, QStringLiteral("Beta"));
    ui::param::model::Parameter* value = view->form()->parameterByName("VALUE_MAP");
    const QString twoRows = value->storedValue();
    QCOMPARE(map->rows(), (QList<QStringList>{{"A", "Alpha"}, {"B two", "Beta"}}));
    QVERIFY2(twoRows.count('\n') == 1 && twoRows.startsWith("A Alpha\n"), qPrintable(twoRows));
    QTest::mouseClick(map->findChild<QToolButton*>(QStringLiteral("moveUp_VALUE_MAP")), Qt::LeftButton);
    QCOMPARE(map->rows().value(0), (QStringList{"B two", "Beta"}));
    auto reloaded =
        viewOf(view->form()->parameterByName("VALUE_MAP")->guiType().getAsString(), value->storedValue());
    auto* again = reloaded->findChild<QVEXConditionalMap*>(QStringLiteral("VALUE_MAP"));
    QVERIFY(again);
    QCOMPARE(again->rows(), map->rows());

    auto ranges =
        viewOf(QStringLiteral("GUI TABLE RANGES FROM:FLOAT:From%TO:FLOAT:To%VALUE:TEXT:Output Ranges:"),
               QStringLiteral("0 10 low"));
    auto* table = ranges->findChild<QVEXRangeTable*>(QStringLiteral("RANGES"));
    QVERIFY(table);
    QVERIFY(ranges->parameterNamed("RANGES")->isValid());
    table->model()->setData(table->model()->index(0, 1), QStringLiteral("-5"));
    QVERIFY(!ranges->parameterNamed("RANGES")->isValid());

    // A script's source in its code editor: typed lines reach the value
    // and come back whole; two sources that differ get the paper colour.
    const QString line = QStringLiteral("GUI OPTIONAL TEXT_EDIT_PYTHON PYTHON_SOURCE Source:");
    auto script = viewOf(line, QString());
    auto* code = script->findChild<QVEXCodeEditor*>(QStringLiteral("PYTHON_SOURCE"));
    QVERIFY(code);
    QCOMPARE(script->customParametersNamed("PYTHON_SOURCE").value(0).first, code);
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("def run(f):"));
    QTest::keyClick(code, Qt::Key_Return);
    QTest::keyClicks(code, QStringLiteral("    return f"));
    const QString source = script->form()->parameterByName("PYTHON_SOURCE")->storedValue();
    auto scriptAgain = viewOf(line, source);
    auto* codeAgain = scriptAgain->findChild<QVEXCodeEditor*>(QStringLiteral("PYTHON_SOURCE"));
    QVERIFY(codeAgain);
    QCOMPARE(codeAgain->text(), QStringLiteral("def run(f):\n    return f"));
    auto other = viewOf(line, QStringLiteral("pass"));
    highlightChangedParameter(scriptAgain->form()->parameterByName("PYTHON_SOURCE"), scriptAgain.get(),
                              other->form()->parameterByName("PYTHON_SOURCE"), other.get(), true, false);
    QCOMPARE(codeAgain->palette().color(QPalette::Base), diffModifiedColour());
  }

  // An item outside a summary tree cannot reach its comparison.
  void itemOutsideATreeIsAnInternalError()
  {
    DovDiffSummaryCardRootItem root;
    QCOMPARE(root.child(-1), nullptr);
    QCOMPARE(root.child(root.childCount()), nullptr);
    QCOMPARE(root.row(), 0);
    QCOMPARE(root.child(0)->changeType(), DovDiffSummaryItem::NoChange);
    QStringList messages;
    try {
      docDiff(&root);
    } catch (const tmk::ex::FatalError& error) {
      messages = error.messages();
    }
    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages.first(), QStringLiteral("Internal error running translation"));
    QVERIFY(messages.join(QLatin1Char('\n')).contains(QStringLiteral("Expression: paramItem != nullptr")));
  }

  // The running program: the sample workspace against a copy with one
  // parameter changed, the card of the changed transformer opened as the
  // comparison screens open it, over the main window.
  void realProgramSampleAgainstChangedCopy()
  {
    DovSettingsMgr::setHideTour(true);
    DovApp app;
    QTemporaryDir folder;
    openSampleCopy(app, folder);
    if (QTest::currentTestFailed())
      return;
    DovSuperDoc* before = superDoc();
    auto after = std::make_unique<DovSuperDoc>(DovApp::activeDocumentController());
    WorkspaceLoader loader(after.get(), before->filePath);
    QVERIFY(loader.loadFile(true, true, 0));
    // The first transformer with a compared parameter of its own.
    DovTransformerNode* changed = nullptr;
    QString parameter;
    for (DovTransformerNode* node : after->mainDocument()->nonJunctionTransformerNodes()) {
      const QStringList compared = node->diffForm()->parameterNames();
      for (const auto& [name, value] : node->parameterList())
        if (compared.contains(name) && node->diffForm()->parameterByName(name)) {
          changed = node;
          parameter = name;
          break;
        }
      if (changed)
        break;
    }
    QVERIFY(changed);
    changed->setParameterValue(parameter, QStringLiteral("changed in the copy"), false);
    generateDiffForms(*before);
    generateDiffForms(*after);
    {
      const ui::wksp::diff::Workspace result(*before, *after);
      DovDiffSummaryModel model(&*result.mainDocument(), [](DovFeatLink*) { return canvas(); });
      DovDiffSummaryCardModel cards(&model);
      DovDiffSummaryCardProxyModel proxy(&cards);
      proxy.setSourceModel(&cards);
      proxy.setComponentTypeFilter(allTypes());
      const QModelIndex card = cardNamed(proxy, changed->name());
      QVERIFY(card.isValid());
      QCOMPARE(card.data(DovDiffSummaryItem::ChangeTypeRole).toInt(), 2);
      QCOMPARE(groupOf(proxy, 1).data().toString(), QStringLiteral("Transformers (1/1)"));
      DovDiffSummaryItem* item = cards.itemFromIndex(proxy.mapToSource(card));
      DovDiffPropertiesDialog dialog(QStringLiteral("Sample"), QStringLiteral("Copy"), item, false,
                                     DovApp::mainWindow());
      item->setPropertiesDialog(&dialog);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      auto* afterView = dialog.findChild<QWidget*>(QStringLiteral("afterDiffPropView"));
      QVERIFY(afterView);
      QCOMPARE(styledValueOf(afterView, parameter), diffModifiedColour());
      dialog.reject();
    }
    after.reset();
  }
};

QTEST_MAIN(TestDiffSummary)
#include "tst_diffsummary.moc"
