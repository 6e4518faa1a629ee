// Message boxes and dialogs answered by script, the "do not ask again"
// store, recent-file and recent-template lists, action bases, choosers and
// the start-up helpers.

#include "qvexext/ivexupdatableaction.h"
#include "qvexext/qvexabout.h"
#include "qvexext/qvexabstracttoggledaction.h"
#include "qvexext/qvexabstracttriggeredaction.h"
#include "qvexext/qvexapplication.h"
#include "qvexext/qvexattributepromptdlg.h"
#include "qvexext/qvexcommandbasedaction.h"
#include "qvexext/qvexcursor.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexhelpengine.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexmultilistpromptdlg.h"
#include "qvexext/qvexpasswordpromptdialog.h"
#include "qvexext/qvexplainmessagebox.h"
#include "qvexext/qvexprogressdialog.h"
#include "qvexext/qvexrecentfilemanager.h"
#include "qvexext/qvexrecenttemplatemanager.h"
#include "qvexext/qvexrichedit.h"
#include "qvexext/qvexselectiondialog.h"
#include "qvexext/qvexselectionwidget.h"
#include "qvexext/qvexsplashscreen.h"
#include "qvexext/qvexstockactions.h"
#include "qvexext/recentfileaction.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexres/qvexresourcemanager.h"
#include "seams/calls.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "vexobj/formatregistry.h"
#include "vexuicore/safetextdocument.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

using platform::seams::DialogAnswer;
using platform::seams::DialogRecord;
using platform::seams::DialogScript;
using Button = QMessageBox::StandardButton;

namespace {

// A picture 8 pixels wide and height pixels high, as PNG bytes.
QByteArray pngBytes(int height)
{
  // The height is what the tests look for later: a label, box or document that really read the
  // picture grows by at least this many pixels. The fill gives the image defined contents, since a
  // new QImage starts with uninitialised pixels.
  QImage image(8, height, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  // QBuffer writes straight into bytes through the pointer, so the array is complete when it is
  // returned, although the buffer is still open.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A 600-pixel-high picture on disk, the file hostile markup names.
QString pictureFile()
{
  // Static, so the directory and the path handed out stay valid for every test row in the process;
  // the directory is removed when the static is destroyed at exit.
  static QTemporaryDir dir;
  const QString path = dir.filePath("tall.png");
  // The picture is written at the first call, and later calls find it and return the same path.
  if (!QFile::exists(path)) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
      file.write(pngBytes(600));
  }
  return path;
}

// An own dialog as the programs write them: a name field and OK/Cancel.
class NameDialog : public QVEXDialog
{
public:
  // The help key goes to the base class. The tests read it back as helpKey in the dialog record
  // and as the keyword of the help requests.
  explicit NameDialog(QWidget* parent = nullptr) : QVEXDialog(QStringLiteral("name_help"), parent)
  {
    // Recorded by the script as "objectName" among the extra values, which
    // dialogCallbackFillsTheRealDialog compares.
    setObjectName(QStringLiteral("nameDialog"));
    setWindowTitle(QStringLiteral("Rename"));
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("name"));
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // QDialog's accept() and reject() both end in the virtual done(), so one override there sees
    // OK and Cancel alike, and a result set by the script as well.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit);
    layout->addWidget(buttons);
  }
  // Refuses to close with OK while the name is empty.
  void done(int r) override
  {
    // Returning without the base call leaves the dialog open with its result unset. Just the
    // accepted case is held back, so Cancel still closes a dialog whose name is empty.
    if (r == QDialog::Accepted && edit->text().isEmpty())
      return;
    QVEXDialog::done(r);
  }
  // Counts how often the base class asks for the settings. The tests expect 1 even after several
  // exec() calls on the same object, and one save after one accepted run.
  int loads = 0;
  int saves = 0;
  QLineEdit* edit;
  QDialogButtonBox* buttons;

protected:
  // The overrides count and store nothing, so a NameDialog leaves no settings behind unless a test
  // calls the size functions itself.
  void loadSettings() override { ++loads; }
  void saveSettings() override { ++saves; }
};

// An action whose two hooks leave a count, so a test can tell a click that arrived from one that
// was swallowed by a disabled button.
class CountingAction : public QVEXAbstractTriggeredAction
{
public:
  using QVEXAbstractTriggeredAction::QVEXAbstractTriggeredAction;
  int triggered = 0;
  int updates = 0;
  void onTriggered() override { ++triggered; }
  void updateState() override
  {
    ++updates;
    // Odd polls enable and even polls disable: the first updateState() makes updates 1 and enables
    // the action, the second makes it 2 and disables it. actionBasesDispatch relies on this order.
    setEnabled(updates % 2 == 1);
  }
};

// Keeps every state it is told about, so a test can check the order of the changes as well as
// their number.
class CountingToggle : public QVEXAbstractToggledAction
{
public:
  using QVEXAbstractToggledAction::QVEXAbstractToggledAction;
  QList<bool> toggles;
  void onToggled(bool on) override { toggles << on; }
};

// Separates the two halves of a command: query() answers from a flag the test sets, and execute()
// counts. A trigger while allowed is false must leave runs as it was.
class Command : public QVEXCommandBasedAction
{
public:
  using QVEXCommandBasedAction::QVEXCommandBasedAction;
  bool allowed = true;
  int runs = 0;
  bool query() override { return allowed; }
  void execute() override { ++runs; }
};

QSettings* dovelApplicationSettings()
{
  // No parent is passed, so the caller has to delete the object. The tests hold it in a unique_ptr
  // within a short scope, which also writes pending values out when it ends.
  return ui::core::SettingsManager::instance()->getApplicationSettings(QStringLiteral("VEX Dovel"), nullptr);
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and reads its columns with QFETCH by name.
class TestQVEXExt : public QObject
{
  Q_OBJECT
private slots:
  // The name set here is the title that message boxes show when the caller gives none, and the
  // rows of messageBoxesRecordAndAnswer expect it. A test that changes it has to put it back.
  void initTestCase() { setApplicationName(QStringLiteral("VEX Dovel"), false); }
  // Runs before every test and every data row, with cleanup() after each. The tests count dialog
  // records from zero, so they depend on starting with an empty script.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The real box, laid out and shown: every text in it is plain text, so
  // markup a file name or reason carries shows as written and loads nothing.
  void boxShowsFileTextAsWritten_data()
  {
    // The one column is used for both texts of the box, so each row tries the main and the
    // informative text together.
    QTest::addColumn<QString>("hostile");
    const QString picture = pictureFile();
    // Reading this device never reaches an end, so a box that followed the address would hang here
    // instead of failing a height check.
    QTest::newRow("device") << QString("<img src=\"file:///dev/zero\">");
    QTest::newRow("local picture") << QString("Cannot open <img src=\"file://%1\">").arg(picture);
    QTest::newRow("plain path") << QString("<b>x</b><img src=\"%1\" width=900>").arg(picture);
    // Text beginning with an html tag is what Qt's automatic detection takes for rich text, so
    // this row fails if a label is left on Qt::AutoText.
    QTest::newRow("style sheet") << QString("<html><link rel=\"stylesheet\" href=\"%1\">y").arg(picture);
  }
  void boxShowsFileTextAsWritten()
  {
    QFETCH(QString, hostile);
    // The same string is passed as text and as informative text, which is why two equal entries
    // are expected below.
    std::unique_ptr<QMessageBox> box(
        createPlainMessageBox(nullptr, QMessageBox::Critical, "Hostile", hostile, hostile, QMessageBox::Ok));
    box->show();
    // The box gets its final layout when it is shown. Its height says nothing about the contents
    // before that.
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QStringList shown;
    // The format is checked on every label, including those without text such as the one for the
    // icon; just the labels with text are collected for the comparison.
    for (QLabel* label : box->findChildren<QLabel*>()) {
      QCOMPARE(label->textFormat(), Qt::PlainText);
      if (!label->text().isEmpty())
        shown << label->text();
    }
    // Exactly two entries, unchanged: this fails when a text is escaped, shortened, or shown in a
    // further label.
    QCOMPARE(shown, QStringList({hostile, hostile}));
    // A picture read from the file would make the box at least its height.
    QVERIFY2(box->height() < 400, qPrintable(QString::number(box->height())));
    // Saves a picture of the box, named after the data row, when the variable names a folder. The
    // outcome of the test does not depend on it.
    if (const QString shots = qEnvironmentVariable("VEX_DIALOG_SHOTS"); !shots.isEmpty())
      box->grab().save(QDir(shots).filePath(QString("hostilebox-%1.png").arg(QTest::currentDataTag())));
  }

  // Labels and tool tips over names from files, laid out for real: each
  // shows the name as written and reads no picture it names.
  void widgetsShowFileNamesAsWritten_data()
  {
    QTest::addColumn<QString>("widget");
    QTest::newRow("selection heading") << "selection";
    QTest::newRow("selection entry tip") << "entrytip";
    QTest::newRow("list element prompt") << "multilist";
    QTest::newRow("rich text editor") << "richedit";
    QTest::newRow("text editor") << "textedit";
  }
  void widgetsShowFileNamesAsWritten()
  {
    QFETCH(QString, widget);
    const QString hostile = QString("<img src=\"file://%1\">").arg(pictureFile());
    // Owns the widget under test until the end of the row. Each branch below either sets shown and
    // label for the common checks at the end, or does its own checks and returns.
    std::unique_ptr<QWidget> shown;
    QLabel* label = nullptr;
    if (widget == "selection" || widget == "entrytip") {
      auto* selection = new QVEXSelectionWidget(hostile, false, false, 0);
      selection->setItemList({hostile}, {});
      // From here the unique_ptr owns the widget; the raw pointer stays usable for looking up its
      // children.
      shown.reset(selection);
      label = selection->findChild<QLabel*>();
      // The tip is measured in a window of its own, so this case finds another label than the
      // heading picked just above.
      if (widget == "entrytip") {
        auto* list = selection->findChild<QListWidget*>();
        QVERIFY(list && list->count() == 1);
        // The tip as the list's view hands it to the tool tip label.
        QToolTip::showText(QPoint(200, 200), list->item(0)->toolTip());
        // The tip may come up a moment after the call, so the check is repeated while events are
        // processed, until it holds or times out.
        QTRY_VERIFY(QToolTip::isVisible());
        // Without this reset the heading found above would pass for the tip's label if no tip
        // window were found.
        label = nullptr;
        // Qt's tool tip label is a private class, so it can be recognised by its class name alone,
        // among the top-level widgets.
        for (QWidget* top : QApplication::topLevelWidgets())
          if (top->inherits("QTipLabel") && top->isVisible())
            label = qobject_cast<QLabel*>(top);
        QVERIFY(label);
        QVERIFY2(label->sizeHint().height() < 400, qPrintable(QString::number(label->sizeHint().height())));
        QToolTip::hideText();
        // The common checks below ask for plain text format and measure the selection widget,
        // which is not what this row is about.
        return;
      }
    } else if (widget == "richedit" || widget == "textedit") {
      // A comment's text edited as rich text: its picture is never read.
      std::unique_ptr<QTextEdit> edit;
      if (widget == "richedit")
        edit = std::make_unique<QVEXRichEdit>();
      else
        edit = std::make_unique<QVEXTextEdit>();
      // The leading paragraph is a marker: the plain text starts with "note" only if the string
      // was read as HTML. Taken literally it would start with the paragraph tag.
      edit->setHtml(QString("<p>note</p><p>%1</p>").arg(hostile));
      edit->resize(300, 200);
      edit->show();
      QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
      QCOMPARE(edit->toPlainText().left(4), QString("note"));
      // Two short paragraphs stay far below 400 pixels, while the 600-pixel picture alone would go
      // over it.
      QVERIFY2(edit->document()->size().height() < 400,
               qPrintable(QString::number(edit->document()->size().height())));
      if (const QString shots = qEnvironmentVariable("VEX_DIALOG_SHOTS"); !shots.isEmpty())
        edit->grab().save(QDir(shots).filePath(QString("hostileeditor-%1.png").arg(widget)));
      return;
    } else if (widget == "multilist") {
      // The base-class pointer is enough for the common checks, which need no more than show(),
      // height() and the label.
      shown = std::make_unique<QVEXMultiListPromptDlg>(hostile, QStringList{"a"}, false);
      // The prompt may put words of its own around the name, so the label is found by what it
      // contains and not by equality.
      for (QLabel* candidate : shown->findChildren<QLabel*>())
        if (candidate->text().contains(hostile))
          label = candidate;
    }
    // Also catches a row whose widget name matches no branch: label is still null then, and shown
    // is empty and must not be used.
    QVERIFY(label);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY2(label->text().contains(hostile), qPrintable(label->text()));
    // The picture read would make the label at least its 600 pixels high.
    QVERIFY2(label->sizeHint().height() < 400, qPrintable(QString::number(label->sizeHint().height())));
    // The whole widget is measured too, so a picture read by some other child than the chosen
    // label would show up here.
    QVERIFY2(shown->height() < 400, qPrintable(QString::number(shown->height())));
    if (const QString shots = qEnvironmentVariable("VEX_DIALOG_SHOTS"); !shots.isEmpty())
      shown->grab().save(QDir(shots).filePath(QString("hostilelabel-%1.png").arg(widget)));
  }

  // Rich text the program builds over text from files is given pictures
  // only from data addresses and the program's resources: a file named in it
  // is never read, however it is written.
  void richTextReadsNoFile_data()
  {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("height"); // of the picture shown; 1 for the empty one
    const QString picture = pictureFile();
    QTest::newRow("file address") << QUrl::fromLocalFile(picture).toString() << 1;
    QTest::newRow("absolute path") << picture << 1;
    // Resolves to the picture only because the test makes the picture's folder the current one. In
    // any other folder the name would lead nowhere and the row would prove nothing.
    QTest::newRow("relative path") << QFileInfo(picture).fileName() << 1;
    QTest::newRow("remote") << "https://example.invalid/a.png" << 1;
    // Shows that pictures are not simply switched off: a 24-pixel picture carried in the address
    // itself has to appear.
    QTest::newRow("data address") << QString("data:image/png;base64," + pngBytes(24).toBase64()) << 24;
    // A well-formed data address whose contents are no picture. It has to end in the empty
    // picture, like a refused address.
    QTest::newRow("broken data") << "data:image/png;base64,AAAA" << 1;
    // A vector picture names files of its own, which its decoder would read:
    // a FIFO there would block the window's thread. Only raster data is decoded.
    static QTemporaryDir fifoDir;
    // The directory is static because the rows run after this function has returned, and the FIFO
    // has to exist by then.
    const QString fifo = fifoDir.filePath("blocks");
    // The first half lets the function run again in the same process, where mkfifo would fail on
    // the name that is already there. Nobody opens the other end, so a reader that opened the FIFO
    // in the usual way would wait.
    QVERIFY(QFile::exists(fifo) || mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    // Builds a vector picture 24 pixels high that holds nothing but a reference to another file.
    // The bytes are returned raw, so the rows can pack them as base64 or percent-encoded and under
    // either type.
    const auto svg = [](const QString& href) {
      return QString("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                     "width=\"8\" height=\"24\"><image xlink:href=\"%1\" width=\"8\" height=\"24\"/></svg>")
          .arg(href)
          .toUtf8();
    };
    QTest::newRow("svg naming a local picture")
        << QString("data:image/svg+xml;base64," + svg(picture).toBase64()) << 1;
    QTest::newRow("svg naming a FIFO") << QString("data:image/svg+xml;base64," + svg(fifo).toBase64()) << 1;
    // The same picture without base64, so the refusal cannot hang on one way of packing the data.
    QTest::newRow("svg, percent-encoded")
        << QString("data:image/svg+xml," + QUrl::toPercentEncoding(QString::fromUtf8(svg(fifo)))) << 1;
    // Here the declared type says PNG and the bytes are a vector picture. The empty result is
    // expected, so the type in the address cannot be what decides.
    QTest::newRow("svg bytes under a raster type")
        << QString("data:image/png;base64," + svg(picture).toBase64()) << 1;
    // The reverse of the row above: PNG bytes under the vector type are shown at their 24 pixels,
    // again by what the bytes are.
    QTest::newRow("raster bytes under the svg type")
        << QString("data:image/svg+xml;base64," + pngBytes(24).toBase64()) << 24;
  }
  void richTextReadsNoFile()
  {
    QFETCH(QString, source);
    QFETCH(int, height);
    // Kept so that the folder can be put back: the current directory belongs to the process, and
    // later tests would inherit a change.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(QFileInfo(pictureFile()).absolutePath());
    const QString html = QString("<img src=\"%1\">").arg(source);
    ui::core::SafeTextDocument own;
    own.setHtml(html);
    // size() lays the document out, which is when its pictures are asked for, so this has to
    // happen while the current folder is still the picture's.
    const int ownHeight = int(own.size().height());
    // A text browser over the same document: its own loader is never asked.
    QTextBrowser browser;
    // setDocument() does not take the document over, so the browser is made its parent and deletes
    // it. The document has to be in place before setHtml(), which fills whichever one is set.
    browser.setDocument(new ui::core::SafeTextDocument(&browser));
    browser.setHtml(html);
    const int browserHeight = int(browser.document()->size().height());
    // Restored before the first check, because a failing QVERIFY2 or QCOMPARE returns from the
    // function at once and would leave the folder changed.
    QDir::setCurrent(cwd);
    // The same bounds apply to the document on its own and to the one inside the browser, so both
    // have to load or refuse alike.
    for (const int shown : {ownHeight, browserHeight}) {
      // The 40 pixels leave room for line height and margins: a row with height 1 accepts 1 to 40,
      // a row with height 24 accepts 24 to 63. The 600-pixel picture falls outside both.
      QVERIFY2(shown >= height && shown < height + 40, qPrintable(QString::number(shown)));
    }
    // For a widget that reads the text with a document of its own, a picture
    // it may not load is taken out, and a raster data picture kept.
    const QString cleaned = ui::core::richTextWithoutOutsideResources(html);
    // The height column doubles as the verdict: 24 means the image tag must survive the cleaning,
    // 1 means it must be gone.
    QCOMPARE(cleaned.contains("<img"), height > 1);
  }

  // --- message boxes -------------------------------------------------------

  void messageBoxesRecordAndAnswer_data()
  {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariant>("answer");
    // Holds the return value as an int: 0 or 1 for the calls that return bool, the button's own
    // value for the one that returns a button.
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    const QString app = QStringLiteral("VEX Dovel");
    // The empty third text is kept in the record, so every text has a fixed position. No title is
    // passed, so the application name is expected.
    QTest::newRow("error") << "error" << QVariant(int(QMessageBox::Ok)) << 1
                           << QStringList{"Failed", "Why", "", "More"} << app << int(QMessageBox::Ok)
                           << int(QMessageBox::Ok);
    QTest::newRow("information titled") << "information" << QVariant(true) << 1 << QStringList{"Done", ""}
                                        << "Title" << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    // A bool answer stands for the positive or negative button of whatever set the box shows; true
    // is Yes here and OK in a box with OK and Cancel.
    QTest::newRow("question yes") << "question" << QVariant(true) << 1
                                  << QStringList{"Save?", "info", "Continue"} << app
                                  << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes);
    // An answer may also be the button's name as a string. Together with the neighbouring rows
    // this covers bool, name and number.
    QTest::newRow("question by name")
        << "question" << QVariant("No") << 0 << QStringList{"Save?", "info", "Continue"} << app
        << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes);
    QTest::newRow("ok cancel") << "okcancel" << QVariant(int(QMessageBox::Cancel)) << 0
                               << QStringList{"Go?", ""} << app << int(QMessageBox::Ok | QMessageBox::Cancel)
                               << int(QMessageBox::Ok);
    // The question text turns the warning into a Yes/No box. The help key passed in the call does
    // not appear among the texts.
    QTest::newRow("warning with question")
        << "warning" << QVariant(true) << 1 << QStringList{"Careful", "inf", "x", "Proceed?"} << "W"
        << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes);
    // Without a question the buttons are OK and Cancel, and the question's place in the texts is
    // recorded as an empty string.
    QTest::newRow("warning compare form")
        << "warning2" << QVariant(false) << 0 << QStringList{"Careful", "inf", "detail", ""} << "W"
        << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Ok);
    // This call returns the button and not a bool, since three outcomes do not fit in one.
    QTest::newRow("yes no cancel") << "ync" << QVariant(int(QMessageBox::No)) << int(QMessageBox::No)
                                   << QStringList{"Save changes?", "i"} << app
                                   << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                   << int(QMessageBox::Yes);
  }
  void messageBoxesRecordAndAnswer()
  {
    QFETCH(QString, call);
    QFETCH(QVariant, answer);
    QFETCH(int, expected);
    QFETCH(QStringList, texts);
    QFETCH(QString, title);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    // The window is never shown. It serves as the parent whose object name must turn up in the
    // record.
    QWidget parent;
    parent.setObjectName(QStringLiteral("mainWindow"));
    // The answer has to be queued before the call, because the box takes it during the call and
    // returns without waiting for a user.
    DialogScript::push(QStringLiteral("messagebox"), answer);
    // No row expects -1, so a row whose call name matches no branch fails at the comparison below.
    int result = -1;
    if (call == "error") {
      QVEXMessageBox::showError(&parent, "Failed", "Why", {}, {}, "More");
      // The call returns nothing, so a fixed 1 stands in and the row is judged by its record
      // alone. The information branch does the same.
      result = 1;
    } else if (call == "information") {
      QVEXMessageBox::showInformation(&parent, "Done", {}, "Title");
      result = 1;
    } else if (call == "question") {
      result = QVEXMessageBox::showQuestion(&parent, "Save?", "info", {}, "Continue");
    } else if (call == "okcancel") {
      result = QVEXMessageBox::showOkCancel(&parent, "Go?");
    } else if (call == "warning") {
      result = QVEXMessageBox::showWarning(&parent, "Careful", "inf", "help_key", "W", "x", true, false,
                                           "Proceed?");
    } else if (call == "warning2") {
      // The shorter overload: the fourth argument is a detail text here, where the longer form
      // above takes a help key in that place.
      result = QVEXMessageBox::showWarning(&parent, "Careful", "inf", "detail", "W", true, false);
    } else if (call == "ync") {
      // The label changes what the No button says, not what it returns, so the expected value is
      // still No.
      result = QVEXMessageBox::showYesNoCancelQuestion(&parent, "Save changes?", "i", {},
                                                       {{QMessageBox::No, "Discard"}});
    }
    QCOMPARE(result, expected);
    const auto records = DialogScript::records();
    QCOMPARE(records.size(), 1);
    const DialogRecord& r = records.first();
    QCOMPARE(r.kind, QStringLiteral("messagebox"));
    QCOMPARE(r.parentObjectName, QStringLiteral("mainWindow"));
    QCOMPARE(r.title, title);
    QCOMPARE(r.texts, texts);
    QCOMPARE(r.buttons, buttons);
    QCOMPARE(r.defaultButton, defaultButton);
    // Zero pending answers proves that the box used up the one pushed above and did not fall back
    // to a default.
    QCOMPARE(DialogScript::pendingAnswers(), 0);
  }

  void unscriptedBoxAnswersNegativeAndCounts()
  {
    // Nothing has been pushed, so the box falls back to the negative answer, No, and the call is
    // counted as unexpected.
    QVERIFY(!QVEXMessageBox::showQuestion(nullptr, QStringLiteral("Unexpected?")));
    // With three buttons the negative answer is Cancel and not No, so an unplanned box does not
    // pass for a decision to discard.
    QCOMPARE(QVEXMessageBox::showYesNoCancelQuestion(nullptr, "a", "b", "c"), QMessageBox::Cancel);
    QCOMPARE(DialogScript::unexpectedCalls(), 2);
    // A box without an answer is recorded like any other, so its text can be used to find out
    // which one came up.
    QCOMPARE(DialogScript::records().at(0).texts.first(), QStringLiteral("Unexpected?"));
    // Answers of another kind are not taken by a message box.
    DialogScript::push(QStringLiteral("openfile"), QStringLiteral("/x"));
    // The queued file answer does not fit this box, so it stays in the queue: the unexpected count
    // goes from 2 to 3 and one answer is still pending.
    QVERIFY(!QVEXMessageBox::showOkCancel(nullptr, QStringLiteral("Go?")));
    QCOMPARE(DialogScript::unexpectedCalls(), 3);
    QCOMPARE(DialogScript::pendingAnswers(), 1);
    // Three unexpected calls and one unused answer were left on purpose. They are cleared before
    // cleanup() runs its checks, and the scripted mode is set again after the reset.
    DialogScript::reset();
    DialogScript::setMode(DialogScript::Scripted);
  }

  void longFormRecordsEverythingAndRemembersSkips()
  {
    // The steps below need an empty store: a remembered answer for this id would suppress the
    // first box.
    QVERIFY(QVEXMessageBox::skippedDialogs().isEmpty());
    // The third argument is the state of the check box as the user would leave it; ticked means
    // the answer is to be remembered.
    DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No), true);
    bool checked = false;
    // This overload takes the bool itself and the later calls pass a pointer. Both report the tick
    // back to the caller, and the pointer form also accepts null.
    const Button b = QVEXMessageBox::showMessageBox(
        nullptr, QMessageBox::Warning, QStringLiteral("T"), QStringLiteral("Upgrade?"), QStringLiteral("inf"),
        QStringLiteral("det"), QStringLiteral("Do not ask again"), QStringLiteral("help_upgrade"),
        QStringLiteral("upgradeQuestion"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 0, checked,
        {{QMessageBox::Yes, QStringLiteral("Upgrade")}});
    QCOMPARE(b, QMessageBox::No);
    QVERIFY(checked);
    const DialogRecord r = DialogScript::records().first();
    QCOMPARE(r.texts, (QStringList{"Upgrade?", "inf", "det"}));
    QCOMPARE(r.checkBoxText, QStringLiteral("Do not ask again"));
    QCOMPARE(r.helpKey, QStringLiteral("help_upgrade"));
    QCOMPARE(r.extra.value("skipId").toString(), QStringLiteral("upgradeQuestion"));
    // The map of changed labels is keyed by the button's number written as a string, since a
    // QVariantMap has string keys.
    QCOMPARE(r.extra.value("labels").toMap().value(QString::number(int(QMessageBox::Yes))),
             QVariant("Upgrade"));

    // Stored as "id=button" under "Dialog IDs to Skip".
    QCOMPARE(ui::core::SettingsManager::instance()
                 ->value(ui::core::kValue, QStringLiteral("Dialog IDs to Skip"))
                 .toStringList(),
             QStringList{QStringLiteral("upgradeQuestion=%1").arg(int(QMessageBox::No))});
    QCOMPARE(QVEXMessageBox::skippedDialogs().value("upgradeQuestion"), QMessageBox::No);

    // Asked again: no box, the remembered answer.
    bool again = false;
    // No answer is queued for this call. It can return No only from the store, where the first
    // call put it.
    QCOMPARE(QVEXMessageBox::showMessageBox(nullptr, QMessageBox::Warning, "T", "Upgrade?", "", "",
                                            "Do not ask again", "", "upgradeQuestion",
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 0, &again),
             QMessageBox::No);
    QCOMPARE(DialogScript::records().size(), 2);
    // A suppressed box still leaves a record, of its own kind, so a test can tell a skipped
    // question from one that was never asked.
    QCOMPARE(DialogScript::records().last().kind, QString("skipped"));
    QCOMPARE(DialogScript::records().last().extra.value("skipId").toString(), QString("upgradeQuestion"));
    // Checks that the skip is decided before the script is consulted; a lookup with nothing queued
    // would have been counted.
    QCOMPARE(DialogScript::unexpectedCalls(), 0);

    // Unticked answers are not remembered; clearing asks again.
    DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes), false);
    // The box has a skip id, but its tick comes back false, so the id must not reach the store.
    QVEXMessageBox::showMessageBox(nullptr, QMessageBox::Question, "T", "Other?", "", "", "x", "", "other",
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 0, nullptr);
    QVERIFY(!QVEXMessageBox::skippedDialogs().contains("other"));
    QVEXMessageBox::clearSkippedDialogs();
    QVERIFY(QVEXMessageBox::skippedDialogs().isEmpty());
    // After the clearing the same id needs an answer again. This time it is Yes, which cannot be
    // mistaken for the No remembered earlier.
    DialogScript::push(QStringLiteral("messagebox"), true);
    QCOMPARE(QVEXMessageBox::showMessageBox(nullptr, QMessageBox::Warning, "T", "Upgrade?", "", "", "", "",
                                            "upgradeQuestion", QMessageBox::Yes | QMessageBox::No,
                                            QMessageBox::Yes, 0, nullptr),
             QMessageBox::Yes);
    // Two boxes asked, one skipped, one asked again after clearing.
    QCOMPARE(DialogScript::records().size(), 4);
    QCOMPARE(DialogScript::records().last().kind, QString("messagebox"));
  }

  // --- dialogs -------------------------------------------------------------

  void dialogCallbackFillsTheRealDialog()
  {
    QWidget owner;
    owner.setObjectName(QStringLiteral("owner"));
    NameDialog dialog(&owner);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    DialogAnswer answer;
    answer.kind = QStringLiteral("dialog");
    // The script passes the dialog as a plain QObject. NameDialog has no Q_OBJECT macro, so
    // qobject_cast could not tell it from its base class and dynamic_cast is used.
    answer.callback = [](QObject* object) {
      auto* d = dynamic_cast<NameDialog*>(object);
      if (!d)
        return QVariant(0);
      // As a user: type a name and click OK.
      QTest::keyClicks(d->edit, QStringLiteral("Roads"));
      QTest::mouseClick(d->buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
      // An invalid QVariant means no result of its own: the click has already closed the dialog
      // through accept() and done(), and that outcome stands.
      return QVariant();
    };
    DialogScript::push(answer);
    // The name typed in the callback is what lets done() accept; with an empty field the click on
    // OK would have been refused.
    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(dialog.edit->text(), QStringLiteral("Roads"));
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(dialog.loads, 1);
    QCOMPARE(dialog.saves, 1);
    const DialogRecord r = DialogScript::records().first();
    QCOMPARE(r.kind, QStringLiteral("dialog"));
    QCOMPARE(r.title, QStringLiteral("Rename"));
    QCOMPARE(r.parentObjectName, QStringLiteral("owner"));
    QCOMPARE(r.helpKey, QStringLiteral("name_help"));
    QCOMPARE(r.extra.value("objectName").toString(), QStringLiteral("nameDialog"));
  }

  void dialogValueAnswersAndValidation()
  {
    // One dialog object is run five times below, so the test also covers what carries over from
    // one exec() to the next.
    NameDialog dialog;
    // A plain value closes through done(): the dialog's own check applies.
    DialogScript::push(QStringLiteral("dialog"), 1);
    // The scripted 1 asks for acceptance, but done() returns early on the empty name, so exec()
    // reports 0.
    QCOMPARE(dialog.exec(), 0); // empty name: OK refused
    dialog.edit->setText(QStringLiteral("x"));
    DialogScript::push(QStringLiteral("dialog"), true);
    QCOMPARE(dialog.exec(), 1);
    DialogScript::push(QStringLiteral("dialog"), 0);
    QCOMPARE(dialog.exec(), 0);
    // Three runs have passed by now, and the settings were still read just once.
    QCOMPARE(dialog.loads, 1); // loaded once only
    // A callback's own result replaces the value.
    DialogAnswer answer;
    answer.kind = QStringLiteral("dialog");
    // The value and the callback disagree on purpose: 0 here, 1 from the callback, and exec() has
    // to return 1. The name is still "x" from above, so done() lets it through.
    answer.value = 0;
    answer.callback = [](QObject*) { return QVariant(1); };
    DialogScript::push(answer);
    QCOMPARE(dialog.exec(), 1);
  }

  void dialogHelpByF1AndButton()
  {
    NameDialog dialog;
    // The dialog was built with a help key, and the button is expected to be usable because of it.
    QPushButton* help = dialog.addHelpButton();
    QVERIFY(help->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_F1);
    QTest::mouseClick(help, Qt::LeftButton);
    // One request from the key and one from the button. The dialog is never shown, so the events
    // are handled by a hidden widget.
    const auto requests = QVEXHelpAssistant::instance()->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.first(), (QStringList{"VEX_KEYWORD", "name_help"}));
  }

  void dialogSizeSettings()
  {
    NameDialog dialog;
    dialog.resize(321, 123);
    dialog.saveSizeSettings(QStringLiteral("nameDialog"));
    // A second object loads the size, so it can come only from the settings and not from the first
    // dialog's state.
    NameDialog other;
    other.loadSizeSettings(QStringLiteral("nameDialog"));
    QCOMPARE(other.size(), QSize(321, 123));
    // Checks the stored form as well: a plain QSize under "Window States" and the name passed in,
    // read through a separate settings object.
    std::unique_ptr<QSettings> s(ui::core::SettingsManager::instance()->getDovelSettings());
    QCOMPARE(s->value("Window States/nameDialog").toSize(), QSize(321, 123));
  }

  void aboutBoxIsScripted()
  {
    QVEXAbout about(nullptr, true);
    QVERIFY(about.aboutText().contains(QStringLiteral("VEX Dovel")));
    QVERIFY(about.aboutText().contains(QStringLiteral("2024.0")));
    DialogScript::push(QStringLiteral("dialog"), 1);
    QCOMPARE(about.exec(), 1);
  }

  // --- choosers and prompts ------------------------------------------------

  void fileChoosersAreScripted()
  {
    QWidget parent;
    parent.setObjectName(QStringLiteral("main"));
    DialogScript::push(QStringLiteral("openfile"), QStringLiteral("/data/a.vxw"));
    QCOMPARE(QVEXSelectFileToOpen(&parent, "Open", "/data", "Workspaces (*.vxw)"),
             QStringLiteral("/data/a.vxw"));
    QString filter;
    // A save answer may be a list: the path first, then the name filter the user would have
    // picked. The filter reaches the caller through the pointer argument.
    DialogScript::push(QStringLiteral("savefile"), QStringList{"/data/b.vxwt", "Templates (*.vxwt)"});
    QCOMPARE(
        QVEXSelectFileToSave(&parent, "Save", "/data/b", "Workspaces (*.vxw);;Templates (*.vxwt)", &filter),
        QStringLiteral("/data/b.vxwt"));
    QCOMPARE(filter, QStringLiteral("Templates (*.vxwt)"));
    // An empty string plays the cancelled chooser, and the caller gets an empty path. It counts as
    // an answer, so the call is not an unexpected one.
    DialogScript::push(QStringLiteral("directory"), QString());
    QCOMPARE(QVEXSelectDirectory(&parent, "Folder", "/data"), QString());
    const auto records = DialogScript::records();
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(0).kind, QStringLiteral("openfile"));
    // The record keeps title, start folder and filter in this order.
    QCOMPARE(records.at(0).texts, (QStringList{"Open", "/data", "Workspaces (*.vxw)"}));
    QCOMPARE(records.at(1).kind, QStringLiteral("savefile"));
    QCOMPARE(records.at(2).kind, QStringLiteral("directory"));
    QCOMPARE(records.at(2).parentObjectName, QStringLiteral("main"));
  }

  void selectionAndPasswordPrompts()
  {
    QStringList result;
    // The answer is out of order and names an item that was not offered: "c", "a", "zzz" over the
    // items "b", "a", "c" gives "a", "c".
    DialogScript::push(QStringLiteral("selection"), QStringList{"c", "a", "zzz"});
    QVERIFY(
        QVEXSelectionDialog({"b", "a", "c"}, {"a"}, {}, "Pick", false, true, true, false, result, nullptr));
    QCOMPARE(result, (QStringList{"a", "c"})); // offered items only, shown (sorted) order
    // A bool answer of false stands for Cancel, where a list stands for the ticked items.
    DialogScript::push(QStringLiteral("selection"), false);
    QVERIFY(!QVEXSelectionDialog({"a"}, "Pick", nullptr, true, false, false, false));
    DialogScript::push(QStringLiteral("selection"), QStringList{});
    QVERIFY(!QVEXSelectionDialog({"a"}, {}, {}, "Pick", false, false, false, false, result,
                                 nullptr)); // empty choice not allowed

    // On screen, "Select All" shows ticked exactly while every item is:
    // it comes ticked when all are, unticks with one item, and one click
    // ticks them all again.
    DialogScript::setMode(DialogScript::Interactive);
    // Filled inside the timer's function and compared after the dialog has closed: ticked at the
    // start, unticked after one item is cleared, ticked again after the click.
    QList<bool> shownTicked;
    // The dialog call below blocks in its own event loop. A timer of 0 queued before it fires
    // inside that loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      auto* all = dialog ? dialog->findChild<QCheckBox*>("selectAll") : nullptr;
      auto* list = dialog ? dialog->findChild<QListWidget*>("items") : nullptr;
      // If a part is missing the dialog is rejected and not left open, so the blocked call returns
      // and the test fails instead of hanging.
      if (!all || !list)
        return dialog ? dialog->reject() : void();
      shownTicked << all->isChecked();
      list->item(0)->setCheckState(Qt::Unchecked); // as a click on its box
      shownTicked << all->isChecked();
      // The click goes near the left edge, where the check box has its indicator; the middle of a
      // wide check box can lie beyond its text and do nothing.
      QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(5, all->height() / 2));
      shownTicked << all->isChecked();
      dialog->accept();
    });
    QVERIFY(
        QVEXSelectionDialog({"a", "b"}, {"a", "b"}, {}, "Pick", false, true, false, false, result, nullptr));
    // Back to scripted answers, because the password prompt below takes its reply from the queue
    // and no user is there to type one.
    DialogScript::setMode(DialogScript::Scripted);
    QCOMPARE(shownTicked, (QList<bool>{true, false, true}));
    QCOMPARE(result, (QStringList{"a", "b"}));

    DialogScript::push(QStringLiteral("password"), QStringLiteral("s3cret"));
    QCOMPARE(QVEXPasswordPromptDialog::password(QStringLiteral("Password for db:"), nullptr),
             QStringLiteral("s3cret"));
    const DialogRecord r = DialogScript::records().last();
    QCOMPARE(r.kind, QStringLiteral("password"));
    // The prompt is recorded, but what was entered must not be: no value of the record equals it,
    // and the loop below looks for it inside every log text.
    QVERIFY(!r.toVariantMap().values().contains(QVariant("s3cret")));
    for (const auto& e : QVEXLogManager::instance()->entries())
      QVERIFY(!e.text.contains(QStringLiteral("s3cret")));
  }

  // --- recent files --------------------------------------------------------

  void recentFilesOrderLimitAndPersistence()
  {
    // With this first argument the list is kept as numbered keys, "File1" onwards, appended to the
    // prefix given here. The last argument names the setting that holds the limit.
    QVEXRecentFileManager manager(1, "VEX Dovel", "Recent File List/File", "Settings/Max MRU");
    QSignalSpy changed(&manager, &QVEXRecentFileManager::recentFilesChanged);
    QCOMPARE(manager.count(), 0);
    // No limit is stored yet, so 10 is the default.
    QCOMPARE(manager.numRecentMenuItems(), 10);
    // Each addition goes to the front, giving c, b, a. Adding a once more moves it instead of
    // doubling it: a, c, b, still three entries.
    for (const char* p : {"/w/a.vxw", "/w/b.vxw", "/w/c.vxw"})
      manager.addRecentFile(QString::fromLatin1(p));
    manager.addRecentFile(QStringLiteral("/w/a.vxw"));
    QCOMPARE(manager.count(), 3);
    QCOMPARE(manager.getRecentFile(1), QStringLiteral("/w/a.vxw"));
    QCOMPARE(manager.getRecentFile(2), QStringLiteral("/w/c.vxw"));
    QCOMPARE(manager.getRecentFile(3), QStringLiteral("/w/b.vxw"));
    // Positions count from 1, so with three entries both 4 and 0 are out of range and give an
    // empty string.
    QCOMPARE(manager.getRecentFile(4), QString());
    QCOMPARE(manager.getRecentFile(0), QString());
    QCOMPARE(manager.indexOfRecentFile(QStringLiteral("/w/b.vxw")), 3);
    QCOMPARE(manager.indexOfRecentFile(QStringLiteral("/w/x.vxw")), -1);
    // Four additions, four signals: moving an entry that is already listed is reported like a new
    // one.
    QCOMPARE(changed.size(), 4);

    {
      // The inner scope destroys the settings object, so the new limit is written before the
      // manager looks it up again.
      std::unique_ptr<QSettings> s(dovelApplicationSettings());
      QCOMPARE(s->value("Recent File List/File1").toString(), QStringLiteral("/w/a.vxw"));
      QCOMPARE(s->value("Recent File List/File3").toString(), QStringLiteral("/w/b.vxw"));
      s->setValue("Settings/Max MRU", 2);
    }
    // The cap applies at the next addition; the dropped entries leave the settings.
    manager.addRecentFile(QStringLiteral("/w/d.vxw"));
    // The addition makes d, a, c, b, and the limit of 2 cuts this to d, a. The limit is read again
    // on the addition, not just when the manager is built.
    QCOMPARE(manager.numRecentMenuItems(), 2);
    QCOMPARE(manager.count(), 2);
    {
      std::unique_ptr<QSettings> s(dovelApplicationSettings());
      QVERIFY(!s->contains("Recent File List/File3"));
    }

    // A second manager (another window, or the next run) sees the same list.
    QVEXRecentFileManager again(1, "VEX Dovel", "Recent File List/File", "Settings/Max MRU");
    QCOMPARE(again.getRecentFile(1), QStringLiteral("/w/d.vxw"));
    QCOMPARE(again.getRecentFile(2), QStringLiteral("/w/a.vxw"));
    again.removeRecentFile(QStringLiteral("/w/d.vxw"));
    // Removing a path that is not listed changes nothing; the count below shows that only d has
    // gone.
    again.removeRecentFile(QStringLiteral("/w/none.vxw"));
    // The removal was made through the second manager, and the first one reflects it without being
    // told, so neither may go on answering from a list read earlier.
    QCOMPARE(manager.count(), 1);
    QCOMPARE(manager.getRecentFile(1), QStringLiteral("/w/a.vxw"));
  }

  void recentRecordsOfTheQuickTranslator()
  {
    // With 0 as the first argument the entries are records that carry a format and dataset text as
    // well as a path, under numbered groups.
    QVEXRecentFileManager manager(0, "VEX Trellan", "RecentFiles", "Max Records");
    manager.addRecentFile(QStringLiteral("CSV"), QStringLiteral("/d/a.csv"), {}, false);
    manager.addRecentFile(QStringLiteral("VXS"), QStringLiteral("/d/b.vxs"), {"x"}, true);
    // The same format and path again: the record moves to the front and the count stays at 2,
    // which leaves the VXS record at position 2.
    manager.addRecentFile(QStringLiteral("CSV"), QStringLiteral("/d/a.csv"), {}, false);
    QCOMPARE(manager.count(), 2);
    QCOMPARE(manager.getRecentFile(1), QStringLiteral("/d/a.csv"));
    QCOMPARE(manager.getRecentFileFormat(2), QStringLiteral("VXS"));
    std::unique_ptr<QSettings> s(ui::core::SettingsManager::instance()->getApplicationSettings(
        QStringLiteral("VEX Trellan"), nullptr));
    // The key spells out the layout: prefix, "Records", the position counted from 1, then the
    // field.
    QCOMPARE(s->value("RecentFiles/Records/2/Datasets").toString(), QStringLiteral("/d/b.vxs"));
  }

  void recentFileActionsFollowTheManager()
  {
    QVEXRecentFileManager manager(1, "VEX Dovel", "Recent File List/File", "Settings/Max MRU");
    QMainWindow window;
    RecentFileAction first(&window, &manager, 1);
    RecentFileAction second(&window, &manager, 2);
    // An action for a position that has no entry hides itself, so a menu can hold a fixed set of
    // actions and show just the filled ones.
    QVERIFY(!first.isVisible());
    manager.addRecentFile(QStringLiteral("/w/one & two.vxw"));
    QVERIFY(first.isVisible());
    QVERIFY(!second.isVisible());
    // The single ampersand makes the number the mnemonic. The one in the file name is doubled,
    // since Qt would otherwise swallow it and underline the next character.
    QCOMPARE(first.text(), QStringLiteral("&1 /w/one && two.vxw"));
    QCOMPARE(first.ownerWidget(), &window);
    QSignalSpy executed(&first, &RecentFileAction::executed);
    // Clicked in a tool bar, as the user would.
    QToolBar bar;
    // The tool bar creates the button for the action, and the click needs that button as its
    // target.
    bar.addAction(&first);
    bar.show();
    QTest::mouseClick(bar.widgetForAction(&first), Qt::LeftButton);
    QCOMPARE(executed.size(), 1);
    // The signal carries the path as it was added, without the doubled ampersand of the menu text.
    QCOMPARE(executed.first().first().toString(), QStringLiteral("/w/one & two.vxw"));
  }

  void recentTemplates()
  {
    QVEXRecentTemplateManager manager("VEX Dovel", "Recent Template List", "Recent Templates",
                                      "Settings/Max MRU");
    manager.add(QStringLiteral("/t/a.vxwt"), QStringLiteral("A"));
    manager.add(QStringLiteral("/t/b.vxwt"), QStringLiteral("B"));
    // The path identifies an entry. Adding it again moves it to the front and replaces the title,
    // so the list is a with "A2", then b.
    manager.add(QStringLiteral("/t/a.vxwt"), QStringLiteral("A2"));
    QCOMPARE(manager.entries(), (QList<QPair<QString, QString>>{{"/t/a.vxwt", "A2"}, {"/t/b.vxwt", "B"}}));
    QVEXRecentTemplateManager other("VEX Dovel", "Recent Template List", "Recent Templates",
                                    "Settings/Max MRU");
    QVERIFY(other.entries().isEmpty()); // nothing written before commit
    manager.commit();
    // The second manager works on a copy of its own and sees the committed list once it reads the
    // settings again.
    other.reload();
    QCOMPARE(other.entries(), manager.entries());
    manager.remove(QStringLiteral("/t/a.vxwt"));
    manager.commit();
    other.reload();
    QCOMPARE(other.entries().size(), 1);
    std::unique_ptr<QSettings> s(dovelApplicationSettings());
    // Paths and titles are two lists in the settings, tied together by the number. After the
    // removal b is renumbered from File2 to File1 in both.
    QCOMPARE(s->value("Recent Template List/File1").toString(), QStringLiteral("/t/b.vxwt"));
    QCOMPARE(s->value("Recent Templates/File1").toString(), QStringLiteral("B"));
  }

  // --- actions -------------------------------------------------------------

  void actionBasesDispatch()
  {
    QWidget owner;
    CountingAction action(qvexres::Icon::kGenericRun, QStringLiteral("&Run..."), QStringLiteral("run"),
                          &owner);
    QCOMPARE(action.objectName(), QStringLiteral("run"));
    QCOMPARE(action.plainText(), QStringLiteral("Run"));
    // QIcon objects cannot be compared by content, so the resource manager's key is used to tell
    // which icon was set.
    QCOMPARE(QVEXResourceManager::keyOf(action.icon()), qvexres::Icon::kGenericRun);
    QCOMPARE(action.ownerWidget(), &owner);

    // The main window finds pollable actions through the interface.
    QObject* asObject = &action;
    // CountingAction declares no interface itself; the cast works through the meta-object of its
    // base class. It returns null if the base stops declaring the interface to Qt.
    IVEXUpdatableAction* updatable = qobject_cast<IVEXUpdatableAction*>(asObject);
    QVERIFY(updatable);
    // The same lookup by class name, for code that goes by the string and not by the type.
    QVERIFY(asObject->qt_metacast("IVEXUpdatableAction"));
    updatable->updateState();
    QCOMPARE(action.updates, 1);
    // First poll, so the count is odd and the action is enabled; the click below needs that.
    QVERIFY(action.isEnabled());

    QToolBar bar;
    bar.addAction(&action);
    bar.show();
    // A click on the tool bar's button runs the whole way from the widget to onTriggered(), which
    // calling trigger() would cut short.
    QTest::mouseClick(bar.widgetForAction(&action), Qt::LeftButton);
    QCOMPARE(action.triggered, 1);
    updatable->updateState(); // disables it
    QTest::mouseClick(bar.widgetForAction(&action), Qt::LeftButton);
    // Still 1: the second poll disabled the action, and its button with it, so the second click
    // has no effect.
    QCOMPARE(action.triggered, 1);

    CountingToggle toggle(QStringLiteral("Grid"), QStringLiteral("grid"), nullptr);
    QVERIFY(toggle.isCheckable());
    QVERIFY(qobject_cast<IVEXUpdatableAction*>(&toggle));
    toggle.trigger();
    toggle.trigger();
    QCOMPARE(toggle.toggles, (QList<bool>{true, false}));
    // The spy is attached after the two triggers, so it counts from zero for the silent change
    // below.
    QSignalSpy toggled(&toggle, &QAction::toggled);
    // Changes the state without the toggled signal and without onToggled(), so code can bring the
    // action in line with the program without setting off the user's command.
    toggle.setCheckedSilently(true);
    QVERIFY(toggle.isChecked());
    QCOMPARE(toggled.size(), 0);
    QCOMPARE(toggle.toggles.size(), 2);

    // The first trigger passes query() and runs, the second is stopped by it, which leaves one
    // run.
    Command command(nullptr);
    command.trigger();
    command.allowed = false;
    command.trigger();
    QCOMPARE(command.runs, 1);
  }

  void actionTexts_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::newRow("mnemonic") << "&Open"
                              << "Open";
    // Two steps in one text: the mnemonic mark goes and so do the trailing dots, wherever the mark
    // stands.
    QTest::newRow("ellipsis") << "Save &As..."
                              << "Save As";
    // A doubled ampersand is Qt's way of writing a real one, so one has to remain in the plain
    // text.
    QTest::newRow("literal ampersand") << "Find && Replace"
                                       << "Find & Replace";
    QTest::newRow("plain") << "Close"
                           << "Close";
  }
  void actionTexts()
  {
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QVEXAction action(text, QStringLiteral("id"), nullptr);
    QCOMPARE(action.plainText(), plain);
  }

  void actionTipsAndIcons()
  {
    // The theme name is one that no icon theme has, so the icon can come only from the resource
    // given as the second argument.
    QVEXAction action(QStringLiteral("no-such-theme-name"), qvexres::Icon::kGenericSave,
                      QStringLiteral("&Save"), QStringLiteral("save"), nullptr);
    action.setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    action.setToolTipAndStatusTip(QStringLiteral("Save the workspace"));
    action.addShortcutToTooltip();
    // Called twice on purpose: the shortcut must be added once, not once per call.
    action.addShortcutToTooltip();
    QCOMPARE(action.statusTip(), QStringLiteral("Save the workspace"));
    // The expected text is built with NativeText because the spelling of a shortcut depends on the
    // platform. The status tip stays without it.
    QCOMPARE(action.toolTip(), QStringLiteral("Save the workspace (%1)")
                                   .arg(QKeySequence("Ctrl+S").toString(QKeySequence::NativeText)));
    // The icon is wiped first, so the check below can pass only if refreshIcon() finds it again
    // from what the action remembers.
    action.setIcon(QIcon());
    action.refreshIcon();
    QCOMPARE(QVEXResourceManager::keyOf(action.icon()), qvexres::Icon::kGenericSave);
    action.setHidden(true);
    QVERIFY(!action.isVisible());
  }

  void stockActions()
  {
    // Turned on before any action is triggered, so that every launch of this test ends up in the
    // records examined below.
    platform::seams::Launcher::record(true);
    // The knowledge base is a page of the installed help.
    QVEXHelpAssistant::instance()->clearRequests();
    QVEXKnowledgeBaseAction kb(nullptr);
    kb.trigger();
    // The whole list is compared, so one trigger has to give exactly one request.
    QCOMPARE(QVEXHelpAssistant::instance()->requests(),
             (QList<QStringList>{{QStringLiteral("VEX_KEYWORD"), QStringLiteral("knowledge_base")}}));
    QVERIFY(QVEXHelpAssistant::instance()->hasKeyword(QStringLiteral("knowledge_base")));
    QVERIFY(QVEXHelpAssistant::instance()->hasKeyword(QStringLiteral("training_resources")));
    QVEXOpenFolderAction open(QStringLiteral("openFolder"), QStringLiteral("Open Folder"), nullptr);
    const QString dir = platform::seams::Folders::tempFolder();
    QDir().mkpath(dir + "/in");
    // The file is really created, because the action has to tell a file from a folder to know
    // which folder to open.
    QFile f(dir + "/in/a.csv");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // A dataset string separates entries by blanks and quotes one where needed. The file stands
    // for its folder, and the second entry is that same folder, so the two come down to one
    // target.
    open.setTargetsFromDatasetString(QStringLiteral("\"%1/in/a.csv\" %1/in").arg(dir));
    QCOMPARE(open.targets(), QStringList{QDir(dir + "/in").absolutePath()});
    open.trigger();
    const auto launches = platform::seams::Launcher::records();
    QVERIFY(!launches.isEmpty());
    QCOMPARE(launches.last().program, QUrl::fromLocalFile(open.targets().first()).toString());
    // The last launch is the folder. None of those before it may have gone out as an address, so
    // the knowledge base action did not open a browser.
    for (const auto& launch : launches.mid(0, launches.size() - 1))
      QVERIFY2(launch.via != QLatin1String("openUrl"), qPrintable(launch.program));

    QVEXCopyPathAction copy(QStringLiteral("/w/x.vxw"), nullptr);
    copy.trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("/w/x.vxw"));

    QVEXExitAction exit(nullptr);
    // The string form is used to watch triggered() without its bool argument.
    QSignalSpy spy(&exit, SIGNAL(triggered()));
    // The action does no more than emit: the test goes on after the trigger, and ending the
    // program is left to whoever is connected.
    exit.trigger();
    QCOMPARE(spy.size(), 1);
  }

  // --- start-up, help, progress, cursors -----------------------------------

  void startUpFunctions()
  {
    setApplicationName(QStringLiteral("VEX Mendrel"), false);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("VEX Mendrel"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("VEX Mendrel"));
    DialogScript::push(QStringLiteral("messagebox"), true);
    // No title is given, so the record shows whether the name is looked up at the time of the call
    // and not kept from the start of the run.
    QVEXMessageBox::showInformation(nullptr, QStringLiteral("hi"));
    QCOMPARE(DialogScript::records().first().title, QStringLiteral("VEX Mendrel"));
    // Put back for the tests that follow, which expect this name in titles and in the about text.
    setApplicationName(QStringLiteral("VEX Dovel"), false);

    QMainWindow window;
    // The object name is the key under which the window's geometry is stored, so it has to match
    // the one written below.
    window.setObjectName(QStringLiteral("DovMainWindow"));
    initApplicationIcon(&window, QStringLiteral("vexdovel"));
    QVERIFY(!window.windowIcon().isNull());
    window.resize(400, 300);
    const QByteArray geometry = window.saveGeometry();
    // The window is shrunk after its geometry was saved at 400 by 300. The size checked at the end
    // can then come only from the settings.
    window.resize(200, 150);
    {
      std::unique_ptr<QSettings> s(ui::core::SettingsManager::instance()->getDovelSettings());
      // Stored in the binary form of saveGeometry(), unlike the plain QSize that dialogs keep in
      // the same group.
      s->setValue("Window States/DovMainWindow", geometry);
    }
    QVEXShowMainWindow(QDateTime::currentMSecsSinceEpoch(), false, &window);
    QVERIFY(window.isVisible());
    QCOMPARE(window.size(), QSize(400, 300));

    checkForUpdates(&window);
    showContactSupportPage();
    QCOMPARE(platform::seams::Calls::count("qvexext", "checkForUpdates"), 1);
    QCOMPARE(platform::seams::Calls::count("qvexext", "showContactSupportPage"), 1);
    // A build number without a name gives an empty string and not a guess.
    QCOMPARE(QVEXVersionNameFromBuild(24627), QStringLiteral("2024.0"));
    QCOMPARE(QVEXVersionNameFromBuild(23999), QString());
  }

  void helpEngineOverTheFixture()
  {
    QTemporaryDir fixtures;
    // The fixture is written in full before the engine is created, since the engine reads the
    // keywords when it starts.
    QDir(fixtures.path()).mkpath("help");
    QFile keywords(fixtures.path() + "/help/keywords.json");
    QVERIFY(keywords.open(QIODevice::WriteOnly));
    keywords.write(R"({"dov_start": "start.html"})");
    keywords.close();
    platform::seams::Folders::setFixtureRoot(fixtures.path() + "/");
    // The reset also drops the script's mode, so it is set again afterwards, here and after the
    // second reset below.
    platform::seams::resetAll(); // a fresh engine over the new fixture
    DialogScript::setMode(DialogScript::Scripted);

    QVEXHelpEngine* engine = QVEXHelpEngine::instance();
    // Attached right after instance() returns. That is early enough only because the signal is
    // queued.
    QSignalSpy initialised(engine, &QVEXHelpEngine::helpInitialized);
    QCOMPARE(initialised.size(), 0); // queued, not emitted inside instance()
    QVERIFY(initialised.wait(1000));
    QCOMPARE(initialised.first().first().toBool(), true);
    // Gives a second queued signal the chance to arrive, so the count below shows that exactly one
    // was sent.
    QCoreApplication::processEvents();
    QCOMPARE(initialised.size(), 1);
    QVERIFY(!engine->isInitializing());
    QVERIFY(engine->isHelpAvailable());
    // The page name from the file is resolved against the help folder and returned as a file
    // address.
    QCOMPARE(engine->keywordData("dov_start"),
             QUrl::fromLocalFile(fixtures.path() + "/help/start.html").toString());
    QCOMPARE(engine->keywordData("unknown"), QString());
    engine->addKeywordForHtml("k", "<p>x</p>");
    QVERIFY(engine->isKeywordForHtml("k"));
    QVERIFY(QVEXHelpAssistant::instance()->hasKeyword("dov_start"));

    // Points at a folder that does not exist, for an installation without help. The engine pointer
    // from above is not used after the reset that follows.
    platform::seams::Folders::setFixtureRoot(fixtures.path() + "/none/");
    platform::seams::resetAll();
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(!QVEXHelpEngine::instance()->isHelpAvailable());
    // The keyword was added to the earlier engine by hand, so its absence shows that the reset
    // made a new one.
    QVERIFY(!QVEXHelpEngine::instance()->isKeywordForHtml("k"));
  }

  void progressSplashAndCursors()
  {
    QVEXProgressDialog progress(QStringLiteral("VEX Dovel"), QStringLiteral("Installing..."));
    QCOMPARE(progress.windowTitle(), QStringLiteral("VEX Dovel"));
    // A maximum of 0 is Qt's form of a busy bar, for work whose length is not known.
    QCOMPARE(progress.maximum(), 0);
    QCOMPARE(progress.labelText(), QStringLiteral("Installing..."));
    QVERIFY(progress.hasCancelButton());
    progress.removeCancelButton();
    QVERIFY(!progress.hasCancelButton());
    // The button has to be gone from the dialog and not just hidden, as findChild() finds hidden
    // children too.
    QVERIFY(!progress.findChild<QPushButton*>());
    QVERIFY(!progress.isVisible()); // shown only when the caller shows it
    progress.show();
    QSignalSpy accepted(&progress, &QDialog::accepted);
    progress.accept();
    QCOMPARE(accepted.size(), 1);

    QVEXSplashScreen splash("vexdovel", nullptr);
    QVERIFY(!splash.pixmap().isNull());
    QVERIFY(!splash.animates());
    splash.showMessage(QStringLiteral("Loading Resources..."));
    QCOMPARE(splash.message(), QStringLiteral("Loading Resources..."));

    // The checks below need an empty cursor stack at the start; this catches a cursor left over
    // from an earlier test.
    QVERIFY(!QGuiApplication::overrideCursor());
    {
      // Override cursors form a stack. The scope pushes the wait cursor, the hand goes on top and
      // is popped by the restore call, and the end of the block pops the wait cursor.
      QVEXScopedCursor wait(Qt::WaitCursor);
      QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
      QVEXSetCursorToPointingHand();
      QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
      QVEXRestoreCursor();
    }
    QVERIFY(!QGuiApplication::overrideCursor());
    QVEXRestoreCursor(); // nothing to restore: harmless
    QVEXSetCursorToWait();
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVEXRestoreCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  // The type is chosen from the attribute types of the definition's format;
  // a typed type the format does not know is refused by name and the
  // dialog stays, a listed one with a width of its own is taken.
  void attributePromptChoosesTheFormatsTypes()
  {
    const QString root = platform::seams::Folders::tempFolder() + "/fixtures/";
    // The folder is made here because the registry file is opened for writing just below, and
    // QFile creates no directories.
    QVERIFY(QDir().mkpath(root));
    QFile registry(root + "formats.json");
    QVERIFY(registry.open(QIODevice::WriteOnly));
    // The raw string has a delimiter of its own because the type names contain a closing bracket
    // followed by a quote, which would end a plain raw string.
    registry.write(R"json([{"name": "ROWS", "type": "FILE", "defaultAttributeType": "vex_varchar(200)",
        "attributeTypes": [["vex_char(n)", "char(n)"], ["vex_varchar(n)", "varchar(n)"],
                           ["vex_int32", "integer"], ["vex_real64", "double"],
                           ["vex_date", "date"], ["vex_boolean", "logical"]]}])json");
    registry.close();
    platform::seams::Folders::setFixtureRoot(root);
    // The registry may have read the installed formats already in this process.
    vex::FormatRegistry::instance().reload();
    // The definition has a name and a format but no type, so the dialog treats it as new and has
    // to pick the format's default.
    QVEXAttributePromptDlg dialog(
        vxw::AttributeDef{QStringLiteral("Straße"), QString(), QString(), QStringLiteral("ROWS")}, QString(),
        {1, 0, 6, 7, 5}, nullptr, nullptr, 0, nullptr);
    dialog.show();
    QComboBox* type = nullptr;
    // The type box is recognised by being editable; the other combo boxes of the dialog do not
    // matter here.
    for (QComboBox* combo : dialog.findChildren<QComboBox*>())
      if (combo->isEditable())
        type = combo;
    QVERIFY(type && type->lineEdit());
    QStringList offered;
    for (int i = 0; i < type->count(); ++i)
      offered << type->itemText(i);
    // The entry with a width is offered in the default's form, "vex_varchar(200)". The boolean
    // type is expected under its second name, "logical".
    for (const char* listed : {"vex_int32", "vex_real64", "vex_varchar(200)", "vex_date", "logical"})
      QVERIFY2(offered.contains(QLatin1String(listed)), listed);
    // A new attribute starts with the format's default type.
    QCOMPARE(type->currentText(), QStringLiteral("vex_varchar(200)"));
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QVERIFY(ok);

    // Types as a user does: the old text is selected first, so the keys replace it instead of
    // adding to it.
    auto typeAndAccept = [&](const QString& typed) {
      type->lineEdit()->selectAll();
      QTest::keyClicks(type->lineEdit(), typed);
      QTest::mouseClick(ok, Qt::LeftButton);
    };
    // Two ways to be refused: a name the format does not list, and a listed name whose width of 0
    // is not allowed.
    for (const QString& typed : {QStringLiteral("vex_text"), QStringLiteral("vex_char(0)")}) {
      // The refusal is reported in a message box, which needs its answer queued before OK is
      // clicked.
      DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Ok));
      typeAndAccept(typed);
      QVERIFY2(dialog.isVisible(), qPrintable(typed));
      const auto records = DialogScript::records();
      QVERIFY(!records.isEmpty());
      QCOMPARE(records.last().kind, QStringLiteral("messagebox"));
      // The message has to quote the text as typed, so the user can see which type was refused.
      QVERIFY2(records.last().texts.first().contains(QLatin1Char('"') + typed + QLatin1Char('"')),
               qPrintable(records.last().texts.first()));
    }
    // Blanks around a listed type are no other type; a width of its own is kept.
    typeAndAccept(QStringLiteral("vex_char(12) "));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The trailing blank is gone and the width 12 is kept, although the format lists the type just
    // as "vex_char(n)".
    QCOMPARE(dialog.attribute().type, QStringLiteral("vex_char(12)"));
    // The name was not touched, and its non-ASCII letter has to come through the dialog's fields
    // unchanged.
    QCOMPARE(dialog.attribute().name, QStringLiteral("Straße"));
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestQVEXExt)
#include "test_qvexext.moc"
