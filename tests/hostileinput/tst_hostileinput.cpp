// Hostile workspaces and clips through the program: a note of megabytes of
// text, thousands of bookmarks, thousands of nodes at one place, a paste of
// thousands of objects. Each ends loaded and whole, and the work the window
// does for it grows in proportion to the input (the counters below), never
// with its square.

#include "clipboardtransfer.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcommentgraphicsitem.h"
#include "dovcomponentcontaineritem.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitem.h"
#include "dovgraphicstextitem.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "loadwait.h"
#include "qdovstatusbar.h"
#include "qvexbookmarknavigator.h"
#include "qvexcommenteditorview.h"

#include "dovdoc.h"
#include "dovhostilefiles.h"
#include "dovlowdetailpaint.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"

#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexrichedit.h"
#include "qvexext/qvextoolbarmanager.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include <vexuicore/dovsettingsmgr.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <memory>

using platform::seams::DialogScript;

namespace {

// The program, its window shown, with `content` opened from a file.
struct Program
{
  QTemporaryDir dir;
  DovApp app;
  DovCanvas* canvas = nullptr;

  explicit Program(const QByteArray& content)
  {
    DovSettingsMgr::setHideTour(true);
    app.commandLineInfo().parse({"vexdovel"});
    if (!app.init())
      return;
    const QString file = dir.filePath("hostile.vxw");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
      return;
    out.close();
    DovMainWindow* window = DovApp::mainWindow();
    DovApp::activeDocumentController()->openFile(file, -1);
    DovSuperDoc* doc = DovApp::activeDocument();
    if (!window || !doc || !doc->mainDocument())
      return;
    window->tabWidget()->setActiveDocument(doc->primaryDocument());
    window->show();
    if (QTest::qWaitForWindowExposed(window))
      canvas = window->currentCanvas();
  }

  DovMainDoc* main() const { return DovApp::activeDocument()->mainDocument(); }
  DovCanvasSceneController* controller() const { return canvas->sceneController(); }
  template <typename T>
  QList<T*> itemsOf() const
  {
    QList<T*> found;
    for (QGraphicsItem* item : canvas->scene()->items())
      if (auto* wanted = dynamic_cast<T*>(item))
        found << wanted;
    return found;
  }
};

// The rich text item of the note's canvas item.
DovGraphicsTextItem* noteText(const Program& program, DovObjectID id)
{
  for (DovGraphicsTextItem* text : program.itemsOf<DovGraphicsTextItem>())
    if (text->isRichText() && text->owner() && text->owner()->objectId() == id)
      return text;
  return nullptr;
}

QList<DovAnnotationNode*> notesOf(DovDoc* doc)
{
  QList<DovAnnotationNode*> notes;
  for (DovObject* object : doc->getAllObjects())
    if (auto* note = dynamic_cast<DovAnnotationNode*>(object))
      notes << note;
  return notes;
}

// A bookmark element of the generated files' form; the position is its
// top-left corner (y up).
QByteArray bookmark(int id, const QByteArray& name, const QByteArray& position, const QByteArray& size,
                    int navigatorChoice)
{
  return "      <BOOKMARK ID=\"" + QByteArray::number(id) + "\" UID=\"b-" + QByteArray::number(id) +
         "\" NAME=\"" + name + "\" POSITION=\"" + position + "\" SIZE=\"" + size +
         "\" COLOUR=\"255,204,102,255\" STICKY=\"false\" NAV_BEHAVIOR=\"" +
         QByteArray::number(navigatorChoice) + "\" COLLAPSED=\"false\" ENABLED=\"true\" CONTENTS=\"\"/>\n";
}

} // namespace

class TestHostileInput : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // A note of 100,000 lines (3.4 million characters): the canvas lays out its beginning
  // only, the document keeps it whole, an edit on the canvas is refused
  // with one box, and a copy pasted back is whole too and shown the same.
  void aLongNoteShowsItsBeginning()
  {
    Program program(dovHostileWorkspace(DovHostileShape::LongText, 100000));
    QVERIFY(program.canvas);
    VERIFY_LOADED(program.controller());
    const QList<DovAnnotationNode*> notes = notesOf(program.main());
    QCOMPARE(notes.size(), 1);
    const QString whole = notes.first()->text();
    QVERIFY2(whole.size() > 3'000'000, qPrintable(QString::number(whole.size())));
    DovGraphicsTextItem* text = noteText(program, notes.first()->id());
    QVERIFY(text && text->document());
    QCOMPARE(text->fullText(), whole);
    QVERIFY2(text->document()->characterCount() < 25'000,
             qPrintable(QString::number(text->document()->characterCount())));
    const QString shown = text->document()->toPlainText();
    QVERIFY2(shown.startsWith("Line 1 of a long note.\nLine 2 of a long note.") &&
                 shown.endsWith(QChar(0x2026)),
             qPrintable(shown.left(100) + " ... " + shown.right(100)));

    // A double-click on the note, as the user starts an edit.
    DovTopLevelGraphicsItem* top =
        DovGraphicsItem::topLevelItemFor(program.controller(), notes.first()->id());
    QVERIFY(top);
    DovGraphicsView* view = program.canvas->view();
    view->centerOn(top);
    DialogScript::push("messagebox", QMessageBox::Ok);
    const QPoint at = view->mapFromScene(top->sceneBoundingRect().topLeft() + QPointF(30, 20));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(DialogScript::pendingAnswers(), 0);
    QVERIFY(DialogScript::records().last().texts.join(' ').contains("too long to edit"));
    QVERIFY(!text->isEditing());
    QCOMPARE(notes.first()->text(), whole);

    // Selected, the note's parameters show the same beginning, read only,
    // and keep the whole text.
    // The Parameter Editor open, as the user opens it (a closed dock builds
    // no form).
    DovApp::mainWindow()->showParameterEditor();
    program.canvas->selectObject(notes.first()->id());
    QVEXCommentEditorView* parameters = nullptr;
    QTRY_VERIFY((parameters = DovApp::mainWindow()->findChild<QVEXCommentEditorView*>()));
    QVERIFY(parameters->editor()->isReadOnly());
    QVERIFY(parameters->editor()->document()->characterCount() < 25'000);
    QCOMPARE(parameters->html(), whole);

    copySelectionToClipboard(program.main(), {notes.first()->id()});
    QVERIFY(pasteObjectsFromClipboard(program.main(), QPointF(2000, 0)));
    VERIFY_LOADED(program.controller());
    const QList<DovAnnotationNode*> after = notesOf(program.main());
    QCOMPARE(after.size(), 2);
    for (DovAnnotationNode* note : after) {
      QCOMPARE(note->text(), whole);
      QTRY_VERIFY(noteText(program, note->id()));
      DovGraphicsTextItem* pasted = noteText(program, note->id());
      QVERIFY(pasted->document());
      QVERIFY(pasted->document()->characterCount() < 25'000);
    }
  }

  // Thousands of bookmarks side by side, one around all of them, one
  // Include bookmark inside it: the navigator lists the outer and the
  // Include one (in name order), comparing each bookmark with a few others
  // only.
  void manyBookmarksAreListedWithLinearWork()
  {
    constexpr int kBookmarks = 5000;
    QByteArray file = dovHostileWorkspace(DovHostileShape::Bookmarks, kBookmarks);
    const QByteArray extra = bookmark(kBookmarks + 1, "Around all", "-1000 1000", "32000 12000", 0) +
                             bookmark(kBookmarks + 2, "Also listed", "50 -30", "10 10", 1);
    file.replace("    </BOOKMARKS>", extra + "    </BOOKMARKS>");
    file.replace("NEXT_ID=\"" + QByteArray::number(kBookmarks + 1) + "\"",
                 "NEXT_ID=\"" + QByteArray::number(kBookmarks + 3) + "\"");
    const qint64 checksBefore = QVEXBookmarkNavigator::containmentChecks();
    Program program(file);
    QVERIFY(program.canvas);
    QCOMPARE(program.main()->bookmarks().size(), kBookmarks + 2);
    QCOMPARE(QVEXBookmarkNavigator::listedBookmarks(program.main()),
             (QList<DovObjectID>{kBookmarks + 2, kBookmarks + 1}));
    const qint64 checks = QVEXBookmarkNavigator::containmentChecks() - checksBefore;
    QVERIFY2(checks < 20 * kBookmarks, qPrintable(QString::number(checks)));

    // The tool bar's list, as the user steps through it. The navigator is
    // offered for the tool bar, not on its default layout: the user adds it.
    QVEXToolBarManager* bar = DovApp::mainWindow()->toolBarManager();
    bar->setToolBarLayout(bar->toolBarLayout() << QStringLiteral("presentationView"));
    QVEXBookmarkNavigator* navigator = DovApp::mainWindow()->bookmarkNavigator();
    QVERIFY(navigator);
    if (!navigator->isVisible())
      navigator->show();
    navigator->refresh();
    QCOMPARE(navigator->list()->count(), 3);
    QCOMPARE(navigator->list()->itemText(1), QString("1: Also listed"));
    QTest::mouseClick(navigator->nextButton(), Qt::LeftButton);
    QTest::mouseClick(navigator->nextButton(), Qt::LeftButton);
    QCOMPARE(navigator->currentBookmark(), DovObjectID(kBookmarks + 1));
  }

  // Thousands of nodes at one place load whole, and a view of them draws
  // them plain (no node drawn whole), however near; a lone node beside
  // them is drawn whole at the same zoom.
  void nodesAtOnePlaceAreDrawnPlain()
  {
    constexpr int kNodes = 6000;
    QByteArray file = dovHostileWorkspace(DovHostileShape::StackedNodes, kNodes);
    const QByteArray lone = "POSITION=\"0 0\"";
    // The last node stands apart.
    const qsizetype last = file.lastIndexOf(lone);
    file.replace(last, lone.size(), "POSITION=\"100000 0\"");
    Program program(file);
    QVERIFY(program.canvas);
    VERIFY_LOADED(program.controller());
    QCOMPARE(program.itemsOf<DovTopLevelGraphicsItem>().size(), kNodes);
    program.canvas->setZoomLevel(100);
    DovGraphicsView* view = program.canvas->view();
    const QList<DovTransformerNode*> nodes = program.main()->sortedTransformerNodes();
    QCOMPARE(nodes.size(), kNodes);
    for (DovTransformerNode* node : {nodes.first(), nodes.last()}) {
      const bool apart = node->boundingRect().left() > 50000;
      view->centerOn(DovGraphicsItem::topLevelItemFor(program.controller(), node->id()));
      QCoreApplication::processEvents();
      QCOMPARE(DovLowDetailPaint::isLowDetailView(view), !apart);
      const quint64 before = DovComponentContainerItem::paintCount();
      view->viewport()->repaint();
      const quint64 drawn = DovComponentContainerItem::paintCount() - before;
      QVERIFY2(apart ? drawn >= 1 && drawn < 10 : drawn == 0, qPrintable(QString::number(drawn)));
    }
  }

  // A paste of 3,000 transformers: the canvas takes them in slices and
  // selects each as it comes, instead of making every item of the
  // selection at once; at the end all are there and selected.
  void aLargePasteIsSelectedAsItComes()
  {
    constexpr int kNodes = 3000;
    Program program(dovHostileWorkspace(DovHostileShape::Transformers, kNodes));
    QVERIFY(program.canvas);
    VERIFY_LOADED(program.controller());
    QList<DovObjectID> all;
    for (DovObject* object : program.main()->getAllObjects())
      if (object->isTopLevel())
        all << object->id();
    QCOMPARE(all.size(), kNodes);
    copySelectionToClipboard(program.main(), all);

    auto* notifier = qobject_cast<DovDocCanvasNotifier*>(program.main()->appNotifier());
    QVERIFY(notifier);
    // Right after the canvas took the new selection (connected after the
    // canvas's own receiver).
    int madeAtSelection = -1;
    const QMetaObject::Connection watch =
        connect(notifier, &DovDocCanvasNotifier::changeSelection, this, [&] {
          if (madeAtSelection < 0)
            madeAtSelection = int(program.itemsOf<DovTopLevelGraphicsItem>().size());
        });
    QVERIFY(pasteObjectsFromClipboard(program.main(), QPointF(0, 100000)));
    QTRY_VERIFY(madeAtSelection >= 0);
    disconnect(watch);
    QVERIFY2(madeAtSelection < kNodes + 1000, qPrintable(QString::number(madeAtSelection)));
    VERIFY_LOADED(program.controller());
    QCOMPARE(program.itemsOf<DovTopLevelGraphicsItem>().size(), 2 * kNodes);
    QCOMPARE(program.main()->sortedTransformerNodes().size(), 2 * kNodes);
    QSet<DovObjectID> selected;
    for (const DovObjProps* object : program.canvas->selectedObjects())
      selected.insert(object->objectId());
    QCOMPARE(selected.size(), kNodes);
    for (DovObjectID id : std::as_const(all))
      QVERIFY(!selected.contains(id));
  }
};

QTEST_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"
