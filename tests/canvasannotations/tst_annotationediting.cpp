// Editing an annotation's rich text in place on a real canvas: a double
// click opens the edit with its formatting tool bar, keys and the scripted
// link dialog format the text, Escape commits one history entry that undo
// takes back exactly. Links open only by the link rule, the text loads no
// image from outside itself, and a cancelled colour dialog changes nothing.

#include "canvasnotifierdelegate.h"
#include "commentattachdetachoperation.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcommentgraphicsitem.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicpopmoreaction.h"
#include "dovgraphicstextitem.h"
#include "dovgraphicstoolbarproxy.h"
#include "dovgraphicsview.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovtoplevelgraphicsitem.h"
#include "loadwait.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

#include "qvexext/qvexthemesettings.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/seamstest.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <memory>

using platform::seams::DialogScript;

namespace {

const QString kSchemes[] = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                            QStringLiteral("file"), QStringLiteral("ftp"),   QStringLiteral("javascript")};

// Receives the addresses handed to the desktop's URL handlers while it lives.
class UrlSink : public QObject
{
  Q_OBJECT
public:
  UrlSink()
  {
    for (const QString& scheme : kSchemes)
      QDesktopServices::setUrlHandler(scheme, this, "open");
  }
  ~UrlSink() override
  {
    for (const QString& scheme : kSchemes)
      QDesktopServices::unsetUrlHandler(scheme);
  }
  QList<QUrl> opened;
public slots:
  void open(const QUrl& url) { opened << url; }
};

struct Workspace
{
  CanvasNotifierDelegate modelDelegate;
  DovModelBuilder builder;
  DovObjectID transformer = 0;
  DovObjectID note = 0;
  std::unique_ptr<DovCanvas> canvas;

  explicit Workspace(const QString& text = QStringLiteral("<p>Standing alone</p>"))
  {
    DovModelBuilder::ensureCatalogue();
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    transformer = builder.transformer("Renamer", "First", QPointF(0, 0));
    note = builder.annotation(0, text);
    doc()->nodeWithID(note)->setPosition(QPointF(500, -300));
  }
  ~Workspace() { canvas.reset(); }

  DovMainDoc* doc() const { return builder.superDoc()->mainDocument(); }
  DovSuperDocOperationStack* stack() const { return builder.superDoc()->operationStack; }
  DovAnnotationNode* annotation() const { return dynamic_cast<DovAnnotationNode*>(doc()->nodeWithID(note)); }
  DovGraphicsView* view() const { return canvas->view(); }
  DovCommentGraphicsItem* item() const
  {
    return qobject_cast<DovCommentGraphicsItem*>(canvas->sceneController()->itemForObject(note));
  }
  DovGraphicsTextItem* text() const { return item()->textItem(); }

  void show()
  {
    canvas = std::make_unique<DovCanvas>(doc());
    canvas->resize(1400, 1000);
    canvas->show();
    QApplication::setActiveWindow(canvas.get());
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    VERIFY_LOADED(canvas->sceneController());
    canvas->setZoomLevel(100);
    QTest::qWait(50);
  }
  void settle() const { QTest::qWait(80); }
  QPoint viewPoint(const QGraphicsItem* on, QPointF local) const
  {
    return view()->mapFromScene(on->mapToScene(local));
  }
  // A double click on the note's text, as the user starts an edit.
  void doubleClickText()
  {
    DovGraphicsTextItem* t = text();
    view()->setFocus();
    const QPoint at = viewPoint(t, t->boundingRect().center());
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(t->isEditing());
  }
  void key(int k, Qt::KeyboardModifiers modifiers = {}) const
  {
    QTest::keyClick(view()->viewport(), Qt::Key(k), modifiers);
  }
  void type(const QString& s) const { QTest::keyClicks(view()->viewport(), s); }
};

QAction* actionNamed(const QList<QAction*>& actions, const QString& text)
{
  for (QAction* a : actions)
    if (a->text() == text)
      return a;
  return nullptr;
}

QString fragmentHref(QTextDocument* doc, const QString& shown)
{
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().text() == shown)
        return it.fragment().charFormat().anchorHref();
  return QStringLiteral("<none>");
}

int fragmentWeight(QTextDocument* doc, const QString& shown)
{
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().text() == shown)
        return it.fragment().charFormat().fontWeight();
  return -1;
}

} // namespace

class TestAnnotationEditing : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Double click, type, Ctrl+B on a selection, a link through the link
  // dialog, Escape: one history entry; undo gives back the very text the
  // note had, redo the edited one. Return makes a paragraph.
  void editFormatLinkEscapeIsOneEntry()
  {
    Workspace w;
    w.show();
    const QString before = w.annotation()->text();
    const int entries = w.stack()->count();
    w.doubleClickText();
    DovGraphicsTextItem* t = w.text();
    QVERIFY(t->isRichText());
    DovGraphicsToolbarProxy* bar = t->toolBar();
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->scene(), w.item()->scene());
    // The cursor stands at the end of the text (no select-all on a double click).
    QCOMPARE(t->textCursor().position(), t->document()->characterCount() - 1);
    const QList<QAction*> shown = bar->actions();
    QVERIFY(actionNamed(shown, QStringLiteral("Bold")));
    QVERIFY(actionNamed(shown, QStringLiteral("Insert Link")));
    auto* more = qobject_cast<DovGraphicPopMoreAction*>(
        actionNamed(shown, QStringLiteral("More Text Formatting Options")));
    QVERIFY(more);
    for (const char* entry : {"Italic", "Underline", "Set Text Color...", "Bullets", "Numbered", "Lettered"})
      QVERIFY2(actionNamed(more->rowActions(), QString::fromLatin1(entry)), entry);

    w.type(QStringLiteral(" loud"));
    for (int i = 0; i < 4; ++i)
      w.key(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(t->textCursor().selectedText(), QStringLiteral("loud"));
    w.key(Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(fragmentWeight(t->document(), QStringLiteral("loud")), 700);
    // The tool bar shows the weight where the cursor stands.
    w.key(Qt::Key_End);
    QVERIFY(actionNamed(shown, QStringLiteral("Bold"))->isChecked());

    // Return inside a note is a new paragraph, not the end of the edit.
    w.key(Qt::Key_Return);
    QVERIFY(t->isEditing());
    QCOMPARE(t->document()->blockCount(), 2);

    DialogScript::push(QStringLiteral("href"),
                       QVariantMap{{"href", "https://example.org/a"}, {"display", "the site"}});
    w.key(Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(DialogScript::records().last().kind, QStringLiteral("href"));
    QCOMPARE(fragmentHref(t->document(), QStringLiteral("the site")),
             QStringLiteral("https://example.org/a"));
    // What is typed after the link is not part of it.
    w.type(QStringLiteral("x"));
    QVERIFY(!t->textCursor().charFormat().isAnchor());
    QVERIFY(t->isEditing());

    w.key(Qt::Key_Escape);
    QVERIFY(!t->isEditing());
    QVERIFY(!t->toolBar());
    QCOMPARE(w.stack()->count(), entries + 1);
    QCOMPARE(w.stack()->text(entries), QStringLiteral("Rename Annotation"));
    const QString edited = w.annotation()->text();
    QVERIFY(edited.contains(QStringLiteral("href=\"https://example.org/a\"")));
    QVERIFY(edited.contains(QStringLiteral("font-weight:700")));
    QTextDocument read;
    read.setHtml(edited);
    QCOMPARE(read.toPlainText(), QStringLiteral("Standing alone loud\nthe site x"));

    w.stack()->undoLast();
    QCOMPARE(w.annotation()->text(), before);
    w.settle();
    QCOMPARE(w.item()->plainText(), QStringLiteral("Standing alone"));
    w.stack()->redoLast();
    QCOMPARE(w.annotation()->text(), edited);
  }

  // An edit that changes nothing records nothing; clicking into empty canvas
  // ends the edit and keeps what was typed.
  void untouchedEditRecordsNothingAndClickOutsideCommits()
  {
    Workspace w;
    w.show();
    const int entries = w.stack()->count();
    w.doubleClickText();
    w.key(Qt::Key_Escape);
    QCOMPARE(w.stack()->count(), entries);

    w.doubleClickText();
    QVERIFY(w.item()->topLevelItem()->isSelected());
    w.type(QStringLiteral("!"));
    const QPointF empty = w.item()->topLevelItem()->sceneBoundingRect().bottomRight() + QPointF(120, 120);
    QTest::mouseClick(w.view()->viewport(), Qt::LeftButton, {}, w.view()->mapFromScene(empty));
    QTRY_VERIFY(!w.text()->isEditing());
    QCOMPARE(w.stack()->count(), entries + 1);
    QTextDocument read;
    read.setHtml(w.annotation()->text());
    QCOMPARE(read.toPlainText(), QStringLiteral("Standing alone!"));
  }

  // An edit in progress is a pending edit of the canvas: saving and running
  // commit it first.
  void editInProgressIsCommittedBeforeSaving()
  {
    Workspace w;
    w.show();
    const int entries = w.stack()->count();
    QVERIFY(!w.canvas->hasPendingEdits());
    w.doubleClickText();
    w.type(QStringLiteral("?"));
    QVERIFY(w.canvas->hasPendingEdits());
    QVERIFY(w.canvas->commitPendingEdits());
    QVERIFY(!w.text()->isEditing());
    QCOMPARE(w.stack()->count(), entries + 1);
    QTextDocument read;
    read.setHtml(w.annotation()->text());
    QCOMPARE(read.toPlainText(), QStringLiteral("Standing alone?"));
  }

  // An edit started under an operation joins it: one entry, and its undo
  // takes back both the text and that operation.
  void editUnderPendingOperationJoinsIt()
  {
    Workspace w;
    w.show();
    const QString before = w.annotation()->text();
    const int entries = w.stack()->count();
    auto* attach = new CommentAttachDetachOperation(w.doc(), w.note, w.transformer, true);
    attach->execute(QStringLiteral("Attach Annotation"));
    QCOMPARE(w.stack()->count(), entries + 1);
    w.settle();
    DovGraphicsTextItem* t = w.text();
    w.view()->setFocus();
    t->startEditing(false, attach);
    w.type(QStringLiteral(" now"));
    w.key(Qt::Key_Escape);
    QCOMPARE(w.stack()->count(), entries + 1);
    QVERIFY(w.annotation()->text().contains(QStringLiteral("alone now")));
    w.stack()->undoLast();
    QCOMPARE(w.annotation()->text(), before);
    QCOMPARE(w.annotation()->anchorID(), DovObject::INVALID_ID);
  }

  // The edit menu: the text edit's own entries with the item's two pastes in
  // place of its paste and without its select-all, then the item's entries.
  void editContextMenu()
  {
    Workspace w;
    w.show();
    w.doubleClickText();
    std::unique_ptr<QMenu> menu(w.text()->createContextMenu(QPoint(10, 10)));
    QVERIFY(menu);
    QStringList names;
    QStringList texts;
    for (QAction* a : menu->actions()) {
      names << a->objectName();
      texts << a->text();
    }
    QCOMPARE(names.count(QStringLiteral("select-all")), 0);
    QCOMPARE(names.count(QStringLiteral("edit-paste")), 1);
    const int paste = int(names.indexOf(QStringLiteral("edit-paste")));
    QCOMPARE(names.value(paste + 1), QStringLiteral("edit-paste-plain"));
    QVERIFY(names.indexOf(QStringLiteral("edit-copy")) < paste);
    for (const char* entry : {"Select All", "Clear Formatting", "Bold", "Italic", "Underline",
                              "Set Text Color...", "Choose Font...", "Insert Link", "Insert List"})
      QVERIFY2(texts.contains(QString::fromLatin1(entry)), entry);
    // Nothing selected: clear formatting is off.
    QVERIFY(!actionNamed(menu->actions(), QStringLiteral("Clear Formatting"))->isEnabled());
    w.key(Qt::Key_Escape);
  }

  // Cancelling the colour dialog leaves the text as it was; a chosen colour
  // colours the selection.
  void colourDialogCancelChangesNothing()
  {
    Workspace w;
    w.show();
    const int entries = w.stack()->count();
    w.doubleClickText();
    DovGraphicsTextItem* t = w.text();
    w.key(Qt::Key_A, Qt::ControlModifier);
    auto* more = qobject_cast<DovGraphicPopMoreAction*>(
        actionNamed(t->toolBar()->actions(), QStringLiteral("More Text Formatting Options")));
    QAction* colour = actionNamed(more->rowActions(), QStringLiteral("Set Text Color..."));
    QVERIFY(colour);
    const QString html = t->document()->toHtml();
    DialogScript::push(QStringLiteral("color"), false);
    colour->trigger();
    QCOMPARE(DialogScript::records().last().kind, QStringLiteral("color"));
    QCOMPARE(t->document()->toHtml(), html);
    QVERIFY(t->isEditing());
    w.key(Qt::Key_Escape);
    QCOMPARE(w.stack()->count(), entries);

    w.doubleClickText();
    w.key(Qt::Key_A, Qt::ControlModifier);
    more = qobject_cast<DovGraphicPopMoreAction*>(
        actionNamed(t->toolBar()->actions(), QStringLiteral("More Text Formatting Options")));
    DialogScript::push(QStringLiteral("color"), QColor(Qt::red));
    actionNamed(more->rowActions(), QStringLiteral("Set Text Color..."))->trigger();
    QCOMPARE(t->textCursor().charFormat().foreground().color(), QColor(Qt::red));
    w.key(Qt::Key_Escape);
    QCOMPARE(w.stack()->count(), entries + 1);
  }

  // The link rule: web and mail addresses go to the desktop's handler at
  // once, any other only after the user agreed.
  void linkRule_data()
  {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << "http://example.org/x" << false << false << true;
    QTest::newRow("https capitals") << "HTTPS://example.org" << false << false << true;
    QTest::newRow("mailto") << "mailto:someone@example.org" << false << false << true;
    QTest::newRow("file refused") << "file:///etc/passwd" << true << false << false;
    QTest::newRow("file agreed") << "file:///tmp/a.txt" << true << true << true;
    QTest::newRow("ftp refused") << "ftp://example.org/f" << true << false << false;
    QTest::newRow("javascript refused") << "javascript:alert(1)" << true << false << false;
  }
  void linkRule()
  {
    QFETCH(QString, url);
    QFETCH(bool, asked);
    QFETCH(bool, agree);
    QFETCH(bool, opened);
    UrlSink sink;
    if (asked)
      DialogScript::push(QStringLiteral("messagebox"), agree);
    QCOMPARE(DovGraphicsTextItem::openLink(QUrl(url)), opened);
    QCOMPARE(sink.opened.size(), opened ? 1 : 0);
    QCOMPARE(DialogScript::records().size(), asked ? 1 : 0);
  }

  // A web address in a note becomes a link (up to a parenthesis) and a
  // click on it opens it; a press beside it reaches the note.
  void detectedLinkOpensOnClick()
  {
    Workspace w(QStringLiteral("<p>See https://example.org/docs(old) please</p>"));
    w.show();
    UrlSink sink;
    DovGraphicsTextItem* t = w.text();
    QCOMPARE(fragmentHref(t->document(), QStringLiteral("https://example.org/docs")),
             QStringLiteral("https://example.org/docs"));
    // The middle of the word "example".
    const QTextCursor c = t->document()->find(QStringLiteral("example"));
    const QRectF block = t->document()->documentLayout()->blockBoundingRect(c.block());
    const int inBlock = c.position() - c.block().position();
    const QTextLine textLine = c.block().layout()->lineForTextPosition(inBlock);
    const QPointF inEditor(block.left() + textLine.cursorToX(inBlock - 4),
                           block.top() + textLine.y() + textLine.height() / 2);
    QGraphicsItem* editor = t->editor();
    const QPoint at = w.view()->mapFromScene(editor->mapToScene(inEditor));
    QTest::mouseMove(w.view()->viewport(), at);
    QTest::mouseClick(w.view()->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(sink.opened.size(), 1);
    QCOMPARE(sink.opened.first(), QUrl(QStringLiteral("https://example.org/docs")));
    QVERIFY(!t->isEditing());
  }

  // Images from outside the text (remote or local files, as addresses or
  // plain paths) are never loaded, neither from the stored text nor from
  // pasted HTML: each is answered with an empty picture, so Qt never reads
  // the path itself. An image written into the text shows. Pasted links
  // follow the link rule.
  void noOutsideResourcesAndPastedLinksFollowTheRule()
  {
    QTemporaryDir dir;
    QImage large(300, 300, QImage::Format_ARGB32);
    large.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("local.png"));
    QVERIFY(large.save(file));
    QImage png(4, 4, QImage::Format_ARGB32);
    png.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    const QString inlineImage =
        QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
    const QString local = QUrl::fromLocalFile(file).toString();
    const QString remote = QStringLiteral("http://127.0.0.1:9/remote.png");
    Workspace w(QStringLiteral("<p>A<img src=\"%1\"/><img src=\"%2\"/><img src=\"%3\"/><img src=\"%4\"/></p>")
                    .arg(local, remote, inlineImage, file));
    w.show();
    QTextDocument* doc = w.text()->document();
    auto picture = [doc](const QString& source) {
      return doc->resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>().size();
    };
    QCOMPARE(picture(local), QSize(1, 1));
    QCOMPARE(picture(remote), QSize(1, 1));
    QCOMPARE(picture(file), QSize(1, 1));
    QCOMPARE(picture(inlineImage), QSize(4, 4));
    // Nothing of the 300-pixel picture is laid out.
    QVERIFY2(doc->size().height() < 100, qPrintable(QString::number(doc->size().height())));

    w.doubleClickText();
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<a href=\"javascript:alert(1)\">go</a><img src=\"%1\"/>").arg(local));
    data->setText(QStringLiteral("go"));
    QGuiApplication::clipboard()->setMimeData(data);
    w.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(fragmentHref(doc, QStringLiteral("go")), QStringLiteral("javascript:alert(1)"));
    QCOMPARE(picture(local), QSize(1, 1));
    w.key(Qt::Key_Escape);
    QGuiApplication::clipboard()->clear();
    UrlSink sink;
    DialogScript::push(QStringLiteral("messagebox"), false);
    QVERIFY(!DovGraphicsTextItem::openLink(QUrl(fragmentHref(w.text()->document(), QStringLiteral("go")))));
    QVERIFY(sink.opened.isEmpty());
  }

  // The note's own keys while its text is edited: Ctrl+Shift+V pastes the
  // clipboard's text without its formatting, Ctrl+\\ clears the formatting
  // of the selection.
  void editKeysOfANote()
  {
    Workspace w(QStringLiteral("<p>A <b>strong</b></p>"));
    w.show();
    QTextDocument* doc = w.text()->document();
    QCOMPARE(fragmentWeight(doc, QStringLiteral("strong")), int(QFont::Bold));
    w.doubleClickText();
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<a href=\"https://example.org\">go</a>"));
    data->setText(QStringLiteral("go"));
    QGuiApplication::clipboard()->setMimeData(data);
    w.key(Qt::Key_End, Qt::ControlModifier);
    w.key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(doc->toPlainText().endsWith(QStringLiteral("go")), qPrintable(doc->toPlainText()));
    QVERIFY(fragmentHref(doc, QStringLiteral("go")).isEmpty() ||
            fragmentHref(doc, QStringLiteral("go")) == QStringLiteral("<none>"));
    QVERIFY(!doc->toHtml().contains(QStringLiteral("example.org")));
    w.key(Qt::Key_A, Qt::ControlModifier);
    w.key(Qt::Key_Backslash, Qt::ControlModifier);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        QVERIFY2(it.fragment().charFormat().fontWeight() <= QFont::Normal, qPrintable(it.fragment().text()));
    w.key(Qt::Key_Escape);
    QGuiApplication::clipboard()->clear();
  }

  // The text stays readable over a dark fill.
  // The theme's alignment reaches every paragraph of a note and the line of
  // a title, shown and edited; a left alignment leaves the paragraphs as
  // written.
  void themeAlignmentReachesTheText()
  {
    const QString installed = platform::seams::Folders::installFolder();
    QTemporaryDir root;
    const QString from = installed + "themes/Default/";
    const QString to = root.filePath("themes/Centred/");
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString file = files.next();
      const QString target = to + file.mid(from.size());
      QDir().mkpath(QFileInfo(target).path());
      QVERIFY(QFile::copy(file, target));
    }
    QFile ini(to + "theme.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    QVERIFY(text.contains("TextAlignment=1\nDescriptionAlignment=1"));
    text.replace("TextAlignment=1\nDescriptionAlignment=1", "TextAlignment=4\nDescriptionAlignment=2");
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
    ini.close();
    auto restore = qScopeGuard([installed] {
      platform::seams::Folders::setInstallFolder(installed);
      QVEXThemeSettings::instance()->setThemeName("Default");
    });
    platform::seams::Folders::setInstallFolder(root.path() + "/");
    QVEXThemeSettings::instance()->setThemeName("Centred");

    Workspace w(QStringLiteral("<p>First paragraph</p><p>Second</p>"));
    w.show();
    DovGraphicsTextItem* note = w.text();
    QCOMPARE(note->alignment(), Qt::Alignment(Qt::AlignHCenter));
    for (QTextBlock b = note->document()->begin(); b.isValid(); b = b.next())
      QCOMPARE(b.blockFormat().alignment(), Qt::Alignment(Qt::AlignHCenter));
    const QString noteBefore = w.annotation()->text();
    // An edit that changes nothing records nothing, alignment and all.
    const int entries = w.stack()->count();
    w.doubleClickText();
    w.key(Qt::Key_Escape);
    QVERIFY(!note->isEditing());
    QCOMPARE(w.stack()->count(), entries);
    QCOMPARE(w.annotation()->text(), noteBefore);

    DovGraphicsItem* shownNode = w.canvas->sceneController()->itemForObject(w.transformer);
    QVERIFY(shownNode && shownNode->topLevelItem());
    DovTopLevelGraphicsItem* node = shownNode->topLevelItem();
    auto* banner = dynamic_cast<DovNodeComponentGraphicsItem*>(node->mainComponent());
    QVERIFY(banner);
    DovGraphicsTextItem* title = banner->titleItem();
    QVERIFY(title);
    QCOMPARE(title->alignment(), Qt::Alignment(Qt::AlignHCenter));
    QVERIFY(node->startEditing(false, true, nullptr));
    QVERIFY(title->isEditing());
    QCOMPARE(title->document()->begin().blockFormat().alignment(), Qt::Alignment(Qt::AlignHCenter));
    w.key(Qt::Key_Escape);

    // A description-mode text takes the description alignment and shows the
    // object's description, not its name.
    DovBookmarkNode* bookmark = w.doc()->addBookmark();
    QVERIFY(bookmark);
    bookmark->setName(QStringLiteral("Roads"));
    bookmark->setDescription(QStringLiteral("Where the roads come in"));
    DovGraphicsItem* shown = nullptr;
    QTRY_VERIFY((shown = w.canvas->sceneController()->itemForObject(bookmark->id())));
    auto* owner = dynamic_cast<DovComponentGraphicsItem*>(shown);
    QVERIFY(owner);
    DovGraphicsTextItem description(owner, false, true);
    QCOMPARE(description.alignment(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(description.fullText(), QStringLiteral("Where the roads come in"));
  }

  void textContrastsWithTheFill()
  {
    Workspace w;
    w.show();
    ui::core::Colour<int> dark;
    dark.c1 = 20;
    dark.c2 = 20;
    dark.c3 = 40;
    dark.alpha = 255;
    w.annotation()->setColour(dark, true);
    w.settle();
    QVERIFY2(w.text()->defaultTextColor().lightness() > 150, "light text on a dark note");
    ui::core::Colour<int> light;
    light.c1 = 250;
    light.c2 = 250;
    light.c3 = 210;
    light.alpha = 255;
    w.annotation()->setColour(light, true);
    w.settle();
    QVERIFY2(w.text()->defaultTextColor().lightness() < 100, "dark text on a light note");
  }
};

QTEST_MAIN(TestAnnotationEditing)
#include "tst_annotationediting.moc"
