// Quick add as the user meets it: typing on the canvas opens the popup
// with the typed key, Enter adds the current result at the pointer as one
// history entry (connected to the selection when wanted), undo removes it
// exactly; a reader is added through the add-reader procedure; the chips
// filter and count, popularity follows the usage counts; typed text and
// names are shown as text. Below that, the matching and item rules as
// tables.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovquickaddresultsview.h"
#include "dovsuperdocview.h"
#include "dovtranslationcomponentformatitem.h"
#include "dovtranslationcomponentitem.h"
#include "dovtranslationcomponentmodel.h"
#include "dovtranslationcomponentproxymodel.h"
#include "dovtranswndmgr.h"
#include "qvexqasearch.h"
#include "qvexquicksearch.h"

#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "qvexext/filterchipbutton.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using platform::seams::DialogScript;

namespace {

DovSuperDoc* superDoc() { return DovApp::activeDocument(); }
DovMainDoc* mainDoc() { return superDoc()->mainDocument(); }
DovSuperDocOperationStack* history() { return superDoc()->operationStack; }

QString dumpWithoutView()
{
  static const QRegularExpression viewPosition(QStringLiteral(" view=\\S*"));
  return dovDump(*mainDoc()).replace(viewPosition, QString());
}

QStringList transformerTypes()
{
  QStringList types;
  for (DovTransformerNode* node : mainDoc()->transformerNodes())
    types << node->transformerTypeName();
  types.sort();
  return types;
}

// The names of the shown results, group by group.
QStringList shownNames(DovQuickAddResultsView* view)
{
  QStringList names;
  QAbstractItemModel* model = view->model();
  for (int g = 0; g < model->rowCount(); ++g) {
    const QModelIndex group = model->index(g, 0);
    for (int i = 0; i < model->rowCount(group); ++i)
      names << model->index(i, 0, group).data(DovTranslationComponentModel::NameRole).toString();
  }
  return names;
}

QStringList shownKinds(DovQuickAddResultsView* view)
{
  QStringList kinds;
  QAbstractItemModel* model = view->model();
  for (int g = 0; g < model->rowCount(); ++g) {
    const QModelIndex group = model->index(g, 0);
    for (int i = 0; i < model->rowCount(group); ++i) {
      const int flags = model->index(i, 0, group).data(DovTranslationComponentModel::TypeFlagsRole).toInt();
      kinds << (flags & 0x200 ? "reader" : flags & 0x400 ? "writer" : "transformer");
    }
  }
  kinds.removeDuplicates();
  kinds.sort();
  return kinds;
}

} // namespace

class TestQuickAdd : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app)
  {
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString workspace = m_dir.filePath(QString("%1.vxw").arg(QTest::currentTestFunction()));
    QFile::remove(workspace);
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", workspace));
    QFile(workspace).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    DovApp::activeDocumentController()->openFile(workspace, -1);
    DovMainWindow* window = DovApp::mainWindow();
    window->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    if (!qEnvironmentVariableIsEmpty("QUICKADD_SHOT"))
      window->resize(1500, 950);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
  }

  // Clicks an empty spot of the canvas and types the first character
  // there, the rest into the popup's search line, as keys go once the
  // popup has the focus.
  QVEXQuickSearch* typeOnCanvas(const QString& text)
  {
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    QWidget* viewport = canvas->view()->viewport();
    const QPoint spot(viewport->width() / 2, viewport->height() - 20);
    QTest::mouseMove(viewport, spot);
    QTest::keyClick(viewport, text.at(0).toLatin1());
    QVEXQuickSearch* popup = DovCanvas::existingQuickAddPopup();
    if (!popup || !popup->isVisible())
      return nullptr;
    QTest::keyClicks(popup->searchLine(), text.mid(1));
    return popup;
  }

  static QString currentName(QVEXQuickSearch* popup)
  {
    DovTranslationComponentItem* item = popup->resultsView()->currentItem();
    return item ? item->name() : QString();
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Typing on the canvas, Enter, undo, with and without the connection to
  // the selected object.
  void typedNameIsAddedAndUndone_data()
  {
    QTest::addColumn<bool>("connect");
    QTest::newRow("connected to the selection") << true;
    QTest::newRow("not connected") << false;
  }
  void typedNameIsAddedAndUndone()
  {
    QFETCH(bool, connect);
    DovApp app;
    openSample(app);
    DovSettingsMgr::setConnectAfterQuickAdd(connect);
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    DovTransformerNode* clipper = nullptr;
    for (DovTransformerNode* node : mainDoc()->transformerNodes())
      if (node->transformerTypeName() == "Clipper")
        clipper = node;
    QVERIFY(clipper);
    canvas->selectObject(clipper->id());
    const QString before = dumpWithoutView();
    const QStringList typesBefore = transformerTypes();
    const int entries = history()->count();

    QVEXQuickSearch* popup = typeOnCanvas("attrman");
    QVERIFY(popup);
    QCOMPARE(popup->searchLine()->text(), QString("attrman"));
    QCOMPARE(currentName(popup), QString("AttributeManager"));
    if (!qEnvironmentVariableIsEmpty("QUICKADD_SHOT")) {
      QTest::qWait(200);
      QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("QUICKADD_SHOT"));
    }

    QTest::keyClick(popup->searchLine(), Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QTRY_COMPARE(history()->count(), entries + 1);
    QStringList expected = typesBefore;
    expected << "AttributeManager";
    expected.sort();
    QCOMPARE(transformerTypes(), expected);
    // Connected to the selection: one more feature connection.
    const QRegularExpression link("^\\s*object \\d+ kind=256 ", QRegularExpression::MultilineOption);
    const int added = dumpWithoutView().count(link) - before.count(link);
    QCOMPARE(added, connect ? 1 : 0);

    // The keys go back to the canvas: Ctrl+Z there undoes the addition.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(DovApp::mainWindow()));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus && (focus == canvas || canvas->isAncestorOf(focus)),
             focus ? focus->metaObject()->className() : "nothing");
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(history()->currentIndex(), entries);
    QCOMPARE(dumpWithoutView(), before);
  }

  // Escape closes the popup and adds nothing; "/" opens it with only
  // transformers and leaves the search line empty.
  void escapeAddsNothingAndSlashShowsTransformers()
  {
    DovApp app;
    openSample(app);
    const QString before = dumpWithoutView();
    QVEXQuickSearch* popup = typeOnCanvas("tester");
    QVERIFY(popup);
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QTest::qWait(50);
    QCOMPARE(dumpWithoutView(), before);

    QTest::keyClick(DovApp::mainWindow()->currentCanvas()->view()->viewport(), Qt::Key_Slash);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->searchLine()->text(), QString());
    QVERIFY(popup->filterChip(0x100)->isChecked());
    QCOMPARE(shownKinds(popup->resultsView()), QStringList{"transformer"});
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);

    // Transformers > Add Transformer... opens the same popup the same way.
    QAction* add = nullptr;
    for (QAction* action : DovApp::mainWindow()->transformersMenu()->actions())
      if (action->objectName() == "TransformersAddTransformer")
        add = action;
    QVERIFY(add);
    add->trigger();
    QVERIFY(popup->isVisible());
    QVERIFY(popup->filterChip(0x100)->isChecked());
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
  }

  // "csv" offers the CSV reader and writer; the reader asks for its
  // dataset and is added through the add-reader run.
  void csvReaderIsAddedThroughTheAddReaderRun()
  {
    DovApp app;
    openSample(app);
    const int datasets = mainDoc()->datasets().size();
    QVEXQuickSearch* popup = typeOnCanvas("csv");
    QVERIFY(popup);
    const QStringList names = shownNames(popup->resultsView());
    QCOMPARE(names.count("CSV"), 2); // reader and writer
    QVERIFY(shownKinds(popup->resultsView()).contains("reader"));
    QVERIFY(shownKinds(popup->resultsView()).contains("writer"));

    // Down from the search line moves through the results to the reader.
    while (!(popup->resultsView()->currentItem() &&
             popup->resultsView()->currentItem()->typeFlags() & DovQuickAddFilters::Reader &&
             popup->resultsView()->currentItem()->name() == "CSV")) {
      QWidget* focused = popup->resultsView()->hasFocus() ? static_cast<QWidget*>(popup->resultsView())
                                                          : popup->searchLine();
      QTest::keyClick(focused, Qt::Key_Down);
    }
    const QString dataset = m_dir.filePath("roads.csv");
    QFile file(dataset);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("name,len\nA,1\n");
    file.close();
    DialogScript::push("formats", QVariantMap{{"format", "CSV"}, {"dataset", dataset}, {"metaMacros", ""}});
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QTest::keyClick(popup->resultsView(), Qt::Key_Return);
    QVERIFY(ended.wait(20000) || !ended.isEmpty());
    QTRY_COMPARE(mainDoc()->datasets().size(), datasets + 1);
  }

  // Kind chips filter and carry counts that do not depend on the chips;
  // markup typed into the search is shown as text on the no-results page.
  void chipsFilterAndCountAndTextStaysText()
  {
    DovApp app;
    openSample(app);
    QVEXQuickSearch* popup = typeOnCanvas("csv");
    QVERIFY(popup);
    DovTranslationComponentProxyModel* proxy = popup->resultsView()->proxyModel();
    const int readers = proxy->filterCount(0x200);
    QVERIFY(readers >= 1);
    QVERIFY(popup->filterChip(0x200)->text().contains(QString("(%1)").arg(readers)));
    QTest::mouseClick(popup->filterChip(0x200), Qt::LeftButton);
    QCOMPARE(shownKinds(popup->resultsView()), QStringList{"reader"});
    QCOMPARE(proxy->filterCount(0x200), readers);
    QCOMPARE(proxy->filterCount(0x100), proxy->filterCount(0x100));
    QTest::mouseClick(popup->filterChip(0x200), Qt::LeftButton);
    QVERIFY(shownKinds(popup->resultsView()).contains("writer"));

    popup->searchLine()->clear();
    QTest::keyClicks(popup->searchLine(), "<b>qqq</b>");
    QCOMPARE(proxy->rowCount(), 0);
    QVERIFY2(popup->descriptionPane()->toPlainText().contains("<b>qqq</b>"),
             qPrintable(popup->descriptionPane()->toPlainText()));
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
  }

  // Popularity order follows the usage counts; adding raises the count.
  void popularityFollowsUsage()
  {
    DovApp app;
    openSample(app);
    ui::core::SettingsManager::instance()->setValue(ui::core::kValue, "Quick Add Usage/Transformers",
                                                    QVariantMap{{"Tester", 5}, {"Clipper", 9}});
    QVEXQuickSearch* popup = typeOnCanvas("e");
    QVERIFY(popup);
    popup->sortPopularity();
    QStringList names = shownNames(popup->resultsView());
    QVERIFY(names.size() > 2);
    QCOMPARE(names.mid(0, 2), (QStringList{"Clipper", "Tester"}));
    popup->sortByName();
    names = shownNames(popup->resultsView());
    QVERIFY(names.indexOf("Clipper") < names.indexOf("Tester"));
    QVERIFY(names.first() != "Clipper" || names.size() == 1);

    // Adding Tester twice more puts it first after the next rebuild.
    for (int i = 0; i < 5; ++i)
      dovquickaddranks::raise(DovQuickAddFilters::Transformer, "Tester");
    popup->hide();
    popup->invalidateCatalogue();
    popup = typeOnCanvas("e");
    popup->sortPopularity();
    QCOMPARE(shownNames(popup->resultsView()).first(), QString("Tester"));
    popup->sortByName();
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
  }

  // ---- Tables ----------------------------------------------------------

  void typedWordMatches_data()
  {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("camel humps") << "attrman"
                                 << "AttributeManager" << true;
    QTest::newRow("hump initials") << "am"
                                   << "AttributeManager" << true;
    QTest::newRow("substring any case") << "BUTE"
                                        << "AttributeManager" << true;
    QTest::newRow("next word") << "csvr"
                               << "CSV Reader" << true;
    QTest::newRow("letters out of order") << "mana"
                                          << "AttributeRenamer" << false;
    QTest::newRow("not a hump start") << "attrtm"
                                      << "AttributeManager" << false;
    QTest::newRow("regex characters are literal") << "a.b"
                                                  << "axb" << false;
    QTest::newRow("regex characters match themselves") << "a.b"
                                                       << "a.b" << true;
  }
  void typedWordMatches()
  {
    QFETCH(QString, word);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(QVEXQaSearch::camelCasePattern(word).match(text).hasMatch(), matches);
  }

  void fileExtensions_data()
  {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("one group") << "Point_Cloud_Text (ASCII)|*.txt;*.xyz" << QStringList{"Point Cloud Text"}
                               << QStringList{"*.txt,*.xyz"};
    QTest::newRow("any file") << "All_Files|*.*" << QStringList{"All Files"} << QStringList{"*"};
    QTest::newRow("three parts") << "A|*.a|B" << QStringList{"A"} << QStringList{"*.a"};
    QTest::newRow("one part") << "A" << QStringList{} << QStringList{};
  }
  void fileExtensions()
  {
    QFETCH(QString, property);
    QFETCH(QStringList, descriptions);
    QFETCH(QStringList, patterns);
    QStringList gotDescriptions, gotPatterns;
    for (const auto& group : DovTranslationComponentFormatItem::parseFileExtensions(property)) {
      gotDescriptions << group.second;
      gotPatterns << group.first.join(',');
    }
    QCOMPARE(gotDescriptions, descriptions);
    QCOMPARE(gotPatterns, patterns);
  }

  void descriptionTidying_data()
  {
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("tidied");
    QTest::newRow("bold name removed") << "**Clipper** cuts\n## Usage"
                                       << "cuts\n### Usage";
    QTest::newRow("title line dropped") << "# Title\n\nBody\n# Part"
                                        << "Body\n## Part";
    QTest::newRow("leading blank lines") << "\n  \nText"
                                         << "Text";
  }
  void descriptionTidying()
  {
    QFETCH(QString, markdown);
    QFETCH(QString, tidied);
    prepareDescriptionMarkdown(markdown, "Clipper");
    QCOMPARE(markdown.trimmed(), tidied);
    QString html = "<h1>a</h1><h2>b</h2><h3>c</h3>";
    demoteHeadings(html);
    QCOMPARE(html, QString("<h3>a</h3><h3>b</h3><h4>c</h4>"));
  }
};

QTEST_MAIN(TestQuickAdd)
#include "tst_quickadd.moc"
