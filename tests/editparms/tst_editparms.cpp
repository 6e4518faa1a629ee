// A transformer's parameters from the canvas, through the running program
// on a copy of the sample workspace: a double-click on the Logger and its
// parameter button open the transformer's form; OK records one undoable
// entry, Cancel leaves the workspace exactly as it was. The transformer
// editor's scripted seam drives the dialog editor's other outcomes.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasobjectinfo.h"
#include "dovcanvasscenecontroller.h"
#include "dovdialogeditor.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovparameterbutton.h"
#include "dovsuperdocview.h"
#include "editpropertiesaction.h"

#include "dovdumpcompare.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexconditionalmap.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparametercheckbox.h"
#include "qvexext/qvexparameterchoice.h"
#include "qvexext/qvexparameterguilinetable.h"
#include "qvexext/qvexparameterpassword.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexparametereditor.h"
#include "sampleprogram.h"
#include "seams/catalogue.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "ui/param/def/parameter.h"
#include "ui/xform/view/editparms.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/services.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <sys/stat.h>

using platform::seams::DialogAnswer;
using platform::seams::DialogRecord;
using platform::seams::DialogScript;
using ui::xform::view::EditParamsRequest;

namespace {

DovTransformerNode* transformerNamed(const QString& name)
{
  for (DovTransformerNode* node : superDoc()->mainDocument()->transformerNodes())
    if (node->name() == name)
      return node;
  return nullptr;
}

DovTransformerNode* logger() { return transformerNamed("Logger"); }

// The documents, one line per object (so that a difference names its
// object); the history is checked on its own.
QStringList dump() { return dovDumpLines(dovDumpWithoutHistory(*superDoc())); }

// Runs `drive` on the transformer dialog as soon as it is open (it is
// modal: the caller's click returns only when it closed).
void whenDialogOpens(std::function<void(QVEXQueryDialog*)> drive)
{
  // The pending timer keeps the attempt alive; the attempt itself holds it
  // weakly, so nothing is left once the dialog was found or time ran out.
  auto attempt = std::make_shared<std::function<void(int)>>();
  std::weak_ptr<std::function<void(int)>> weak = attempt;
  *attempt = [drive, weak](int left) {
    auto* dialog = qobject_cast<QVEXQueryDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      drive(dialog);
      return;
    }
    if (auto self = weak.lock(); self && left > 0)
      QTimer::singleShot(20, [self, left] { (*self)(left - 1); });
  };
  QTimer::singleShot(0, [attempt] { (*attempt)(250); });
}

// Replaces a field's text as the user does: select all, type.
void retype(QLineEdit* edit, const QString& text)
{
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

// What the Logger's dialog must offer, checked on the open dialog; sets
// Level to Warning and the maximum to 500 (after trying a value out of
// range, which keeps OK disabled with a message beside the field).
void checkAndEditLoggerDialog(QVEXQueryDialog* dialog)
{
  QCOMPARE(dialog->windowTitle(), QString("Logger"));
  QVEXParameter* prefix = dialog->parameterNamed("LOG_PREFIX");
  QVERIFY(prefix && prefix->label());
  QCOMPARE(prefix->label()->text(), QString("Message Prefix:"));
  QVERIFY(dialog->editorNamed("LOG_PREFIX"));

  auto* level = qobject_cast<QVEXParameterChoice*>(dialog->parameterNamed("LOG_LEVEL"));
  QVERIFY(level && level->label());
  QCOMPARE(level->label()->text(), QString("Level:"));
  QStringList entries;
  for (int i = 0; i < level->comboBox()->count(); ++i)
    entries << level->comboBox()->itemText(i);
  entries.removeAll(QString());
  QCOMPARE(entries, QStringList({"Information", "Warning", "Error"}));

  QVEXParameter* maximum = dialog->parameterNamed("MAX_FEATURES");
  QVERIFY(maximum && maximum->label());
  QCOMPARE(maximum->label()->text(), QString("Maximum Features to Log:"));
  QLineEdit* maximumEdit = dialog->editorNamed("MAX_FEATURES");
  QVERIFY(maximumEdit);
  QCOMPARE(maximumEdit->placeholderText(), QString("0 to 1000000"));
  for (const QString& outOfRange : {QString("1000001"), QString("-1"), QString("12.5")}) {
    retype(maximumEdit, outOfRange);
    QVERIFY2(!maximum->isValid(), qPrintable(outOfRange));
    QVERIFY(!maximum->messageLabel()->text().isEmpty());
    QVERIFY(!dialog->okButton()->isEnabled());
  }
  retype(maximumEdit, "1000000");
  QVERIFY(maximum->isValid());
  retype(maximumEdit, "500");
  QVERIFY(maximum->isValid());

  level->comboBox()->setFocus();
  level->comboBox()->setCurrentIndex(level->comboBox()->findText("Warning"));
  QCOMPARE(level->value(), QString("Warning"));
  QVERIFY(dialog->okButton()->isEnabled());
  // Under a real display (xvfb-run with QT_QPA_PLATFORM=xcb) the whole
  // screen, main window and dialog, can be kept for looking at.
  const QString shot = qEnvironmentVariable("VEX_EDITPARMS_SCREENSHOT");
  if (!shot.isEmpty()) {
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
  }
}

// The Logger's definition under another name, with a confirmed password
// field: the sample's Logger becomes one by its type.
bool addPasswordLogger()
{
  QFile file(QString(qgetenv("VEX_SOURCE_DIR")) + "/platform/vextransform/transformers/Logger.vxdef.json");
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QJsonObject definition = QJsonDocument::fromJson(file.readAll()).object();
  definition["name"] = "PasswordLogger";
  definition["displayName"] = "PasswordLogger";
  QJsonArray versions = definition["versions"].toArray();
  QJsonObject version = versions.first().toObject();
  QJsonArray lines = version["parameters"].toArray();
  lines.append("GUI OPTIONAL PASSWORD_CONFIRM DB_PASSWORD not_used Database Password:");
  version["parameters"] = lines;
  versions[0] = version;
  definition["versions"] = versions;
  return platform::seams::Catalogue::addDefinition(QJsonDocument(definition).toJson());
}

// The files under `folder` whose bytes hold `secret` (as UTF-8 or UTF-16).
QStringList filesHolding(const QString& folder, const QString& secret)
{
  const QByteArray utf8 = secret.toUtf8();
  const QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
  QStringList found;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (!file.open(QIODevice::ReadOnly))
      continue;
    const QByteArray bytes = file.readAll();
    if (bytes.contains(utf8) || bytes.contains(utf16))
      found << file.fileName();
  }
  return found;
}

} // namespace

class TestEditParms : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QString m_workspace;

  // The program with a copy of the sample open and shown; `edit` may change
  // the copy's text first.
  void openSample(DovApp& app, std::function<QByteArray(QByteArray)> edit = {})
  {
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    m_workspace = m_dir.filePath(QString("%1.vxw").arg(QTest::currentTestFunction()));
    QFile source(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw");
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    if (edit)
      text = edit(text);
    QFile copy(m_workspace);
    QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write(text);
    copy.close();
    DovApp::activeDocumentController()->openFile(m_workspace, -1);
    DovMainWindow* window = DovApp::mainWindow();
    window->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(window->currentCanvas());
    QVERIFY(logger());
    // The canvas shows the Logger from the start (the view is part of the
    // document's state).
    QVERIFY(loggerItem());
  }

  // The Logger's item on the canvas, scrolled into view.
  static DovGraphicsItem* loggerItem()
  {
    DovGraphicsItem* item = canvas()->sceneController()->itemForObject(logger()->id());
    if (item)
      canvas()->view()->centerOn(item);
    return item;
  }

  // Double-clicks the Logger's body as the user does.
  static void doubleClickLogger()
  {
    DovGraphicsItem* item = loggerItem();
    QVERIFY(item);
    const QRectF rect = item->sceneBoundingRect();
    const QPoint point = canvas()->view()->mapFromScene(QPointF(rect.center().x(), rect.bottom() - 8));
    QTest::mouseDClick(canvas()->view()->viewport(), Qt::LeftButton, {}, point);
  }

  // Double-clicks a transformer's body as the user does.
  static void doubleClickNode(DovTransformerNode* node)
  {
    DovGraphicsItem* item = canvas()->sceneController()->itemForObject(node->id());
    QVERIFY(item);
    canvas()->view()->centerOn(item);
    const QRectF rect = item->sceneBoundingRect();
    const QPoint point = canvas()->view()->mapFromScene(QPointF(rect.center().x(), rect.bottom() - 8));
    QTest::mouseDClick(canvas()->view()->viewport(), Qt::LeftButton, {}, point);
  }

  static DovParameterButton* loggerParameterButton()
  {
    loggerItem();
    for (QGraphicsItem* item : canvas()->scene()->items())
      if (auto* button = dynamic_cast<DovParameterButton*>(item))
        for (QGraphicsItem* up = button->parentItem(); up; up = up->parentItem())
          if (auto* owner = dynamic_cast<DovGraphicsItem*>(up)) {
            if (owner->objectId() == logger()->id())
              return button;
            break;
          }
    return nullptr;
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup()
  {
    DialogScript::setMode(DialogScript::Scripted);
    VEX_SEAMS_CHECK();
  }

  // Double-click, Warning and 500, OK: one entry named after the Logger;
  // undo gives the workspace back exactly; the values survive saving and
  // opening again.
  void doubleClickAppliesOneUndoableEntry()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QStringList before = dump();
    const int entries = history()->count();

    DialogScript::setMode(DialogScript::Interactive);
    bool driven = false;
    whenDialogOpens([&driven](QVEXQueryDialog* dialog) {
      checkAndEditLoggerDialog(dialog);
      driven = true;
      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    doubleClickLogger();
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(driven);

    QCOMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(history()->count() - 1), QString("Update Parameters for 'Logger'"));
    QCOMPARE(logger()->parameterValue("LOG_LEVEL", 0), QString("Warning"));
    QCOMPARE(logger()->parameterValue("MAX_FEATURES", 0), QString("500"));
    QCOMPARE(logger()->parameterValue("LOG_PREFIX", 0), QString("outside zone"));
    QVERIFY(history()->isModified());
    const QStringList after = dump();

    history()->undoLast();
    COMPARE_DUMP(dump(), before);
    QVERIFY(!history()->isModified());
    history()->redoLast();
    COMPARE_DUMP(dump(), after);

    QVERIFY(DovApp::activeDocumentController()->save());
    QVERIFY(DovApp::activeDocumentController()->closeDocument(false));
    DovApp::activeDocumentController()->openFile(m_workspace, -1);
    QVERIFY(logger());
    QCOMPARE(logger()->parameterValue("LOG_LEVEL", 0), QString("Warning"));
    QCOMPARE(logger()->parameterValue("MAX_FEATURES", 0), QString("500"));
  }

  // A value mapper's map in its parameter editor, opened with a double
  // click: a row added and typed into as a user does, OK, and the map is
  // the transformer's value, saved and read back whole.
  void valueMapEditedInTheEditorRoundTrips()
  {
    DovApp app;
    openSample(app, [](QByteArray text) {
      const QByteArray mapper =
          "      <TRANSFORMER ID=\"25\" UID=\"64-25\" TYPE=\"AttributeValueMapper\" VERSION=\"1\" "
          "NAME=\"Mapper\" POSITION=\"1950 -600\" SIZE=\"-1 -1\" ENABLED=\"true\" COLLAPSED=\"false\" "
          "PARMS_EDITED=\"true\" LAST_PARM_EDIT=\"24000\" EXECUTION_IDX=\"0\" NEXT_CHILD=\"3\">\n"
          "        <XFORM_PARM PARM_NAME=\"XFORMER_NAME\" PARM_VALUE=\"Mapper\"/>\n"
          "        <XFORM_PARM PARM_NAME=\"SOURCE_ATTR\" PARM_VALUE=\"ZONE\"/>\n"
          "        <XFORM_PARM PARM_NAME=\"OUTPUT_ATTR\" PARM_VALUE=\"zone_name\"/>\n"
          "        <XFORM_PARM PARM_NAME=\"VALUE_MAP\" PARM_VALUE=\"A Alpha\"/>\n"
          "        <XFORM_PARM PARM_NAME=\"DEFAULT_OUTPUT\" PARM_VALUE=\"\"/>\n"
          "        <PORT ID=\"25.1\" DIR=\"in\" NAME=\"Input\"/>\n"
          "        <PORT ID=\"25.2\" DIR=\"out\" NAME=\"Output\"/>\n"
          "      </TRANSFORMER>\n"
          "    </TRANSFORMERS>";
      const int end = text.indexOf("    </TRANSFORMERS>");
      text.replace(end, int(qstrlen("    </TRANSFORMERS>")), mapper);
      return text.replace("NEXT_ID=\"21\"", "NEXT_ID=\"26\"");
    });
    if (QTest::currentTestFailed())
      return;
    DovTransformerNode* mapper = transformerNamed("Mapper");
    QVERIFY(mapper);
    DovGraphicsItem* item = canvas()->sceneController()->itemForObject(mapper->id());
    QVERIFY(item);
    canvas()->view()->centerOn(item);
    const QRectF rect = item->sceneBoundingRect();
    const QPoint point = canvas()->view()->mapFromScene(QPointF(rect.center().x(), rect.bottom() - 8));

    DialogScript::setMode(DialogScript::Interactive);
    bool driven = false;
    whenDialogOpens([&driven](QVEXQueryDialog* dialog) {
      auto* map = dialog->findChild<QVEXConditionalMap*>("VALUE_MAP");
      QVERIFY(map);
      QTest::mouseClick(map->findChild<QToolButton*>("addRow_VALUE_MAP"), Qt::LeftButton);
      QTableView* cells = map->view();
      for (const auto& [column, text] : {std::pair{0, QString("B")}, std::pair{1, QString("Bravo two")}}) {
        const QModelIndex at = cells->model()->index(1, column);
        cells->setCurrentIndex(at);
        QTest::keyClicks(cells, text.left(1));
        QWidget* editor = cells->indexWidget(at);
        QVERIFY(editor);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits queued
      }
      driven = true;
      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    QTest::mouseDClick(canvas()->view()->viewport(), Qt::LeftButton, {}, point);
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(driven);
    const QString edited = transformerNamed("Mapper")->parameterValue("VALUE_MAP", 0);
    QVERIFY2(edited.startsWith("A Alpha\nB ") && edited.count('\n') == 1, qPrintable(edited));

    QVERIFY(DovApp::activeDocumentController()->save());
    QVERIFY(DovApp::activeDocumentController()->closeDocument(false));
    DovApp::activeDocumentController()->openFile(m_workspace, -1);
    QVERIFY(transformerNamed("Mapper"));
    QCOMPARE(transformerNamed("Mapper")->parameterValue("VALUE_MAP", 0), edited);
  }

  // An AttributeManager of an older file holds its actions on one line:
  // its dialog shows them as rows under the table's headers, and OK with
  // nothing edited keeps the line exactly as it was written.
  void olderAttributeActionsShowAsRows()
  {
    const QByteArray older = "NAME road_name  vex_char(80) RENAME_SET_VALUE ROAD_ID  7  SET_VALUE";
    DovApp app;
    openSample(app, [&older](QByteArray text) {
      return text.replace("PARM_NAME=\"ATTR_TABLE\" PARM_VALUE=\"\"",
                          "PARM_NAME=\"ATTR_TABLE\" PARM_VALUE=\"" + older + "\"");
    });
    if (QTest::currentTestFailed())
      return;
    DovTransformerNode* manager = transformerNamed("AttributeManager");
    QVERIFY(manager);
    QCOMPARE(manager->parameterValue("ATTR_TABLE", 0), QString(older));

    DialogScript::setMode(DialogScript::Interactive);
    QList<QStringList> rows;
    whenDialogOpens([&rows](QVEXQueryDialog* dialog) {
      auto* field = qobject_cast<QVEXParameterGuiLineTable*>(dialog->parameterNamed("ATTR_TABLE"));
      QVERIFY(field);
      QTableWidget* cells = field->tableWidget();
      for (int row = 0; row < cells->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < cells->columnCount(); ++column)
          texts << (cells->item(row, column) ? cells->item(row, column)->text() : QString());
        rows << texts;
      }
      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    doubleClickNode(manager);
    DialogScript::setMode(DialogScript::Scripted);
    QCOMPARE(rows, QList<QStringList>({{"NAME", "road_name", "", "vex_char(80)", "RENAME_SET_VALUE"},
                                       {"ROAD_ID", "", "7", "", "SET_VALUE"}}));
    QCOMPARE(manager->parameterValue("ATTR_TABLE", 0), QString(older));
  }

  // A Calculator line written with "=" would compare, not set: its dialog
  // refuses it at once, OK off and the ":=" form named; with ":=" OK takes
  // the line.
  void calculatorDialogRefusesAnEqualsLine()
  {
    DovApp app;
    openSample(app, [](QByteArray text) {
      const QByteArray calculator =
          "      <TRANSFORMER ID=\"25\" UID=\"64-25\" TYPE=\"Calculator\" VERSION=\"1\" "
          "NAME=\"Calculator\" POSITION=\"1950 -600\" SIZE=\"-1 -1\" ENABLED=\"true\" COLLAPSED=\"false\" "
          "PARMS_EDITED=\"true\" LAST_PARM_EDIT=\"24000\" EXECUTION_IDX=\"0\" NEXT_CHILD=\"4\">\n"
          "        <XFORM_PARM PARM_NAME=\"XFORMER_NAME\" PARM_VALUE=\"Calculator\"/>\n"
          "        <XFORM_PARM PARM_NAME=\"EXPRESSION\" PARM_VALUE=\"label := 1\"/>\n"
          "        <PORT ID=\"25.1\" DIR=\"in\" NAME=\"Input\"/>\n"
          "        <PORT ID=\"25.2\" DIR=\"out\" NAME=\"Output\"/>\n"
          "        <PORT ID=\"25.3\" DIR=\"out\" NAME=\"&lt;Rejected&gt;\"/>\n"
          "      </TRANSFORMER>\n"
          "    </TRANSFORMERS>";
      const int end = text.indexOf("    </TRANSFORMERS>");
      text.replace(end, int(qstrlen("    </TRANSFORMERS>")), calculator);
      return text.replace("NEXT_ID=\"21\"", "NEXT_ID=\"26\"");
    });
    if (QTest::currentTestFailed())
      return;
    DovTransformerNode* calculator = transformerNamed("Calculator");
    QVERIFY(calculator);

    DialogScript::setMode(DialogScript::Interactive);
    bool refused = false;
    QString problem;
    whenDialogOpens([&](QVEXQueryDialog* dialog) {
      QLineEdit* expression = dialog->editorNamed("EXPRESSION");
      QVERIFY(expression);
      retype(expression, "city = upper(NAME)");
      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
      refused = dialog->isVisible() && !dialog->okButton()->isEnabled();
      for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(":="))
          problem = label->text();
      retype(expression, "city := upper(NAME)");
      QVERIFY(dialog->okButton()->isEnabled());
      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    doubleClickNode(calculator);
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(refused);
    QVERIFY2(problem.contains("to set city write \"city := upper(NAME)\""), qPrintable(problem));
    QCOMPARE(calculator->parameterValue("EXPRESSION", 0), QString("city := upper(NAME)"));
  }

  // The parameter button of a Logger whose Level is missing: it shows,
  // opens the same dialog, OK stays disabled until Level has a value, and
  // the button hides once the parameters are complete.
  void parameterButtonOpensTheForm()
  {
    DovApp app;
    openSample(app, [](QByteArray text) {
      return text.replace("PARM_NAME=\"LOG_LEVEL\" PARM_VALUE=\"Information\"",
                          "PARM_NAME=\"LOG_LEVEL\" PARM_VALUE=\"\"");
    });
    if (QTest::currentTestFailed())
      return;
    DovParameterButton* button = loggerParameterButton();
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    QCOMPARE(button->imageState(), QString("red"));
    const int entries = history()->count();

    DialogScript::setMode(DialogScript::Interactive);
    bool driven = false;
    whenDialogOpens([&driven](QVEXQueryDialog* dialog) {
      auto* level = qobject_cast<QVEXParameterChoice*>(dialog->parameterNamed("LOG_LEVEL"));
      QVERIFY(level);
      QVERIFY(!dialog->okButton()->isEnabled());
      checkAndEditLoggerDialog(dialog);
      driven = true;
      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    const QPoint centre = canvas()->view()->mapFromScene(button->mapToScene(button->boundingRect().center()));
    QTest::mouseClick(canvas()->view()->viewport(), Qt::LeftButton, {}, centre);
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(driven);

    QCOMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(history()->count() - 1), QString("Update Parameters for 'Logger'"));
    QCOMPARE(logger()->parameterValue("LOG_LEVEL", 0), QString("Warning"));
    QTRY_VERIFY(!loggerParameterButton() || !loggerParameterButton()->isVisible());
  }

  void cancelAfterEditsChangesNothing_data()
  {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape key") << true;
  }

  // Edits, then Cancel (or Escape): no entry, not modified, the same dump.
  void cancelAfterEditsChangesNothing()
  {
    QFETCH(bool, escape);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QStringList before = dump();
    const int entries = history()->count();

    DialogScript::setMode(DialogScript::Interactive);
    bool driven = false;
    whenDialogOpens([&driven, escape](QVEXQueryDialog* dialog) {
      checkAndEditLoggerDialog(dialog);
      retype(dialog->editorNamed("LOG_PREFIX"), "changed");
      driven = true;
      if (escape) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return;
      }
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button != dialog->okButton() && button->text().remove('&') == "Cancel")
          QTest::mouseClick(button, Qt::LeftButton);
    });
    doubleClickLogger();
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(driven);

    QCOMPARE(history()->count(), entries);
    QVERIFY(!history()->isModified());
    COMPARE_DUMP(dump(), before);
    // The next editor shows the workspace's values, not the cancelled ones.
    QCOMPARE(logger()->transformerCfg()->parameterValue("LOG_PREFIX", 0), QString("outside zone"));
  }

  void scriptedOutcomes_data()
  {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaceDefinition");
    QTest::addColumn<int>("code");
    QTest::newRow("accepted") << 0 << false << 0;
    QTest::newRow("cancelled") << 1 << false << 1;
    QTest::newRow("needs review") << 2 << false << 3;
    QTest::newRow("other answer") << 7 << false << 4;
    QTest::newRow("definition replaced") << 0 << true << 0;
    QTest::newRow("definition replaced, cancelled") << 1 << true << 1;
  }

  // The editor's answers map to the result codes; only an accepted edit
  // changes the workspace, and whatever a refused edit wrote is undone.
  void scriptedOutcomes()
  {
    QFETCH(int, answer);
    QFETCH(bool, replaceDefinition);
    QFETCH(int, code);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QStringList before = dump();
    const int entries = history()->count();
    // A refused edit may put a saved copy of the definition back: keep what
    // is compared, not the definition.
    const QStringList parameterNames = logger()->transformerCfg()->getParameterNames();

    DialogAnswer scripted;
    scripted.kind = "editparms";
    scripted.callback = [answer, replaceDefinition](QObject* dialog) {
      auto* request = qobject_cast<EditParamsRequest*>(dialog);
      request->input->current->setParameterValue("LOG_LEVEL", "Error");
      if (replaceDefinition)
        request->input->current->definitionReplaced = 1;
      return QVariant(answer);
    };
    DialogScript::push(scripted);
    DovDialogEditor editor(DovApp::dialogParent());
    QCOMPARE(editor.editTransformerParameters(logger(), QString()), code);

    const QList<DialogRecord> records = recordsOfKind("editparms");
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().title, QString("Logger"));
    QCOMPARE(records.first().texts, parameterNames);
    QCOMPARE(records.first().extra.value("single").toBool(), true);
    if (code == 0) {
      QCOMPARE(history()->count(), entries + 1);
      QCOMPARE(logger()->parameterValue("LOG_LEVEL", 0), QString("Error"));
      QCOMPARE(logger()->lastEditBuild(), 24627);
      history()->undoLast();
      QCOMPARE(logger()->lastEditBuild(), 24000);
    } else {
      QCOMPARE(history()->count(), entries);
      QCOMPARE(logger()->transformerCfg()->parameterValue("LOG_LEVEL", 0), QString("Information"));
      QCOMPARE(logger()->transformerCfg()->definitionReplaced, uint8_t(0));
    }
    COMPARE_DUMP(dump(), before);
  }

  // Accepting without a change still records the entry (its clean-up of
  // unreferenced user parameters); annotations are their own undoable part.
  void unchangedAndAnnotations()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QStringList before = dump();
    const int entries = history()->count();
    DovDialogEditor editor(DovApp::dialogParent());
    DialogScript::push("editparms", 0);
    QCOMPARE(editor.editTransformerParameters(logger(), QString()), 0);
    QCOMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(history()->count() - 1), QString("Update Parameters for 'Logger'"));
    QCOMPARE(logger()->parameterValue("LOG_LEVEL", 0), QString("Information"));
    history()->undoLast();
    COMPARE_DUMP(dump(), before);

    DialogAnswer annotate;
    annotate.kind = "editparms";
    annotate.callback = [](QObject* dialog) {
      auto* request = qobject_cast<EditParamsRequest*>(dialog);
      request->input->current->setParameterAnnotation("LOG_PREFIX", {"why the prefix", true});
      return QVariant(0);
    };
    DialogScript::push(annotate);
    QCOMPARE(editor.editTransformerParameters(logger(), QString()), 0);
    const auto noted = logger()->parameterAnnotations;
    QCOMPARE(noted.size(), 1);
    QCOMPARE(noted.first().first, QString("LOG_PREFIX"));
    QCOMPARE(noted.first().second, QString("why the prefix"));

    // Removing it again: cleared on redo, back on undo.
    const QStringList annotated = dump();
    DialogAnswer remove;
    remove.kind = "editparms";
    remove.callback = [](QObject* dialog) {
      qobject_cast<EditParamsRequest*>(dialog)->input->current->setParameterAnnotation("LOG_PREFIX", {});
      return QVariant(0);
    };
    DialogScript::push(remove);
    QCOMPARE(editor.editTransformerParameters(logger(), QString()), 0);
    QVERIFY(logger()->parameterAnnotations.isEmpty());
    history()->undoLast();
    COMPARE_DUMP(dump(), annotated);
    history()->undoLast();
    COMPARE_DUMP(dump(), before);
  }

  // A user parameter created from a field joins the same entry; undo
  // removes the parameter and the reference together.
  void createdUserParameterJoinsTheEntry()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QStringList before = dump();
    const int entries = history()->count();
    GlobalParameterMgr* parameters = superDoc()->mainDocument()->globalParameterMgr();
    QVERIFY(!parameters->getIsParameter("LOG_TEXT"));

    DialogAnswer create;
    create.kind = "editparms";
    create.callback = [](QObject* dialog) {
      auto* request = qobject_cast<EditParamsRequest*>(dialog);
      ui::param::def::Parameter definition("LOG_TEXT", "Log Text:", 0);
      definition.guiType = ui::param::def::guitype::Type::fromGuiLine("GUI TEXT LOG_TEXT Log Text:");
      definition.defaultValue = QVariant("from a user parameter");
      request->output->createdParameters.append(definition);
      request->input->current->setParameterValue("LOG_PREFIX", "$(LOG_TEXT)");
      return QVariant(0);
    };
    DialogScript::push(create);
    DovDialogEditor editor(DovApp::dialogParent());
    QCOMPARE(editor.editTransformerParameters(logger(), QString()), 0);
    QCOMPARE(history()->count(), entries + 1);
    QVERIFY(parameters->getIsParameter("LOG_TEXT"));
    QCOMPARE(logger()->parameterValue("LOG_PREFIX", 0), QString("$(LOG_TEXT)"));
    history()->undoLast();
    QVERIFY(!parameters->getIsParameter("LOG_TEXT"));
    COMPARE_DUMP(dump(), before);
  }

  // In the real dialog: the field's user-parameter button creates a user
  // parameter; the field reads "$(LOG_PREFIX)", OK records the parameter and
  // the reference in one entry, and undo removes both.
  void userParameterFromTheField()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QStringList before = dump();
    const int entries = history()->count();
    GlobalParameterMgr* parameters = superDoc()->mainDocument()->globalParameterMgr();
    QVERIFY(!parameters->getIsParameter("LOG_PREFIX"));

    DialogScript::setMode(DialogScript::Interactive);
    bool driven = false;
    whenDialogOpens([&driven](QVEXQueryDialog* dialog) {
      QVEXParameter* prefix = dialog->parameterNamed("LOG_PREFIX");
      QVERIFY(prefix && prefix->userParameterButton());
      // The definition dialog of the new parameter answers from the script.
      DialogScript::setMode(DialogScript::Scripted);
      DialogScript::push("userparamdefinition", true);
      QTimer::singleShot(50, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* create = menu->findChild<QAction*>("createUserParameter");
        QVERIFY(create);
        menu->setActiveAction(create);
        QTest::keyClick(menu, Qt::Key_Return);
      });
      QTest::mouseClick(prefix->userParameterButton(), Qt::LeftButton);
      QTRY_COMPARE(prefix->value(), QString("$(LOG_PREFIX)"));
      driven = true;
      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    doubleClickLogger();
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(driven);

    QCOMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(history()->count() - 1), QString("Update Parameters for 'Logger'"));
    QVERIFY(parameters->getIsParameter("LOG_PREFIX"));
    QCOMPARE(logger()->parameterValue("LOG_PREFIX", 0), QString("$(LOG_PREFIX)"));
    QCOMPARE(logger()->parameterValue("LOG_PREFIX", 2), QString("outside zone"));
    history()->undoLast();
    QVERIFY(!parameters->getIsParameter("LOG_PREFIX"));
    COMPARE_DUMP(dump(), before);
  }

  // A password typed into the transformer's dialog, and the workspace
  // password asked for on closing, reach the workspace only sealed: the
  // saved file, the log (kept and mirrored), the dialog records and every
  // file the program wrote hold no clear text, and the reopened workspace
  // gives back the sealed values, which open to the typed texts.
  void typedPasswordIsNeverInClear()
  {
    const QString secret = QStringLiteral("Typed-s3cr3t!pw");
    const QString workspaceSecret = QStringLiteral("Whole-w0rkspace#pw");
    const QString logFile = m_dir.filePath("password.log");
    const QString recordFile = m_dir.filePath("password-records.jsonl");
    qputenv("VEX_STANDIN_LOG_FILE", logFile.toLocal8Bit());
    qputenv("VEX_STANDIN_DIALOG_RECORD", recordFile.toLocal8Bit());
    const auto unsetEnvironment = qScopeGuard([] {
      qunsetenv("VEX_STANDIN_LOG_FILE");
      qunsetenv("VEX_STANDIN_DIALOG_RECORD");
      QVEXLogManager::instance()->setLogLevel(QString(), QVEXLogManager::kDefaultLevel);
      QVEXLogManager::instance()->setLogLevel("dov", QVEXLogManager::kDefaultLevel);
    });
    QVEXLogManager::instance()->setLogLevel(QString(), 0);
    QVEXLogManager::instance()->setLogLevel("dov", 0);
    QVERIFY(addPasswordLogger());
    DovApp app;
    openSample(app,
               [](QByteArray text) { return text.replace("TYPE=\"Logger\"", "TYPE=\"PasswordLogger\""); });
    if (QTest::currentTestFailed())
      return;
    const int entries = history()->count();

    DialogScript::setMode(DialogScript::Interactive);
    bool driven = false;
    whenDialogOpens([&driven, secret](QVEXQueryDialog* dialog) {
      auto* field = qobject_cast<QVEXParameterPassword*>(dialog->parameterNamed("DB_PASSWORD"));
      QVERIFY(field && field->confirmationEdit());
      QCOMPARE(field->passwordEdit()->echoMode(), QLineEdit::Password);
      QCOMPARE(field->confirmationEdit()->echoMode(), QLineEdit::Password);
      retype(field->passwordEdit(), secret);
      retype(field->confirmationEdit(), secret + "x");
      QVERIFY(!field->isValid());
      QVERIFY(!field->messageLabel()->text().isEmpty());
      QVERIFY(!dialog->okButton()->isEnabled());
      // A key pair others can read seals nothing: the field says why and
      // the password is not stored empty.
      QVERIFY(!QVEXParameterPassword::passwordEncrypt("probe").isEmpty()); // the pair exists
      const QByteArray key = QFile::encodeName(platform::seams::Folders::keyFolder() + "/vex.key");
      QCOMPARE(chmod(key.constData(), 0644), 0);
      retype(field->confirmationEdit(), secret);
      QVERIFY(!field->isValid());
      QVERIFY2(field->messageLabel()->text().contains("key pair is refused"),
               qPrintable(field->messageLabel()->text()));
      QVERIFY(!dialog->okButton()->isEnabled());
      QCOMPARE(chmod(key.constData(), 0600), 0);
      retype(field->confirmationEdit(), secret + "x");
      retype(field->confirmationEdit(), secret);
      QVERIFY(field->isValid());
      QVERIFY(dialog->okButton()->isEnabled());
      driven = true;
      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    doubleClickLogger();
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(driven);

    QCOMPARE(history()->count(), entries + 1);
    const QString sealed = logger()->parameterValue("DB_PASSWORD", 0);
    QVERIFY2(sealed.startsWith("vexsealed:"), qPrintable(sealed));
    QVERIFY(!sealed.contains(secret));
    QCOMPARE(ui::core::rsaDecrypt(sealed), secret);
    QVERIFY(DovApp::activeDocumentController()->save());
    // Closing a workspace that holds a password offers to protect it with
    // one: Yes, the workspace password typed into the scripted password
    // form, and the changes saved.
    DialogScript::push("messagebox", QMessageBox::Yes);
    DialogScript::push("query", QVariantMap{{"ws_password", workspaceSecret}});
    DialogScript::push("messagebox", QMessageBox::Yes);
    QVERIFY(DovApp::activeDocumentController()->closeDocument(false));
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    QCOMPARE(recordsOfKind("query").size(), 1);

    QFile saved(m_workspace);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    saved.close();
    QVERIFY(bytes.contains(sealed.toUtf8()));

    // Opening again asks for the workspace password; the values come back
    // sealed as they were saved.
    DialogScript::push("password", workspaceSecret);
    DovApp::activeDocumentController()->openFile(m_workspace, -1);
    QVERIFY(logger());
    QCOMPARE(logger()->parameterValue("DB_PASSWORD", 0), sealed);
    QCOMPARE(ui::core::rsaDecrypt(logger()->parameterValue("DB_PASSWORD", 0)), secret);
    const QString workspacePassword = superDoc()->primaryDocument()->parameterValue("PASSWORD", 2);
    QVERIFY2(workspacePassword.startsWith("vexsealed:"), qPrintable(workspacePassword));
    QCOMPARE(ui::core::rsaDecrypt(workspacePassword), workspaceSecret);
    QCOMPARE(recordsOfKind("password").size(), 1);

    const QString seamsRoot = QFileInfo(platform::seams::Folders::userResourceFolder()).absolutePath();
    QVERIFY(filesHolding(m_dir.path(), sealed).contains(QFileInfo(m_workspace).absoluteFilePath()));
    for (const QString& typed : {secret, workspaceSecret}) {
      QVERIFY(!bytes.contains(typed.toUtf8()));
      for (const QVEXLogManager::LogEntry& entry : QVEXLogManager::instance()->entries())
        QVERIFY2(!entry.text.contains(typed), qPrintable(entry.text));
      for (const DialogRecord& record : DialogScript::records()) {
        const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(record.toVariantMap())).toJson();
        QVERIFY2(!text.contains(typed.toUtf8()), text.constData());
      }
      // Every file written: the workspace, the log mirror, the record file,
      // and the program's user, settings and temporary folders.
      QCOMPARE(filesHolding(m_dir.path(), typed), QStringList());
      QCOMPARE(filesHolding(seamsRoot, typed), QStringList());
    }
    QVERIFY(QFile::exists(recordFile));
  }

  void floatDivision_data()
  {
    QTest::addColumn<int>("lastEdit");
    QTest::addColumn<bool>("prompt");
    QTest::newRow("15178 prompts") << 15178 << true;
    QTest::newRow("15179 does not") << 15179 << false;
  }

  // The editor offers floating-point division to transformers last edited
  // up to 15178; choosing it for all moves every such transformer to 15180
  // in the same entry, and undo puts each back.
  void floatDivision()
  {
    QFETCH(int, lastEdit);
    QFETCH(bool, prompt);
    DovApp app;
    openSample(app, [lastEdit](QByteArray text) {
      return text.replace("LAST_PARM_EDIT=\"24000\"",
                          QByteArray("LAST_PARM_EDIT=\"") + QByteArray::number(lastEdit) + '"');
    });
    if (QTest::currentTestFailed())
      return;
    DovTransformerNode* other = transformerNamed("Clipper");
    QVERIFY(other);
    other->setLastEditBuild(12000);
    const QStringList before = dump();

    bool offered = !prompt;
    DialogAnswer answer;
    answer.kind = "editparms";
    answer.callback = [&offered](QObject*) {
      offered = QVEXParameterEditor::promptForFloatDivision;
      if (offered) {
        QVEXParameterEditor::updateAllTransformersToFloat = true;
        QVEXParameterEditor::promptForFloatDivision = false;
      }
      return QVariant(0);
    };
    DialogScript::push(answer);
    DovDialogEditor editor(DovApp::dialogParent());
    QCOMPARE(editor.editTransformerParameters(logger(), QString()), 0);
    QCOMPARE(offered, prompt);
    // Switching the Logger to floating-point division is a parameter edit
    // of its own (stamped with this build), even with no value changed.
    QCOMPARE(logger()->lastEditBuild(), prompt ? 24627 : lastEdit);
    QCOMPARE(other->lastEditBuild(), prompt ? 15180 : 12000);
    history()->undoLast();
    QCOMPARE(other->lastEditBuild(), 12000);
    QCOMPARE(logger()->lastEditBuild(), lastEdit);
    COMPARE_DUMP(dump(), before);
  }

  // In the real dialog: a Logger last edited in build 15000 offers the
  // switch to floating-point division; choosing it moves every old
  // transformer to 15180 within the same entry.
  void floatDivisionSwitchInTheDialog()
  {
    DovApp app;
    openSample(app, [](QByteArray text) {
      return text.replace("LAST_PARM_EDIT=\"24000\"", "LAST_PARM_EDIT=\"15000\"");
    });
    if (QTest::currentTestFailed())
      return;
    DovTransformerNode* other = transformerNamed("Clipper");
    other->setLastEditBuild(12000);
    const int entries = history()->count();

    DialogScript::setMode(DialogScript::Interactive);
    bool driven = false;
    whenDialogOpens([&driven](QVEXQueryDialog* dialog) {
      auto* floating =
          qobject_cast<QVEXParameterCheckBox*>(dialog->parameterNamed("VEXEDITOR_FLOAT_DIVISION_FOR_ALL"));
      QVERIFY(floating);
      QVERIFY(!floating->checkBox()->isChecked());
      QTest::mouseClick(floating->checkBox(), Qt::LeftButton, {},
                        QPoint(6, floating->checkBox()->height() / 2));
      QVERIFY(floating->checkBox()->isChecked());
      driven = true;
      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    doubleClickLogger();
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(driven);
    QCOMPARE(history()->count(), entries + 1);
    QCOMPARE(other->lastEditBuild(), 15180);
    QCOMPARE(logger()->lastEditBuild(), 24627);
    // The switch is no parameter of the Logger.
    QVERIFY(!logger()->parameterNames().contains("VEXEDITOR_FLOAT_DIVISION_FOR_ALL"));
    history()->undoLast();
    QCOMPARE(other->lastEditBuild(), 12000);
    QCOMPARE(logger()->lastEditBuild(), 15000);
  }

  // A transformer whose definition is not installed offers no editor: the
  // canvas answers that nothing opened.
  void missingDefinitionOffersNoEditor()
  {
    DovApp app;
    openSample(app,
               [](QByteArray text) { return text.replace("TYPE=\"Logger\"", "TYPE=\"NoSuchTransformer\""); });
    if (QTest::currentTestFailed())
      return;
    QVERIFY(!logger()->transformerCfg());
    QVERIFY(!canvas()->sceneController()->editProperties(loggerItem()));
    QVERIFY(recordsOfKind("editparms").isEmpty());
  }

  void propertyActionKinds_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    QTest::newRow("transformer") << 64 << 6 << "Logger" << true << "&Properties...";
    QTest::newRow("transformer, no editor wanted") << 64 << 0 << "Logger" << false << "&Properties...";
    QTest::newRow("connection") << 256 << 6 << "" << false << "&Properties...";
    QTest::newRow("attribute with {}") << 8192 << 2 << "list{}" << false << "&Edit Attribute...";
    QTest::newRow("attribute value") << 4096 << 3 << "a" << true << "&Edit Value...";
    QTest::newRow("feature type") << 32 << 6 << "roads" << true << "&Properties...";
  }

  // The action's text and whether it is offered, by object kind: only where
  // the dialog editor has a dialog.
  void propertyActionKinds()
  {
    QFETCH(int, kind);
    QFETCH(int, behaviour);
    QFETCH(QString, name);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    DovCanvasObjectInfo info;
    info.setObjectId(5);
    info.setObjectType(kind);
    info.setName(name);
    info.setProperty(DovObjProps::PropEditBehaviour, behaviour);
    EditPropertiesAction action(nullptr, &info, nullptr);
    QCOMPARE(action.isVisible(), visible);
    QCOMPARE(action.text(), text);
    QCOMPARE(action.objectName(), QString("EditProperties"));
    QCOMPARE(action.shortcut().isEmpty(), !(behaviour == 2 || behaviour == 6));
    QVERIFY(!action.isEnabled()); // no canvas
  }

  // One property editor at a time: a trigger while one is open does
  // nothing; a locked canvas disables the action.
  void onePropertyEditorAtATime()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovCanvasObjectInfo info;
    info.setObjectId(logger()->id());
    info.setObjectType(DovObjProps::Transformer);
    info.setProperty(DovObjProps::PropEditBehaviour, 6);
    EditPropertiesAction second(canvas(), &info, nullptr);
    QVERIFY(second.isEnabled());

    bool wasOpen = false;
    DialogAnswer nested;
    nested.kind = "editparms";
    nested.callback = [&second, &wasOpen](QObject*) {
      wasOpen = EditPropertiesAction::editorOpen();
      second.onTriggered();
      return QVariant(1);
    };
    DialogScript::push(nested);
    EditPropertiesAction first(canvas(), &info, nullptr);
    first.onTriggered();
    QVERIFY(wasOpen);
    QVERIFY(!EditPropertiesAction::editorOpen());
    QCOMPARE(recordsOfKind("editparms").size(), 1);

    // Closed again: the next trigger opens the editor.
    DialogScript::push("editparms", 1);
    second.onTriggered();
    QCOMPARE(recordsOfKind("editparms").size(), 2);

    canvas()->setLocked(true);
    second.updateState();
    QVERIFY(!second.isEnabled());
    canvas()->setLocked(false);
  }
};

QTEST_MAIN(TestEditParms)
#include "tst_editparms.moc"
