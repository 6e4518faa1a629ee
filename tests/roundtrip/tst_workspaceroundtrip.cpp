// Opening a workspace and saving it without an edit gives the file back:
// every workspace, template and custom transformer the project ships or
// keeps as a fixture (found at run time) is opened through the real program
// path (main window, document controller, every shown document on a
// canvas, the idle step reached), saved under another name with Save As
// and compared with what was opened. Every value the file holds comes back;
// only the view position, the save stamp, sizes the file left for the
// canvas to fill ("-1 -1") and the template marker of a workspace made from
// a template may differ, and values the file left out may be added. The
// copy opened and saved again must come back byte for byte.

#include "documentcontroller.h"
#include "dovapp.h"

#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include <QMessageBox>

#include "dovdoc.h"
#include "dovmodeltesthooks.h"
#include "dovplatform.h"
#include "dovsuperdoc.h"
#include "seams/seamstest.h"
#include "vex_archive/vexarchive.h"
#include "vexuicore/settingsmanager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <memory>

using platform::seams::DialogScript;

namespace {

// One element of a saved file (or one line of a container around it).
struct Element
{
  QString name;
  QList<QPair<QString, QString>> attributes;
  QString text;
  QList<Element> children;

  QString attribute(const QString& key) const
  {
    for (const auto& [name, value] : attributes)
      if (name == key)
        return value;
    return QString();
  }
  bool hasAttribute(const QString& key) const
  {
    for (const auto& attribute : attributes)
      if (attribute.first == key)
        return true;
    return false;
  }
};

// The workspace form: a first line naming the format, then XML. Comments
// count (a custom format keeps its definition lines in them).
bool parseWorkspace(const QByteArray& bytes, Element& root, QString& error)
{
  const qsizetype firstLineEnd = bytes.indexOf('\n');
  QXmlStreamReader reader(firstLineEnd < 0 ? QByteArray() : bytes.mid(firstLineEnd + 1));
  root = Element{QStringLiteral("file"), {}, QString::fromUtf8(bytes.left(firstLineEnd)), {}};
  QList<Element*> open{&root};
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::StartElement: {
      Element element;
      element.name = reader.name().toString();
      for (const QXmlStreamAttribute& a : reader.attributes())
        element.attributes.append({a.qualifiedName().toString(), a.value().toString()});
      open.last()->children.append(element);
      open.append(&open.last()->children.last());
      break;
    }
    case QXmlStreamReader::EndElement:
      open.removeLast();
      break;
    case QXmlStreamReader::Characters:
      if (!reader.isWhitespace())
        open.last()->text += reader.text();
      break;
    case QXmlStreamReader::Comment:
      open.last()->children.append(Element{QStringLiteral("#comment"), {}, reader.text().toString(), {}});
      break;
    default:
      break;
    }
  }
  error = reader.hasError() ? reader.errorString() : QString();
  return !reader.hasError();
}

// The custom transformer container: its header keys ("#! KEY=VALUE") as
// the attributes of one element, its other lines, and each version's
// workspace (indented between WORKSPACE_BEGIN and WORKSPACE_END) parsed.
bool parseContainer(const QByteArray& bytes, Element& root, QString& error)
{
  root = Element{QStringLiteral("container"), {}, QString(), {}};
  root.children.append(Element{QStringLiteral("header"), {}, QString(), {}});
  QByteArray workspace;
  bool inside = false;
  for (const QByteArray& line : bytes.split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (inside && trimmed == "WORKSPACE_END") {
      inside = false;
      Element parsed;
      if (!parseWorkspace(workspace, parsed, error))
        return false;
      root.children.append(parsed);
      workspace.clear();
    } else if (inside) {
      workspace += (line.startsWith("  ") ? line.mid(2) : line) + '\n';
      continue;
    } else if (trimmed == "WORKSPACE_BEGIN") {
      inside = true;
    }
    const qsizetype equals = line.indexOf('=');
    if (line.startsWith("#! ") && equals > 0) {
      QString value = QString::fromUtf8(line.mid(equals + 1));
      if (value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')) && value.size() >= 2)
        value = value.mid(1, value.size() - 2);
      // A key with an empty value holds nothing: the writer leaves it out.
      if (!value.isEmpty())
        root.children.first().attributes.append({QString::fromUtf8(line.mid(3, equals - 3)), value});
      continue;
    }
    root.children.append(Element{QStringLiteral("#line"), {}, QString::fromUtf8(line), {}});
  }
  return true;
}

bool parseFile(const QString& path, const QByteArray& bytes, Element& root, QString& error)
{
  if (path.endsWith(QStringLiteral(".vxt"), Qt::CaseInsensitive))
    return parseContainer(bytes, root, error);
  return parseWorkspace(bytes, root, error);
}

// The save stamp and the thumbnail: written by every save, so they may
// come, go or change.
bool isSaveStamp(const QString& name)
{
  return name.startsWith(QStringLiteral("LAST_SAVE_")) || name == QStringLiteral("A0_PREVIEW_IMAGE");
}
bool isSaveStamp(const Element& element)
{
  return element.name == QStringLiteral("PROPERTY") && isSaveStamp(element.attribute(QStringLiteral("NAME")));
}

// The attribute that tells an element from its siblings of the same name
// (empty for none); the saved copy may add attributes, so the opened
// element's own choice is the one matched.
QString keyOf(const Element& element)
{
  for (const char* key : {"ID", "UID", "NAME", "PARM_NAME", "KEYWORD", "ATTR_NAME", "TITLE"})
    if (element.hasAttribute(QLatin1String(key)))
      return QLatin1String(key);
  return QString();
}

bool sameElement(const Element& opened, const Element& saved)
{
  if (opened.name != saved.name)
    return false;
  if (opened.name.startsWith(QLatin1Char('#')))
    return opened.text == saved.text;
  const QString key = keyOf(opened);
  return key.isEmpty() || opened.attribute(key) == saved.attribute(key);
}

QString label(const Element& element, int occurrence)
{
  if (element.name.startsWith(QLatin1Char('#')))
    return QStringLiteral("%1 \"%2\"").arg(element.name, element.text);
  const QString key = keyOf(element);
  return key.isEmpty() ? QStringLiteral("%1[%2]").arg(element.name).arg(occurrence)
                       : QStringLiteral("%1[%2=%3]").arg(element.name, key, element.attribute(key));
}

// What the program may rewrite without an edit.
struct Allowed
{
  // A workspace made from a template is no template.
  bool fromTemplate = false;

  bool mayDiffer(const QString& attribute, const QString& opened) const
  {
    if (attribute == QStringLiteral("VIEW_POSITION") || isSaveStamp(attribute))
      return true;
    if (fromTemplate && attribute == QStringLiteral("IS_TEMPLATE"))
      return true;
    // A size the file left unset is filled with the drawn size.
    return attribute == QStringLiteral("SIZE") && (opened.isEmpty() || opened == QStringLiteral("-1 -1"));
  }
};

// Every attribute, text and element of `opened` comes back in `saved`, in
// the same order; what the save adds (values the file did not hold) is
// not compared.
void compare(const Element& opened, const Element& saved, const QString& path, const Allowed& allowed,
             QStringList& differences)
{
  if (opened.text != saved.text)
    differences << QStringLiteral("%1: text \"%2\" became \"%3\"").arg(path, opened.text, saved.text);
  for (const auto& [name, value] : opened.attributes) {
    if (allowed.mayDiffer(name, value))
      continue;
    if (!saved.hasAttribute(name))
      differences << QStringLiteral("%1: %2=\"%3\" was dropped").arg(path, name, value);
    else if (saved.attribute(name) != value)
      differences
          << QStringLiteral("%1: %2=\"%3\" became \"%4\"").arg(path, name, value, saved.attribute(name));
  }

  QList<bool> taken(saved.children.size(), false);
  QHash<QString, int> occurrences;
  int lastMatch = -1;
  for (const Element& child : opened.children) {
    if (isSaveStamp(child))
      continue;
    const QString childPath = path + QLatin1Char('/') + label(child, occurrences[child.name]++);
    int match = -1;
    for (int i = 0; i < saved.children.size() && match < 0; ++i)
      if (!taken[i] && sameElement(child, saved.children[i]))
        match = i;
    if (match < 0) {
      differences << childPath + QStringLiteral(" was dropped");
      continue;
    }
    taken[match] = true;
    if (match < lastMatch)
      differences << childPath + QStringLiteral(" moved before an element it followed");
    lastMatch = match;
    compare(child, saved.children[match], childPath, allowed, differences);
  }
}

QByteArray readAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString sourceDir() { return QString::fromLocal8Bit(qgetenv("VEX_SOURCE_DIR")); }

// Why a file found is not held to the round trip; empty when it is.
QString skipReason(const QString& relativePath)
{
  // Its ids lie beyond the allocator's ceiling: the load gives them new ones
  // on purpose (its saves are held to the same bytes all the same).
  if (relativePath.endsWith(QStringLiteral("renumbered_ids.vxw")))
    return QStringLiteral("ids the loader renumbers");
  // A custom format's main document is always "Main" and its name lines are
  // written from the format name; the fixtures are written by hand with
  // other values there.
  if (relativePath.endsWith(QStringLiteral(".vds")))
    return QStringLiteral("custom format definition, not a workspace");
  // The design program's older-form fixtures carry a definition body only
  // that program reads (it converts them); they are no workspaces.
  if (relativePath.startsWith(QStringLiteral("tests/mendrel/")))
    return QStringLiteral("older custom transformer form of the design program's tests");
  // An older control-file workspace is read, and saved in the XML form.
  QFile file(QDir(sourceDir()).filePath(relativePath));
  if (file.open(QIODevice::ReadOnly) && !file.peek(4096).contains("<?xml") && file.peek(2) == "#!")
    return QStringLiteral("control-file workspace, saved in the XML form");
  // The seed corpus holds files the loader refuses or repairs on purpose;
  // its copies of the shipped workspaces are held like the originals.
  static const QStringList shipped{QStringLiteral("sample.vxw"), QStringLiteral("small.vxw")};
  if (relativePath.startsWith(QStringLiteral("tests/fuzzmodel/")) &&
      !shipped.contains(QFileInfo(relativePath).fileName()))
    return QStringLiteral("hostile loader input of the fuzz seed corpus");
  return QString();
}

// The first line where two files differ, for the failure message.
QString firstDifference(const QByteArray& expected, const QByteArray& actual)
{
  const QList<QByteArray> a = expected.split('\n');
  const QList<QByteArray> b = actual.split('\n');
  for (int i = 0; i < qMax(a.size(), b.size()); ++i)
    if (a.value(i) != b.value(i))
      return QStringLiteral("line %1: \"%2\" became \"%3\"")
          .arg(i + 1)
          .arg(QString::fromUtf8(a.value(i)), QString::fromUtf8(b.value(i)));
  return QString();
}

// What the program opens as a document: workspaces, templates, custom
// transformers and custom formats (the last are skipped, see skipReason).
QStringList shippedFiles()
{
  QStringList files;
  const QDir root(sourceDir());
  for (const QString& folder :
       {QStringLiteral("examples"), QStringLiteral("platform/fixtures"), QStringLiteral("tests")}) {
    QDirIterator it(root.filePath(folder), {"*.vxw", "*.vxwt", "*.vxt", "*.vds"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
      files << root.relativeFilePath(it.next());
  }
  files.sort();
  return files;
}

// Opens a file as the user does and puts every shown document on a canvas.
bool openAndShow(const QString& path)
{
  // A protected custom transformer asks for its password; the fixtures are
  // sealed under the test key pair with "secret".
  if (readAll(path).contains("#! PASSWORD=\"vexsealed:"))
    DialogScript::push(QStringLiteral("password"), QStringLiteral("secret"));
  // A file of several versions asks which one to edit: a new version starts
  // from the newest and keeps the others.
  static const QRegularExpression versionLine(QStringLiteral("(^|\\n)VERSION \\d+"));
  if (path.endsWith(QLatin1String(".vxt"), Qt::CaseInsensitive) &&
      QString::fromUtf8(readAll(path)).count(versionLine) > 1)
    DialogScript::push(QStringLiteral("dialog"), 1);
  DovApp::activeDocumentController()->openFile(path, -1);
  DovSuperDoc* superDoc = DovApp::activeDocument();
  if (!superDoc || !superDoc->primaryDocument())
    return false;
  DovMainWindow* window = DovApp::mainWindow();
  for (DovDoc* doc : superDoc->documents())
    if (doc->isVisible())
      window->tabWidget()->setActiveDocument(doc);
  window->tabWidget()->setActiveDocument(superDoc->primaryDocument());
  // Two idle steps: the canvases' batched deliveries and layouts have run.
  QSignalSpy ticks(window, &DovMainWindow::idleTick);
  return ticks.wait(10000) && ticks.wait(10000);
}

// The file with its save dates masked: all that two saves of an unchanged
// document may differ in.
QString withoutSaveDates(const QByteArray& bytes)
{
  static const QRegularExpression date(
      QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?(Z|[+-]\\d\\d:\\d\\d)?"));
  QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.contains(QLatin1String("LAST_SAVE_DATE")))
      line.replace(date, QStringLiteral("<save date>"));
  return lines.join(QLatin1Char('\n'));
}

// Save, as File > Save and Ctrl+S run it (the menu entry itself waits for
// an edit).
bool saveAgain() { return DovApp::activeDocumentController()->save(); }

// Save As under `path`, with the filter that keeps the name as typed.
bool saveAs(const QString& path)
{
  const QStringList filters = DocumentController::saveAsFilterString().split(QStringLiteral(";;"));
  const bool workspace = path.endsWith(QStringLiteral(".vxw"));
  DialogScript::push(QStringLiteral("savefile"), QVariantList{path, filters.value(workspace ? 0 : 1)});
  return DovApp::activeDocumentController()->saveAs();
}

} // namespace

class TestWorkspaceRoundTrip : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
    // One save stamp for every save, so that two saves can match byte for byte.
    DovModelTestHooks::setClock([] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC); });
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void openAndSaveChangesNothing_data()
  {
    QTest::addColumn<QString>("relativePath");
    const QStringList files = shippedFiles();
    QVERIFY2(files.contains(QStringLiteral("examples/sample.vxw")), qPrintable(sourceDir()));
    for (const QString& file : files)
      QTest::newRow(qPrintable(file)) << file;
  }
  void openAndSaveChangesNothing()
  {
    QFETCH(QString, relativePath);
    if (const QString reason = skipReason(relativePath); !reason.isEmpty())
      QSKIP(qPrintable(reason));
    const QString source = QDir(sourceDir()).filePath(relativePath);
    QTemporaryDir dir;
    const QString suffix = QFileInfo(source).suffix().toLower();
    const bool isTemplate = suffix == QStringLiteral("vxwt");
    // A template opens as a new workspace made from its workspace entry.
    const QString savedSuffix = isTemplate ? QStringLiteral("vxw") : suffix;
    const QString opened = dir.filePath(QStringLiteral("opened.") + suffix);
    QVERIFY(QFile::copy(source, opened));
    QFile(opened).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray original =
        isTemplate ? VEXArchive(VEXFile(opened)).entryData(QStringLiteral("workspace.vxw")) : readAll(opened);
    QVERIFY(!original.isEmpty());

    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QVERIFY(openAndShow(opened));
    const QString first = dir.filePath(QStringLiteral("first.") + savedSuffix);
    QVERIFY(saveAs(first));

    Element before;
    Element after;
    QString error;
    QVERIFY2(parseFile(opened, original, before, error), qPrintable(error));
    QVERIFY2(parseFile(first, readAll(first), after, error), qPrintable(error));
    QStringList differences;
    // A workspace made from a template (or marked as one) is saved as no template.
    const bool fromTemplate = isTemplate || original.contains(" IS_TEMPLATE=\"true\"");
    compare(before, after, QFileInfo(source).fileName(), Allowed{fromTemplate}, differences);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));

    QVERIFY(openAndShow(first));
    const QString second = dir.filePath(QStringLiteral("second.") + savedSuffix);
    QVERIFY(saveAs(second));
    // The thumbnail is drawn from the canvas at the time of the save, and a
    // node whose size the canvas filled in is laid out a fraction apart from
    // one given that size by the file: across two opens it is left out of
    // the byte comparison like any save stamp (two saves of one open are
    // compared whole below).
    auto withoutThumbnail = [](const QString& text) {
      QStringList lines = text.split(QLatin1Char('\n'));
      lines.removeIf(
          [](const QString& line) { return line.contains(QLatin1String("NAME=\"A0_PREVIEW_IMAGE\"")); });
      return lines.join(QLatin1Char('\n'));
    };
    const QString difference = firstDifference(withoutThumbnail(QString::fromUtf8(readAll(first))).toUtf8(),
                                               withoutThumbnail(QString::fromUtf8(readAll(second))).toUtf8());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // A workspace saved before Clipper had its rejected port opens with the
  // port and saves as the sample that carries it: nothing else moves.
  void olderClipperGainsItsRejectedPort()
  {
    const QString source = QDir(sourceDir()).filePath(QStringLiteral("examples/sample.vxw"));
    const QByteArray current = readAll(source);
    const QByteArray port = "\n        <PORT ID=\"4.5\" DIR=\"out\" NAME=\"&lt;Rejected&gt;\"/>";
    QVERIFY(current.contains(port));
    QByteArray older = current;
    older.replace(port, QByteArray());
    const QByteArray clipper = "TYPE=\"Clipper\" VERSION=\"2\"";
    const int at = older.indexOf(clipper);
    const int counter = older.indexOf("NEXT_CHILD=\"6\"", at);
    QVERIFY(at > 0 && counter > at && counter < older.indexOf('>', at));
    older.replace(counter, 14, "NEXT_CHILD=\"5\"");

    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("older.vxw"));
    QFile file(opened);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
    file.close();
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(openAndShow(opened));
    const QString saved = dir.filePath(QStringLiteral("saved.vxw"));
    QVERIFY(saveAs(saved));

    Element expected;
    Element actual;
    QString error;
    QVERIFY2(parseFile(source, current, expected, error), qPrintable(error));
    QVERIFY2(parseFile(saved, readAll(saved), actual, error), qPrintable(error));
    QStringList differences;
    compare(expected, actual, QStringLiteral("sample.vxw"), Allowed{false}, differences);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
  }

  // Opened, saved and saved again without an edit, every file gives the
  // same bytes twice but its save date: the start page picture included,
  // and a counter of ids (NEXT_ID) never below an id the file holds.
  void openSaveSaveGivesTheSameBytes_data() { openAndSaveChangesNothing_data(); }
  void openSaveSaveGivesTheSameBytes()
  {
    QFETCH(QString, relativePath);
    // The file of renumbered ids is held to this round trip too.
    const QString reason = skipReason(relativePath);
    if (!reason.isEmpty() && !relativePath.endsWith(QStringLiteral("renumbered_ids.vxw")))
      QSKIP(qPrintable(reason));
    // Every save a minute later than the one before.
    auto clock = std::make_shared<QDateTime>(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    DovModelTestHooks::setClock([clock] { return *clock = clock->addSecs(60); });
    const QString source = QDir(sourceDir()).filePath(relativePath);
    QTemporaryDir dir;
    const QString suffix = QFileInfo(source).suffix().toLower();
    const QString savedSuffix = suffix == QStringLiteral("vxwt") ? QStringLiteral("vxw") : suffix;
    const QString opened = dir.filePath(QStringLiteral("opened.") + suffix);
    QVERIFY(QFile::copy(source, opened));
    QFile(opened).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(openAndShow(opened));

    const QString saved = dir.filePath(QStringLiteral("saved.") + savedSuffix);
    QVERIFY(saveAs(saved));
    const QByteArray first = readAll(saved);
    QVERIFY(!first.isEmpty());
    // A linked custom transformer asks whether to add a version: the same
    // version again here.
    if (DovApp::activeDocument()->linkedTransformerVersionPending)
      DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));
    QVERIFY(saveAgain());
    const QByteArray second = readAll(saved);
    QVERIFY(first != second); // the save date moved on
    const QString difference =
        firstDifference(withoutSaveDates(first).toUtf8(), withoutSaveDates(second).toUtf8());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // The counter lies above every id written.
    static const QRegularExpression id(QStringLiteral(" ID=\"(\\d+)\""));
    static const QRegularExpression next(QStringLiteral(" NEXT_ID=\"(\\d+)\""));
    const QString text = QString::fromUtf8(first);
    qulonglong highest = 0;
    for (auto it = id.globalMatch(text); it.hasNext();)
      highest = std::max(highest, it.next().captured(1).toULongLong() & 0xFFFFFFFFull);
    for (auto it = next.globalMatch(text); it.hasNext();) {
      const qulonglong counter = it.next().captured(1).toULongLong();
      QVERIFY2(counter > highest,
               qPrintable(QStringLiteral("NEXT_ID %1, highest id %2").arg(counter).arg(highest)));
    }
  }
};

QTEST_MAIN(TestWorkspaceRoundTrip)
#include "tst_workspaceroundtrip.moc"
