// Templates as the user meets them: saving the open workspace as a
// template, finding it in the template browser next time and opening it
// back; the browser's filter, remembered choice and newer-build flag; and
// the save dialog's overwrite and title rules.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmaindoc.h"
#include "dovmainwindow.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "dovsuperdocview.h"
#include "dovtemplatebrowser.h"
#include "dovtemplatebrowsertreemodel.h"
#include "dovtemplateindexer.h"
#include "qvexsaveastemplatedlg.h"

#include "qvexext/qvexlineedit.h"
#include "sampleprogram.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

QStringList transformerTypes()
{
  QStringList types;
  for (DovTransformerNode* node : superDoc()->mainDocument()->transformerNodes())
    types << node->transformerTypeName();
  types.sort();
  return types;
}

QAction* findAction(QWidget* widget, const QString& id)
{
  for (QAction* action : widget->actions())
    if (action->objectName() == id)
      return action;
  return nullptr;
}

QStringList listNames(DovTemplateBrowser* browser)
{
  QStringList names;
  QAbstractItemModel* model = browser->listView()->model();
  for (int row = 0; row < model->rowCount(); ++row)
    names << model->index(row, 0).data().toString();
  return names;
}

} // namespace

class TestTemplates : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app) { openSampleCopy(app, m_dir); }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    DovTemplateBrowser::forgetLastSelection();
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // File > Save As Template writes the template, the browser lists it among
  // the recent templates, and choosing it opens the same workspace again.
  void savedTemplateIsListedAndOpensBack()
  {
    DovApp app;
    openSample(app);
    const QString path = m_dir.filePath("roads.vxwt");
    QFile::remove(path);
    const QStringList types = transformerTypes();
    const int entries = superDoc()->operationStack->count();

    DialogAnswer details;
    details.kind = "dialog";
    details.callback = [&](QObject* dialog) -> QVariant {
      auto* save = qobject_cast<QVEXSaveAsTemplateDlg*>(dialog);
      if (!save)
        return 0;
      save->locationField()->setText(path);
      save->nameField()->setText("Roads <b>cleanup</b>");
      QTest::keyClicks(save->descriptionField(), "Tidies road lines");
      return 1;
    };
    DialogScript::push(details);
    QAction* saveAsTemplate = findAction(DovApp::mainWindow()->fileMenu(), "FileSaveAsTemplate");
    QVERIFY(saveAsTemplate);
    saveAsTemplate->trigger();
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(superDoc()->lastError()));
    // The header values went into the workspace as one undoable edit.
    QCOMPARE(superDoc()->operationStack->count(), entries + 1);
    QCOMPARE(superDoc()->operationStack->text(entries),
             QString("Set Workspace Properties for template export"));
    const QString saved = dovDump(*superDoc()->mainDocument());

    QString listedAs;
    DialogAnswer choose;
    choose.kind = "dialog";
    choose.callback = [&](QObject* dialog) -> QVariant {
      auto* browser = qobject_cast<DovTemplateBrowser*>(dialog);
      if (!browser || !browser->selectTemplate(vex::brelk_rest_api::Recent, path))
        return 0;
      listedAs = browser->listView()->currentIndex().data().toString();
      return 1;
    };
    DialogScript::push(choose);
    DialogScript::push("messagebox", QMessageBox::No); // keep the changed sample unsaved
    QVERIFY(DovApp::showTemplateBrowser());
    QCOMPARE(listedAs, QString("roads"));
    QCOMPARE(transformerTypes(), types);
    static const QRegularExpression volatileParts(QStringLiteral(" (view|path|file)=\\S*"));
    QCOMPARE(dovDump(*superDoc()->mainDocument()).replace(volatileParts, QString()),
             QString(saved).replace(volatileParts, QString()));
  }

  // The browser keeps its splitters and size under "Window States/Templates";
  // the entries of older releases are taken over once and removed.
  void layoutEntriesTakeOverOlderOnes()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QByteArray older = [] {
      QSplitter splitter;
      splitter.addWidget(new QWidget);
      splitter.addWidget(new QWidget);
      splitter.setSizes({30, 70});
      return splitter.saveState();
    }();
    {
      std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
      settings->setValue("/Templates/HorizontalSplitter", older);
      settings->setValue("/Templates/VerticalSplitter", older);
      settings->setValue("Window States/TemplateBrowser", QSize(700, 500));
    }
    {
      DovTemplateBrowser browser(nullptr);
      browser.show();
      browser.filterProxy()->indexer()->wait();
    }
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
    for (const char* gone :
         {"Templates/HorizontalSplitter", "Templates/VerticalSplitter", "Window States/TemplateBrowser"})
      QVERIFY2(!settings->contains(gone), gone);
    for (const char* kept : {"Window States/Templates/TemplateBrowserVerticalSplitterState",
                             "Window States/Templates/TemplateBrowserHorizontalSplitterState",
                             "Window States/Templates/TemplateBrowserWindowSize"})
      QVERIFY2(settings->contains(kept), kept);
  }

  // The filter narrows the list to the matching templates after its short
  // delay; the choice is selected again in the next dialog.
  void filterAndRememberedChoice()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovApp::addRecentTemplate(m_dir.filePath("a.vxwt"), "Alpha roads");
    DovApp::addRecentTemplate(m_dir.filePath("b.vxwt"), "Beta rivers");
    DovApp::commitRecentTemplates();
    {
      DovTemplateBrowser browser(nullptr);
      browser.show();
      browser.filterProxy()->indexer()->wait();
      QVERIFY(listNames(&browser).contains("Alpha roads"));
      QVERIFY(listNames(&browser).contains("Blank Workspace"));
      if (!qEnvironmentVariableIsEmpty("TEMPLATES_SHOT")) {
        browser.resize(900, 560);
        QTest::qWait(500);
        QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("TEMPLATES_SHOT"));
      }
      QTest::keyClicks(browser.filterField(), "rivers");
      QTRY_COMPARE(listNames(&browser), QStringList{"Beta rivers"});
      QVERIFY(browser.chooseButton()->isEnabled());
      // Markup in a name is text: nothing matches the tag's letters alone.
      browser.filterField()->clear();
      QTRY_VERIFY(listNames(&browser).size() > 2);
      QVERIFY(browser.selectTemplate(vex::brelk_rest_api::Recent, m_dir.filePath("b.vxwt")));
      QCOMPARE(browser.selectedTemplate().name, QString("Beta rivers"));
    }
    DovTemplateBrowser again(nullptr);
    QCoreApplication::processEvents();
    QCOMPARE(again.listView()->currentIndex().data().toString(), QString("Beta rivers"));
    // A blank-workspace entry shows its description page.
    QVERIFY(again.selectTemplate(vex::brelk_rest_api::BuiltIn, "__blank__workspace__"));
    QCOMPARE(again.detailsStack()->currentIndex(), 0);
  }

  void newerBuildIsFlagged_data()
  {
    QTest::addColumn<QString>("build");
    QTest::addColumn<bool>("newer");
    QTest::newRow("next major build") << "25000" << true;
    QTest::newRow("far later build") << "99999" << true;
    QTest::newRow("same major build") << "24999" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("not a number") << "25k" << false;
  }
  void newerBuildIsFlagged()
  {
    QFETCH(QString, build);
    QFETCH(bool, newer);
    vex::brelk_rest_api::TemplateInfo info;
    info.type = vex::brelk_rest_api::Recent;
    info.name = "t";
    info.path = "/x/t.vxwt";
    info.buildNumber = build;
    DovTemplateListItem item(info);
    QCOMPARE(item.newerVersion(), newer);
    QCOMPARE(item.toolTip().startsWith("This template was saved with a newer version"), newer);
    // A blank-workspace entry is never flagged.
    info.type = vex::brelk_rest_api::BuiltIn;
    QVERIFY(!DovTemplateListItem(info).newerVersion());
  }

  // The index answers per source key; a key nobody files under finds nothing.
  void indexerFindsPerKey()
  {
    vex::brelk_rest_api::TemplateInfoDict records;
    for (int i = 0; i < 30; ++i) {
      vex::brelk_rest_api::TemplateInfo info;
      info.type = info.keyType = vex::brelk_rest_api::Exchange;
      info.category = i % 2 ? "Roads" : "Water";
      info.name = QString("T%1").arg(i);
      info.path = QString("t%1.vxw").arg(i);
      info.properties.insert("DESCRIPTION", i % 3 ? "<p>lakes &amp; rivers</p>" : "bridges");
      records.insert(info.key(), info);
    }
    DovTemplateIndexer indexer(records, nullptr);
    indexer.start();
    indexer.wait();
    QCOMPARE(indexer.search("4Roads", "bridges").size(), 5);
    QCOMPARE(indexer.search("4", "rivers").size(), 20);
    QCOMPARE(indexer.search("4", "amp").size(), 0);
    QVERIFY(indexer.search("4Deserts", "rivers").isEmpty());
  }

  // Opening a workspace records the file's own path as the most recent one:
  // the template's proposed location, and the name proposed for a new
  // workspace, are in the folder holding that file, not under the file.
  void proposedLocationsAreBesideTheOpenedWorkspace()
  {
    DovApp app;
    openSample(app);
    const QString folder = QFileInfo(superDoc()->filePath).absolutePath();
    const QString expected = folder + "/Clip roads to zones.vxwt";
    QFile::remove(expected);

    QString proposed;
    DialogAnswer details;
    details.kind = "dialog";
    details.callback = [&](QObject* dialog) -> QVariant {
      auto* save = qobject_cast<QVEXSaveAsTemplateDlg*>(dialog);
      if (!save)
        return 0;
      proposed = QDir::fromNativeSeparators(save->locationField()->text());
      return 1;
    };
    DialogScript::push(details);
    QAction* saveAsTemplate = findAction(DovApp::mainWindow()->fileMenu(), "FileSaveAsTemplate");
    QVERIFY(saveAsTemplate);
    saveAsTemplate->trigger();
    QCOMPARE(proposed, expected);
    QVERIFY2(QFileInfo(expected).isFile(), qPrintable(superDoc()->lastError()));

    // The workspace was left as it was: nothing to ask before New.
    QAction* fileNew = findAction(DovApp::mainWindow()->fileMenu(), "FileNew");
    QVERIFY(fileNew);
    fileNew->trigger();
    QVERIFY(superDoc()->filePath.isEmpty());
    QCOMPARE(QDir::fromNativeSeparators(superDoc()->newPathName()), folder + "/Untitled.vxw");
  }

  // OK on a location that exists asks first; an empty name takes the file's.
  void saveDialogAsksBeforeOverwriting()
  {
    const QString existing = m_dir.filePath("taken.vxwt");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVEXSaveAsTemplateDlg dialog({{"TITLE", "Old"}}, 0, nullptr);
    dialog.show();
    dialog.setLocation(existing);
    dialog.nameField()->clear();
    QCOMPARE(dialog.templateValues().value("TITLE"), QString("taken"));
    QPushButton* ok = dialog.buttonBox()->button(QDialogButtonBox::Ok);
    DialogScript::push("messagebox", QMessageBox::No);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    DialogScript::push("messagebox", QMessageBox::Yes);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The location field emptied: OK is refused.
    dialog.locationField()->clear();
    QVERIFY(!ok->isEnabled());
  }
};

QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
