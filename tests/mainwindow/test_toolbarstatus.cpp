// The main tool bar's arrangement across starts (an older saved arrangement
// upgraded once, nothing written that the user did not change, the user's
// own arrangement through the options' Toolbar page), the status bar's
// left, right and temporary messages, and the help state in the log.

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovtoolbarmanager.h"
#include "dovtoolbaroptionspage.h"
#include "qdovstatusbar.h"

#include "qvexext/qvexhelpengine.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvextoolbar.h"
#include "qvexlog/qvexlogmanager.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/files.h"
#include "vexuicore/settingsmanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

ui::core::SettingsManager* settings() { return ui::core::SettingsManager::instance(); }

QStringList stored(const QString& key) { return settings()->value(ui::core::kValue, key).toStringList(); }

void click(QWidget* page, const char* button)
{
  auto* target = page->findChild<QPushButton*>(QString::fromLatin1(button));
  QVERIFY2(target && target->isEnabled(), button);
  QTest::mouseClick(target, Qt::LeftButton);
}

// Opens the options on their Toolbar page from the tool bar's context menu,
// as the user does, and lets `edit` work on the page before one Apply.
void customizeToolBar(DovMainWindow* window, const std::function<void(DovToolBarOptionsPage*)>& edit)
{
  bool edited = false;
  DialogAnswer answer;
  answer.kind = "options";
  answer.value = 1;
  answer.callback = [&](QObject* dialog) {
    auto* page = dialog->findChild<DovToolBarOptionsPage*>();
    if (page) {
      // On screen, so that the clicks reach the page's buttons.
      auto* shown = static_cast<QWidget*>(dialog);
      shown->show();
      if (QTest::qWaitForWindowExposed(shown)) {
        edit(page);
        edited = !QTest::currentTestFailed();
      }
      shown->hide();
    }
    return QVariant();
  };
  DialogScript::push(answer);
  QVEXToolBar* bar = window->mainToolBar();
  QMenu* menu = bar->createContextMenu(bar);
  QAction* customize = nullptr;
  for (QAction* action : menu->actions())
    if (action->text().remove('&') == "Customize Toolbar...")
      customize = action;
  QVERIFY(customize);
  customize->trigger();
  delete menu;
  QVERIFY(edited);
}

} // namespace

class TestToolBarStatus : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // An arrangement an older version saved is upgraded at the first start
  // and written under the current key, which the next start reads alone.
  void olderLayoutUpgradedOnce_data()
  {
    QTest::addColumn<QStringList>("older");
    QTest::addColumn<QStringList>("upgraded");
    QTest::addRow("no server commands: as it was")
        << QStringList{"FileOpen", "ToolsAutolayout", "", "EditPaste"}
        << QStringList{"FileOpen", "ToolsAutolayout", "", "EditPaste"};
    QTest::addRow("deployment before the first server command")
        << QStringList{"FileNew", "FileServerDownload", "FileServerPublish"}
        << QStringList{"FileNew", "FileServerDeploymentAction", "FileServerDownload", "FileServerPublish"};
    QTest::addRow("retired commands dropped")
        << QStringList{"FileNew",         "EditNodeCut",  "",         "FileServerRepublish",
                       "ToolsAutolayout", "EditNodeCopy", "EditPaste"}
        << QStringList{"FileNew", "", "FileServerDeploymentAction", "FileServerRepublish"};
    QTest::addRow("already knows deployment: kept whole")
        << QStringList{"FileServerDeploymentAction", "FileServerPublish", "EditNodeCut", "ToolsAutolayout"}
        << QStringList{"FileServerDeploymentAction", "FileServerPublish", "EditNodeCut", "ToolsAutolayout"};
  }
  void olderLayoutUpgradedOnce()
  {
    QFETCH(QStringList, older);
    QFETCH(QStringList, upgraded);
    settings()->setValue(ui::core::kValue, DovToolBarManager::kOlderSettingsKey, older);
    {
      DovApp app;
      app.commandLineInfo().parse({"vexdovel"});
      QVERIFY(app.init());
      QCOMPARE(stored(DovToolBarManager::kSettingsKey), upgraded);
      const QStringList shown = DovApp::mainWindow()->toolBarManager()->toolBarLayout();
      for (const QString& id : shown)
        QVERIFY2(id.isEmpty() || upgraded.contains(id), qPrintable(id));
      QVERIFY(DovApp::mainWindow()->close());
    }
    // Once upgraded, the older arrangement is no longer read.
    settings()->setValue(ui::core::kValue, DovToolBarManager::kOlderSettingsKey, QStringList{"FileStop"});
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QCOMPARE(stored(DovToolBarManager::kSettingsKey), upgraded);
    QVERIFY(!DovApp::mainWindow()->toolBarManager()->toolBarLayout().contains("FileStop") ||
            upgraded.contains("FileStop"));
  }

  // A user who never arranged the tool bar gets the default one at every
  // start: closing the window or resetting the windows writes nothing.
  void defaultLayoutIsNotWritten()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    const QStringList layout = window->toolBarManager()->toolBarLayout();
    QCOMPARE(layout.mid(0, 4), (QStringList{"FileNew", "FileOpen", "FileSave", ""}));
    window->dovToolBarManager()->restoreToolBarLayout();
    QVERIFY(window->close());
    QVERIFY(!settings()->hasValue(DovToolBarManager::kSettingsKey));
    QVERIFY(!settings()->hasValue(DovToolBarManager::kOlderSettingsKey));
  }

  // The user's own arrangement, made on the Toolbar page: shown at once,
  // kept for the next start; applying the page unchanged writes nothing,
  // and its reset brings back the default bar.
  void userArrangementThroughTheOptions()
  {
    QStringList arranged;
    {
      DovApp app;
      app.commandLineInfo().parse({"vexdovel"});
      QVERIFY(app.init());
      DovMainWindow* window = DovApp::mainWindow();
      const QStringList defaultBar = window->toolBarManager()->toolBarLayout();

      customizeToolBar(window, [](DovToolBarOptionsPage*) {});
      QVERIFY(!settings()->hasValue(DovToolBarManager::kSettingsKey));

      customizeToolBar(window, [&](DovToolBarOptionsPage* page) {
        QListWidget* list = page->layoutList();
        // Take Open off, add a command that is offered but not shown, and
        // move the first button down one place.
        list->setCurrentRow(1);
        QCOMPARE(list->currentItem()->data(Qt::UserRole).toString(), QString("FileOpen"));
        click(page, "toolBarRemove");
        QTreeWidgetItem* offered = nullptr;
        for (QTreeWidgetItemIterator it(page->availableTree()); *it && !offered; ++it) {
          const QString id = (*it)->data(0, Qt::UserRole).toString();
          if (!id.isEmpty() && id != "FileOpen" && !page->layout().contains(id))
            offered = *it;
        }
        QVERIFY(offered);
        page->availableTree()->setCurrentItem(offered);
        list->setCurrentRow(list->count() - 1);
        click(page, "toolBarAdd");
        list->setCurrentRow(0);
        click(page, "toolBarDown");
        arranged = page->layout();
      });
      QVERIFY(!arranged.contains("FileOpen"));
      QCOMPARE(arranged.value(1), QString("FileNew"));
      QCOMPARE(window->toolBarManager()->toolBarLayout(), arranged);
      QCOMPARE(stored(DovToolBarManager::kSettingsKey), arranged);
      QVERIFY(window->close());
    }
    {
      DovApp app;
      app.commandLineInfo().parse({"vexdovel"});
      QVERIFY(app.init());
      DovMainWindow* window = DovApp::mainWindow();
      QCOMPARE(window->toolBarManager()->toolBarLayout(), arranged);
      QStringList reset;
      customizeToolBar(window, [&](DovToolBarOptionsPage* page) {
        click(page, "toolBarReset");
        reset = page->layout();
      });
      QCOMPARE(reset.mid(0, 3), (QStringList{"FileNew", "FileOpen", "FileSave"}));
      QCOMPARE(window->toolBarManager()->toolBarLayout(), reset);
    }
  }

  // Tools > VEX Options: the General and Translation Log pages show the
  // stored values and write what the user changed; a shared resources
  // folder that does not exist is refused with a message.
  void optionsPagesWriteWhatTheUserChanged()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    const QString sharedBefore = DovSettingsMgr::getSharedResourcesPath();
    const QString editorBefore = DovSettingsMgr::getTextEditor();
    QVERIFY(DovSettingsMgr::getShowStartPage());
    QVERIFY(!settings()->getLogDebugInformation());

    bool edited = false;
    DialogAnswer answer;
    answer.kind = "options";
    answer.value = 1;
    answer.callback = [&](QObject* dialog) {
      for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().contains("settings store"))
          return QVariant();
      auto* general = dialog->findChild<QWidget*>("generalOptionsPage");
      auto* log = dialog->findChild<QWidget*>("logOptionsPage");
      if (!general || !log || !dialog->findChild<QWidget*>("toolBarOptionsPage"))
        return QVariant();
      general->findChild<QCheckBox*>("showStartPage")->setChecked(false);
      general->findChild<QComboBox*>("connectionStyle")->setCurrentIndex(2);
      general->findChild<QLineEdit*>("sharedResources")->setText("/no/such/folder");
      log->findChild<QCheckBox*>("logDebug")->setChecked(true);
      edited = true;
      return QVariant();
    };
    DialogScript::push(answer);
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    QAction* options = nullptr;
    for (QAction* action : window->toolsMenu()->actions())
      if (action->objectName() == "ToolsVEXOptions")
        options = action;
    QVERIFY(options);
    options->trigger();
    QVERIFY(edited);
    QVERIFY(!DovSettingsMgr::getShowStartPage());
    QCOMPARE(DovSettingsMgr::getConnectionStyle(), 2);
    QCOMPARE(DovApp::connectionStyle(), 2);
    QVERIFY(settings()->getLogDebugInformation());
    QCOMPARE(DovSettingsMgr::getSharedResourcesPath(), sharedBefore);
    QCOMPARE(DovSettingsMgr::getTextEditor(), editorBefore);
    bool told = false;
    for (const auto& record : DialogScript::records())
      told = told || record.texts.value(0).contains("/no/such/folder");
    QVERIFY(told);
  }

  // The help engine's state is logged once per change: help there at the
  // start is no news, its loss is told once, its return once after that.
  void helpStatusLoggedOncePerChange()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    auto logged = [](bool available) {
      int count = 0;
      for (const auto& entry : QVEXLogManager::instance()->entries())
        count += entry.text == QVEXHelpStatusMessage(available) ? 1 : 0;
      return count;
    };
    window->logHelpStatusMessage(true);
    QCOMPARE(logged(true), 0);
    QCOMPARE(logged(false), 0);
    window->logHelpStatusMessage(false);
    window->logHelpStatusMessage(false);
    QCOMPARE(logged(false), 1);
    window->logHelpStatusMessage(true);
    window->logHelpStatusMessage(true);
    QCOMPARE(logged(true), 1);
    QCOMPARE(logged(false), 1);
  }

  // Left messages are one line; a temporary message takes their place and
  // gives it back; the busy indicator hides the left label without losing
  // what is written to it meanwhile.
  void statusBarMessages()
  {
    QMainWindow window;
    auto* bar = new QDovStatusBar(&window);
    window.setStatusBar(bar);
    window.resize(800, 300);
    window.show();
    auto* left = bar->findChild<QLabel*>("StatusLeft");
    auto* area = bar->findChild<QStackedWidget*>("StatusLeftArea");
    QVERIFY(left && area);

    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bar->setLeftMessage("Translation\nsucceeded");
    QCOMPARE(bar->leftMessage(), QString("Translation succeeded"));
    QTRY_COMPARE(left->text(), QString("Translation succeeded"));

    bar->showMessage("Saving...", 50);
    QCOMPARE(left->text(), QString("Saving..."));
    bar->setRightMessage("Read 10 features\nfrom CSV");
    QCOMPARE(bar->rightMessage(), QString("Read 10 features from CSV"));
    QTRY_COMPARE(left->text(), QString("Translation succeeded"));
    QCOMPARE(bar->leftMessage(), QString("Translation succeeded"));

    bar->enableBusyIndicator(true);
    QVERIFY(bar->isBusyIndicatorOn());
    QCOMPARE(area->currentWidget(), bar->findChild<QProgressBar*>("StatusBusy"));
    bar->setLeftMessage("Translation paused");
    bar->showMessage("Copied");
    QVERIFY(bar->isBusyIndicatorOn());
    bar->clearMessage();
    bar->enableBusyIndicator(false);
    QCOMPARE(area->currentWidget(), left);
    QCOMPARE(left->text(), QString("Translation paused"));
  }

  // The top border follows the theme; without the theme value it is grey.
  void statusBarBorderColour()
  {
    QVEXThemeSettings::instance()->setThemeName("NoSuchTheme");
    QCOMPARE(QDovStatusBar().styleSheet(), QString("QStatusBar { border-top: 1px solid #808080  }"));

    const QString folder = ui::core::vexHome() + "themes/Framed/";
    QVERIFY(QDir().mkpath(folder));
    QFile ini(folder + "theme.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\nDovelStatusBarFrameColor=10, 20, 30, 255\n");
    ini.close();
    QVEXThemeSettings::instance()->setThemeName("Framed");
    QCOMPARE(QDovStatusBar().styleSheet(), QString("QStatusBar { border-top: 1px solid #0a141e  }"));
    QVEXThemeSettings::instance()->setThemeName("NoSuchTheme");
  }
};

QTEST_MAIN(TestToolBarStatus)
#include "test_toolbarstatus.moc"
