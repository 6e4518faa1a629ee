// Annotations: their operations as redo/undo/redo round trips on the model
// dump with the same ids, the annotation commands driven on a real canvas
// (Ctrl+K, menus, scripted prompts and colour dialogs), the text tool bar's
// table and word-wrap entries, the annotation form, and the sample
// workspace through the running program.

#include "addannotationoperation.h"
#include "annotationfollowanchoroperation.h"
#include "attachtofeaturelinkaction.h"
#include "attachtotransformeraction.h"
#include "canvasnotifierdelegate.h"
#include "chooseleastgrowth.h"
#include "commentattachdetachoperation.h"
#include "commentsetpropertiesoperation.h"
#include "commentsetwordwrapoperation.h"
#include "detachcommentnodeaction.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcommentgraphicsitem.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicpopmoreaction.h"
#include "dovgraphicstextitem.h"
#include "dovgraphicstoolbarproxy.h"
#include "dovgraphicsview.h"
#include "dovguitheme.h"
#include "dovmainwindow.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovobjmenucreator.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "followattachednodenodeaction.h"
#include "loadwait.h"
#include "multicommentcoloraction.h"
#include "qvexcommenteditorview.h"
#include "showalltransformerinputportsoperation.h"
#include "wordwrapcommentaction.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "qvexext/ivexupdatableaction.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexrichedit.h"

#include "seams/dialogscript.h"
#include "seams/seamstest.h"

#include <vexuicore/colour.h>
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/settingsmanager.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <functional>
#include <memory>

using platform::seams::DialogScript;

namespace {

// Channels run from 0 to 255, and an alpha of 255 is opaque. The colour spec keeps its default; a
// test that needs HSV sets it afterwards.
ui::core::Colour<int> rgb(int r, int g, int b, int alpha = 255)
{
  ui::core::Colour<int> c;
  c.c1 = r;
  c.c2 = g;
  c.c3 = b;
  c.alpha = alpha;
  return c;
}

// Two transformers joined by a connection, a note attached to the first, a
// free note, on a canvas that is shown once show() runs.
struct Workspace
{
  // Declared before builder and so destroyed after it, because the super document is given a
  // pointer to this delegate.
  CanvasNotifierDelegate modelDelegate;
  DovModelBuilder builder;
  DovObjectID first = 0;
  DovObjectID second = 0;
  DovObjectID link = 0;
  DovObjectID attached = 0;
  DovObjectID loose = 0;
  std::unique_ptr<DovCanvas> canvas;

  Workspace()
  {
    DovModelBuilder::ensureCatalogue();
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    first = builder.transformer("Renamer", "First", QPointF(0, 0));
    second = builder.transformer("Renamer", "Second", QPointF(900, 0));
    link = builder.link(first, "out:Output", second, "in:Input");
    attached = builder.annotation(first, "<p>Renames the roads.</p>");
    // An anchor of 0 means a free note, and the tests compare anchorID() with 0 to see that a note
    // is detached.
    loose = builder.annotation(0, "<p>Standing alone</p>");
    // A known starting point: the "attachPlaced" row checks that the layout has moved the note
    // away from exactly here.
    node(loose)->setPosition(QPointF(500, -500));
  }
  // The canvas shows the builder's document, so it has to go while that document still exists.
  ~Workspace() { canvas.reset(); }

  DovMainDoc* doc() const { return builder.superDoc()->mainDocument(); }
  DovSuperDocOperationStack* stack() const { return builder.superDoc()->operationStack; }
  DovNode* node(DovObjectID id) const { return doc()->nodeWithID(id); }
  // Null when the id belongs to a node that is not an annotation.
  DovAnnotationNode* note(DovObjectID id) const { return dynamic_cast<DovAnnotationNode*>(node(id)); }
  // Needs the canvas, so this and what builds on it (select(), item(), record()) may be used only
  // after show().
  DovCanvasSceneController* controller() const { return canvas->sceneController(); }
  // The document (the super document's dump lists the history too).
  // Without the view position, which the canvas keeps in the document.
  QString dump() const
  {
    QStringList lines = dovDump(*doc()).split('\n');
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString& l) { return l.startsWith("document "); }),
                lines.end());
    return lines.join('\n');
  }

  void show()
  {
    canvas = std::make_unique<DovCanvas>(doc());
    canvas->resize(1400, 1000);
    canvas->show();
    QApplication::setActiveWindow(canvas.get());
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    VERIFY_LOADED(controller());
    // A fixed zoom keeps the sizes on screen the same from run to run.
    canvas->setZoomLevel(100);
    QTest::qWait(50);
  }
  // Runs the event loop for a moment, so that canvas work that follows a model change later, such
  // as placing a note, is done before the next check.
  void settle() const { QTest::qWait(80); }
  void select(const QList<DovObjectID>& ids)
  {
    // setSelected() adds to the selection, so the old one has to be cleared first.
    canvas->scene()->clearSelection();
    for (DovObjectID id : ids)
      controller()->itemForObject(id)->topLevelItem()->setSelected(true);
  }
  DovCommentGraphicsItem* item(DovObjectID id) const
  {
    return qobject_cast<DovCommentGraphicsItem*>(controller()->itemForObject(id));
  }
  // The canvas's own record of an object, as the menus get it.
  const DovObjProps* record(DovObjectID id) const { return controller()->itemForObject(id)->objectInfo(); }
};

// Searches depth first and returns the first match, or null. The text must match exactly, with the
// mnemonic sign where there is one: "Det&ach", not "Detach". Hidden and disabled actions are found
// too.
QAction* actionNamed(const QList<QAction*>& actions, const QString& text)
{
  for (QAction* a : actions) {
    if (a->text() == text)
      return a;
    if (a->menu())
      if (QAction* inner = actionNamed(a->menu()->actions(), text))
        return inner;
  }
  return nullptr;
}

// The lines where two dumps differ (readable failures).
QStringList dumpDiff(const QString& a, const QString& b)
{
  const QStringList x = a.split('\n');
  const QStringList y = b.split('\n');
  QStringList out;
  // Lines are compared by their index, so one inserted line can make those after it differ as
  // well. value() gives an empty string past the end: "a", "b" against "a" alone yields the single
  // entry "b | ".
  for (int i = 0; i < qMax(x.size(), y.size()); ++i)
    if (x.value(i) != y.value(i))
      out << x.value(i) + " | " + y.value(i);
  return out;
}

// Redo is already done by execute; undo and redo must give the dumps back.
void roundTrip(Workspace& w, const QString& before, int entries)
{
  // Call it right after the operation has run, with the dump and the stack count taken before it.
  // Exactly one more entry shows that the whole operation can be undone in one step.
  QCOMPARE(w.stack()->count(), entries + 1);
  const QString after = w.dump();
  // An operation that changed nothing would pass all the comparisons below.
  QVERIFY(after != before);
  w.stack()->undoLast();
  QVERIFY2(dumpDiff(w.dump(), before).isEmpty(), qPrintable(dumpDiff(w.dump(), before).join("\n")));
  w.stack()->redoLast();
  QVERIFY2(dumpDiff(w.dump(), after).isEmpty(), qPrintable(dumpDiff(w.dump(), after).join("\n")));
  // The second undo starts from the state that redo left, not from the one execute left, so it
  // catches a redo that fails to store what undo needs.
  w.stack()->undoLast();
  QVERIFY2(dumpDiff(w.dump(), before).isEmpty(), qPrintable(dumpDiff(w.dump(), before).join("\n")));
}

} // namespace

// Most tests work on a small Workspace, with or without a canvas; those that call openSample()
// start the whole application instead. Dialogs are never answered by hand: DialogScript holds the
// answers.
class TestAnnotations : public QObject
{
  Q_OBJECT

  // The sample workspace, a copy of it, in the running program at 100 %.
  void openSample(DovApp& app, const QTemporaryDir& dir)
  {
    // The tour setting and the command line have to be in place before init() starts the program.
    DovSettingsMgr::setHideTour(true);
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString workspace = dir.filePath("sample.vxw");
    // VEX_SOURCE_DIR must name the root of the source tree. The test edits a copy, so the sample
    // itself stays as it is.
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", workspace));
    // QFile::copy() takes the permissions along, so the copy of a read-only sample could not be
    // written without this.
    QFile(workspace).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    DovApp::activeDocumentController()->openFile(workspace, -1);
    DovMainWindow* window = DovApp::mainWindow();
    window->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
    window->resize(1500, 950);
    window->show();
    window->activateWindow();
    // Key events and focus need an active window, not just a visible one.
    QVERIFY(QTest::qWaitForWindowActive(window));
    DovCanvas* canvas = window->currentCanvas();
    QVERIFY(canvas);
    VERIFY_LOADED(canvas->sceneController());
    canvas->setZoomLevel(100);
  }

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Every annotation operation: execute, undo, redo, undo with the same ids.
  void operationRoundTrips_data()
  {
    // Each name picks a branch in operationRoundTrips(). A row without a branch would reach
    // roundTrip() with nothing recorded and fail there on the count.
    QTest::addColumn<QString>("name");
    QTest::newRow("attach free note to a transformer") << "attach";
    QTest::newRow("attach at a position along a connection") << "attachLink";
    QTest::newRow("attach with placement on the canvas") << "attachPlaced";
    QTest::newRow("detach keeps the anchor position for undo") << "detach";
    QTest::newRow("background colour") << "colour";
    QTest::newRow("word wrap off keeps the wrapped size") << "wrapOff";
    QTest::newRow("word wrap on") << "wrapOn";
    QTest::newRow("follow the anchor") << "follow";
    QTest::newRow("free note at a point") << "addFree";
    QTest::newRow("new note attached to a transformer") << "addAttached";
    QTest::newRow("summary annotation") << "addSummary";
    QTest::newRow("hidden input ports shown") << "inputPorts";
  }
  void operationRoundTrips()
  {
    QFETCH(QString, name);
    Workspace w;
    // Values unlike the defaults, so that undo has something to lose: detaching, for one, must
    // bring 0.25 back. They are set straight on the model and belong to the starting state, not to
    // the history.
    w.note(w.attached)->setAnchorPosition(0.25);
    w.note(w.attached)->setWordWrap(true);
    w.note(w.attached)->setSize(QSizeF(400, 120), false);
    // These rows run with a shown canvas, the others on the model alone. It is shown before the
    // dump and the count are taken, so that whatever showing it changes is part of the starting
    // state.
    if (name == "attachPlaced" || name == "addAttached" || name == "addFree")
      w.show();
    QString before = w.dump();
    const int entries = w.stack()->count();
    DovMainDoc* doc = w.doc();
    if (name == "attach") {
      (new CommentAttachDetachOperation(doc, w.loose, w.second, false))->execute("Attach", false);
      QCOMPARE(w.note(w.loose)->anchorID(), w.second);
    } else if (name == "attachLink") {
      auto* op = new CommentAttachDetachOperation(doc, w.loose, w.link, false);
      // Must be set before execute(), which applies it. 0.75 is three quarters of the way along
      // the connection.
      op->setAnchorPosition(0.75);
      op->execute("Attach", false);
      QCOMPARE(w.note(w.loose)->anchorPosition(), 0.75);
    } else if (name == "attachPlaced") {
      (new CommentAttachDetachOperation(doc, w.loose, w.second, true))->execute("Attach Annotation", false);
      // The placement comes through the event loop. Waiting here lets it finish before roundTrip()
      // takes its dump and checks that there is still only one entry.
      w.settle();
      // Placed above its new anchor by the layout, in the same entry.
      QVERIFY(w.note(w.loose)->position() != QPointF(500, -500));
    } else if (name == "detach") {
      (new CommentAttachDetachOperation(doc, w.attached, 0, false))->execute("Detach Annotation", false);
      QCOMPARE(w.note(w.attached)->anchorID(), DovObjectID(0));
    } else if (name == "colour") {
      (new CommentSetPropertiesOperation(doc, w.loose, rgb(10, 20, 30)))->execute("Colour", false);
      QCOMPARE(w.note(w.loose)->colour(), rgb(10, 20, 30));
      // Besides the colour, the note must remember that it was chosen and is no longer the
      // default.
      QVERIFY(w.note(w.loose)->customColour());
    } else if (name == "wrapOff") {
      (new CommentSetWordWrapOperation(doc, w.attached, false))->execute("Wrap", false);
      // Something else changes the size while the wrap is off.
      w.stack()->undoLast();
      QCOMPARE(w.node(w.attached)->size(), QSizeF(400, 120));
      w.stack()->redoLast();
      // The size is changed behind the operation's back. Undo must then restore the 400 x 120 it
      // stored rather than leave 50 x 50. Each undo here is paired with a redo, so roundTrip()
      // still finds one entry.
      w.node(w.attached)->setSize(QSizeF(50, 50), false);
      w.stack()->undoLast();
      QCOMPARE(w.node(w.attached)->size(), QSizeF(400, 120));
      QCOMPARE(w.dump(), before);
      w.stack()->redoLast();
      w.node(w.attached)->setSize(QSizeF(400, 120), false);
    } else if (name == "wrapOn") {
      // The row needs a note whose wrap is off. This direct change is part of the starting state,
      // so the dump is taken again.
      w.note(w.loose)->setWordWrap(false);
      before = w.dump();
      (new CommentSetWordWrapOperation(doc, w.loose, true))->execute("Wrap", false);
    } else if (name == "follow") {
      // Asking for the opposite of the current value makes a change whatever the default is.
      const bool was = w.note(w.attached)->followAnchor();
      (new AnnotationFollowAnchorOperation(doc, {w.attached}, !was))
          ->execute("Follow Attached Object", false);
      QCOMPARE(w.note(w.attached)->followAnchor(), !was);
    } else if (name == "addFree" || name == "addAttached" || name == "addSummary") {
      // A free note is given a position, while the other two are given an anchor. The summary row
      // differs from the attached one only in its flag.
      auto* add = new AddAnnotationOperation(doc);
      if (name == "addFree") {
        add->setPosition(QPointF(-700, 400));
      } else {
        add->setAnchorId(w.second);
        add->setSummary(name == "addSummary");
      }
      add->execute("Insert Annotation", false);
      w.settle();
      // The operation is still there after execute() and tells which node it made.
      DovNode* made = w.node(add->insertedNodeId());
      QVERIFY(made);
      if (name == "addAttached") {
        // Text from the transformer, at least as wide, wrapping.
        auto* note = dynamic_cast<DovAnnotationNode*>(made);
        QCOMPARE(note->anchorID(), w.second);
        QVERIFY(!note->text().isEmpty());
        // The note may be wider than its transformer but never narrower.
        QVERIFY(note->size().width() >= w.node(w.second)->rect().width());
        QCOMPARE(note->sizePolicy(), int(DovObjProps::SizeWordWrap));
      }
      if (name == "addSummary")
        QCOMPARE(w.node(w.second)->summaryAnnotation(), made);
      // Redo must bring the node back under the same id, or later entries in the history that
      // refer to it would miss it.
      const DovObjectID id = add->insertedNodeId();
      w.stack()->undoLast();
      QVERIFY(!w.node(id));
      w.stack()->redoLast();
      QVERIFY(w.node(id));
    } else if (name == "inputPorts") {
      // The first's input is free: a port in use is never hidden.
      auto* t = dynamic_cast<DovTransformerNode*>(w.node(w.first));
      for (DovFeatPort* p : t->inputs())
        p->setHidden(true);
      QVERIFY(w.builder.superDoc()->hasTransformersWithHiddenInputPorts());
      // The ports were hidden after the common dump was taken, so this branch compares with a dump
      // of its own and returns early.
      const QString hidden = w.dump();
      (new ShowAllTransformerInputPortsOperation(w.builder.superDoc()))->execute("Show", false);
      QVERIFY(!w.builder.superDoc()->hasTransformersWithHiddenInputPorts());
      roundTrip(w, hidden, entries);
      return;
    }
    roundTrip(w, before, entries);
  }

  // What changes nothing is not recorded.
  void unchangedIsNotRecorded()
  {
    Workspace w;
    // Each operation below asks for what the note already has: the anchor it is attached to, its
    // own colour and its own word wrap. None may leave an entry that undoes nothing.
    const int entries = w.stack()->count();
    (new CommentAttachDetachOperation(w.doc(), w.attached, w.first, true))->execute("Attach", false);
    (new CommentSetPropertiesOperation(w.doc(), w.loose, w.note(w.loose)->colour()))
        ->execute("Colour", false);
    (new CommentSetWordWrapOperation(w.doc(), w.loose, w.note(w.loose)->wordWrap()))->execute("Wrap", false);
    // An anchor that is not in the document would dangle.
    (new CommentAttachDetachOperation(w.doc(), w.loose, 987654, false))->execute("Attach", false);
    QCOMPARE(w.note(w.loose)->anchorID(), DovObjectID(0));
    QCOMPARE(w.stack()->count(), entries);
  }

  void defaultColourMatch_data()
  {
    // Alpha counts only when it is 0. Two fully transparent colours match even with different
    // channels, such as 9, 9, 9 and 1, 2, 3, and a transparent one never matches a visible one.
    // Otherwise the three channels decide.
    QTest::addColumn<ui::core::Colour<int>>("colour");
    QTest::addColumn<ui::core::Colour<int>>("theme");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << rgb(1, 2, 3) << rgb(1, 2, 3) << true;
    QTest::newRow("other alpha counts as default") << rgb(1, 2, 3, 100) << rgb(1, 2, 3, 255) << true;
    QTest::newRow("other colour") << rgb(1, 2, 4) << rgb(1, 2, 3) << false;
    QTest::newRow("both transparent") << rgb(9, 9, 9, 0) << rgb(1, 2, 3, 0) << true;
    QTest::newRow("one transparent") << rgb(1, 2, 3, 0) << rgb(1, 2, 3) << false;
  }
  void defaultColourMatch()
  {
    QFETCH(ui::core::Colour<int>, colour);
    QFETCH(ui::core::Colour<int>, theme);
    QFETCH(bool, matches);
    QCOMPARE(CommentSetPropertiesOperation::matchesDefault(colour, theme), matches);
  }

  void leastGrowth()
  {
    Workspace w;
    // Bookmarks serve as plain boxes here, since their rectangle can be set freely.
    auto box = [&](const QRectF& r) {
      DovNode* node = w.node(w.builder.bookmark({}, false, "Box"));
      node->setBoundingRect(r, false);
      return node;
    };
    DovNode* reference = box(QRectF(0, 0, 100, 100));
    DovNode* inside = box(QRectF(10, 10, 20, 20));
    DovNode* far = box(QRectF(300, 0, 10, 10));
    // The inside box lies within the reference, which need not grow at all, while the far one
    // would stretch it from x = 100 to x = 310. Both orders are tried, so that the position of an
    // argument cannot decide.
    QCOMPARE(chooseLeastGrowth(reference, inside, far), inside);
    QCOMPARE(chooseLeastGrowth(reference, far, inside), inside);
    // Equal growth keeps the current best; absent candidates.
    QCOMPARE(chooseLeastGrowth(reference, far, far), far);
    // With one candidate missing the other wins, on either side.
    QCOMPARE(chooseLeastGrowth(reference, nullptr, far), far);
    QCOMPARE(chooseLeastGrowth(reference, far, nullptr), far);
  }

  // Ctrl+K: nothing selected inserts a free note; one transformer gets a new
  // attached note; a transformer with two notes attaches the notes.
  void ctrlKOnTheCanvas()
  {
    Workspace w;
    w.show();
    const int entries = w.stack()->count();
    const int notes = w.doc()->annotationNodes().size();
    w.canvas->scene()->clearSelection();
    // The shortcut reaches the canvas through its view, so the view has to have the focus before
    // the key is sent.
    w.canvas->view()->setFocus();
    QTest::keyClick(w.canvas->view()->viewport(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(w.stack()->count(), entries + 1);
    // Entries are numbered from 0, so the old count is the index of the new one: after 4 entries
    // the fifth is text(4).
    QCOMPARE(w.stack()->text(entries), QStringLiteral("Insert Annotation"));
    QCOMPARE(w.doc()->annotationNodes().size(), notes + 1);
    w.settle();
    // The new note is edited in place at once: Escape ends that.
    QTest::keyClick(w.canvas->view()->viewport(), Qt::Key_Escape);
    w.settle();

    // Second has no note yet, so the shortcut makes one and attaches it instead of inserting a
    // free note.
    w.select({w.second});
    w.canvas->view()->setFocus();
    QTest::keyClick(w.canvas->view()->viewport(), Qt::Key_K, Qt::ControlModifier);
    QTRY_COMPARE(w.stack()->text(w.stack()->count() - 1), QStringLiteral("Attach Annotation(s)"));
    w.settle();
    QTest::keyClick(w.canvas->view()->viewport(), Qt::Key_Escape);
    w.settle();

    const int before = w.stack()->count();
    // Moving the note on the model adds no entry, so the count taken just before still holds for
    // the check below.
    w.node(w.loose)->setPosition(QPointF(2000, -900));
    w.settle();
    // The only transformer in the selection becomes the anchor of both notes. One was free and the
    // other was attached to First, yet both changes share one entry.
    w.select({w.second, w.loose, w.attached});
    w.canvas->view()->setFocus();
    QTest::keyClick(w.canvas->view()->viewport(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(w.stack()->count(), before + 1);
    QCOMPARE(w.stack()->text(before), QStringLiteral("Attach Annotation"));
    QCOMPARE(w.note(w.loose)->anchorID(), w.second);
    QCOMPARE(w.note(w.attached)->anchorID(), w.second);
  }

  // The annotation's context menu: word wrap, follow, attach and detach.
  void annotationMenuEntries()
  {
    Workspace w;
    w.show();
    DovObjMenuCreator creator(w.canvas.get());
    // Selects the object first, as a right click would, and asks for the menu at its centre. The
    // caller owns the menu.
    auto menuFor = [&](DovObjectID id) {
      w.select({id});
      return std::unique_ptr<QMenu>(
          creator.createContextMenu({w.controller()->itemForObject(id)},
                                    w.controller()->itemForObject(id)->sceneBoundingRect().center()));
    };
    std::unique_ptr<QMenu> loose = menuFor(w.loose);
    QVERIFY(actionNamed(loose->actions(), "Word Wrap"));
    QVERIFY(actionNamed(loose->actions(), "Attach to &Transformer...")->isEnabled());
    // Entries that do not apply are in the menu but hidden, so actionNamed() still finds them.
    QVERIFY(!actionNamed(loose->actions(), "Det&ach")->isVisible());
    QVERIFY(!actionNamed(loose->actions(), "Follo&w Attached Object")->isVisible());

    std::unique_ptr<QMenu> attached = menuFor(w.attached);
    QAction* follow = actionNamed(attached->actions(), "Follo&w Attached Object");
    QVERIFY(follow->isVisible());
    const bool was = w.note(w.attached)->followAnchor();
    QCOMPARE(follow->isChecked(), was);
    const QString before = w.dump();
    follow->trigger();
    QCOMPARE(w.stack()->text(w.stack()->count() - 1), QStringLiteral("Follow Attached Object"));
    QCOMPARE(w.note(w.attached)->followAnchor(), !was);
    // The undo also puts the note back as the menu was built for it, so Detach can be taken from
    // the same menu.
    w.stack()->undoLast();
    QCOMPARE(w.dump(), before);

    QAction* detach = actionNamed(attached->actions(), "Det&ach");
    QVERIFY(detach->isVisible());
    detach->trigger();
    QCOMPARE(w.stack()->text(w.stack()->count() - 1), QStringLiteral("Detach Annotation"));
    QCOMPARE(w.note(w.attached)->anchorID(), DovObjectID(0));
  }

  // The attach prompt: a connection asks for the position (0.5 untouched),
  // a cancelled prompt changes nothing, a transformer takes no position.
  void attachByPrompt()
  {
    Workspace w;
    w.show();
    const int entries = w.stack()->count();
    // An answer has to be queued before the action runs, because trigger() opens the dialog and
    // takes the answer at once. False stands for a cancelled dialog.
    DialogScript::push(QStringLiteral("query"), false);
    AttachToTransformerAction(w.canvas.get(), w.loose, nullptr).trigger();
    QCOMPARE(w.stack()->count(), entries);

    // The object is chosen by the name the list shows, not by its id.
    DialogScript::push(QStringLiteral("query"), QVariantMap{{"CHOICEMAC", "Second"}});
    AttachToTransformerAction(w.canvas.get(), w.loose, nullptr).trigger();
    QCOMPARE(w.note(w.loose)->anchorID(), w.second);
    QCOMPARE(w.stack()->text(entries), QStringLiteral("Attach Annotation to Transformer"));
    // The record lists the fields the dialog had, which shows that no position was asked for.
    QVERIFY(!DialogScript::records().last().texts.contains("ANCHOR_POSITION"));

    const QString label = w.doc()->objectWithID(w.link)->displayName();
    DialogScript::push(QStringLiteral("query"), QVariantMap{{"CHOICEMAC", label}});
    // The stored position is made unusable and the script answers only the choice of object, so
    // the 0.5 checked below can come only from the prompt itself.
    w.note(w.attached)->setAnchorPosition(-1);
    AttachToFeatureLinkAction(w.canvas.get(), w.attached, nullptr).trigger();
    QVERIFY(DialogScript::records().last().texts.contains("ANCHOR_POSITION"));
    QCOMPARE(w.note(w.attached)->anchorID(), w.link);
    QCOMPARE(w.note(w.attached)->anchorPosition(), 0.5);
  }

  // Word wrap from the menu entry; the colour of several notes: an Apply
  // of the colour they already have adds nothing, a cancel changes nothing.
  void wordWrapAndColourCommands()
  {
    Workspace w;
    w.show();
    w.note(w.loose)->setWordWrap(false);
    w.settle();
    // The action reads the canvas's record of the note. The settle() above lets the model change
    // arrive there; otherwise the entry could still show the old wrap state.
    WordWrapCommentAction wrap(w.canvas.get(), w.record(w.loose), nullptr);
    QVERIFY(wrap.isVisible() && !wrap.isChecked());
    wrap.trigger();
    QCOMPARE(w.stack()->text(w.stack()->count() - 1), QStringLiteral("Enable Word Wrap in Annotation"));
    QVERIFY(w.note(w.loose)->wordWrap());
    // For a transformer the entry is hidden.
    QVERIFY(!WordWrapCommentAction(w.canvas.get(), w.record(w.first), nullptr).isVisible());

    // Both notes start with the same colour, so that applying 1, 2, 3 again changes neither of
    // them.
    w.note(w.loose)->setColour(rgb(1, 2, 3), true);
    w.note(w.attached)->setColour(rgb(1, 2, 3), true);
    w.settle();
    const int entries = w.stack()->count();
    MultiCommentColorAction colour(w.canvas.get(), {w.record(w.loose), w.record(w.attached)}, nullptr);
    // Three runs of one action: cancelled, applied with the present colour, applied with a new
    // one. The first two leave the count alone, and the third adds a single entry for both notes.
    DialogScript::push(QStringLiteral("color"), false);
    colour.trigger();
    DialogScript::push(QStringLiteral("color"), QColor(1, 2, 3));
    colour.trigger();
    QCOMPARE(w.stack()->count(), entries);
    DialogScript::push(QStringLiteral("color"), QColor(200, 100, 0));
    colour.trigger();
    QCOMPARE(w.stack()->count(), entries + 1);
    QCOMPARE(w.stack()->text(entries), QStringLiteral("Change Comment Background Color"));
    QCOMPARE(w.note(w.attached)->colour(), rgb(200, 100, 0));
  }

  // The formatting tool bar's table group and word wrap; a table inserted
  // through the scripted dialog, a column appended from the last column,
  // two selected rows removed.
  void tableEntries()
  {
    Workspace w;
    w.show();
    DovGraphicsTextItem* t = w.item(w.loose)->textItem();
    w.item(w.loose)->startEditing(false, false, nullptr);
    // Editing and its tool bar may start a little later, so both are waited for.
    QTRY_VERIFY(t->isEditing() && t->toolBar());
    const QList<QAction*> shown = t->toolBar()->actions();
    QVERIFY(actionNamed(shown, "Word Wrap"));
    auto* tables = qobject_cast<DovGraphicPopMoreAction*>(actionNamed(shown, "Table Formatting Options"));
    QVERIFY(tables);
    QAction* insert = actionNamed(tables->rowActions(), "Insert Table");
    QVERIFY(insert && insert->isEnabled());

    // A cancelled dialog must leave the text without a table.
    DialogScript::push(QStringLiteral("table"), false);
    insert->trigger();
    QVERIFY(!t->textCursor().currentTable());
    DialogScript::push(QStringLiteral("table"), QVariantMap{{"rows", 3}, {"cols", 2}});
    insert->trigger();
    QTextTable* table = t->textCursor().currentTable();
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    // Brings the actions up to date with the cursor now, so that the check does not depend on when
    // the tool bar would do it.
    t->updateActionStates();
    // The cursor is inside the new table, where another one cannot be inserted.
    QVERIFY(!insert->isEnabled());

    QTextCursor cursor = t->textCursor();
    // Column 1 is the last of two, so the new column goes behind it and makes three.
    cursor.setPosition(table->cellAt(0, 1).firstPosition());
    t->setTextCursor(cursor);
    t->updateActionStates();
    actionNamed(tables->rowActions(), "Insert Column")->trigger();
    QCOMPARE(table->columns(), 3);

    // The selection runs from row 0 into row 1. Both are removed, which leaves 3 - 2 = 1.
    cursor.setPosition(table->cellAt(0, 0).firstPosition());
    cursor.setPosition(table->cellAt(1, 0).firstPosition(), QTextCursor::KeepAnchor);
    t->setTextCursor(cursor);
    t->updateActionStates();
    actionNamed(tables->rowActions(), "Remove Row")->trigger();
    QCOMPARE(table->rows(), 1);
    QTest::keyClick(w.canvas->view()->viewport(), Qt::Key_Escape);
    QVERIFY(!t->isEditing());
  }

  // The annotation form: attached or not, and the colour it reads.
  void commentEditorView()
  {
    Workspace w;
    w.note(w.loose)->setColour(rgb(255, 0, 51, 102), true);
    QVEXCommentEditorView loose(w.note(w.loose), nullptr);
    // The form is not shown here, so isVisible() would be false for every field. isVisibleTo()
    // tells whether the field would appear with the form.
    QVERIFY(!loose.parameterNamed("FOLLOW")->isVisibleTo(&loose));
    QCOMPARE(loose.colour(), rgb(255, 0, 51, 102));
    QCOMPARE(loose.toolBarActions().size(), 1);
    // The colour field keeps fractions of 1.
    loose.parameterNamed("COLOUR")->setToValue("0,1,0.2,1");
    // Each fraction is scaled by 255: 0.2 gives 51, and 1 gives 255.
    QCOMPARE(loose.colour(), rgb(0, 255, 51, 255));
    QVERIFY(loose.html().contains("Standing alone"));
    // Read-only must cover the attach menu as well as the text.
    loose.setReadOnly(true);
    QVERIFY(loose.editor()->isReadOnly());
    QVERIFY(!loose.attachMenu()->isEnabled());

    w.note(w.attached)->setFollowAnchor(true);
    QVEXCommentEditorView attached(w.note(w.attached), nullptr);
    attached.show();
    QVERIFY(attached.isFollowing());
    QVERIFY(attached.parameterNamed("FOLLOW")->isVisibleTo(&attached));
  }
  // A colour out of range reads as the default fill, as a note of no colour.
  void outOfRangeColourReadsAsDefault()
  {
    Workspace w;
    w.show();
    // Hue runs from 0 to 359, so 360 is one step too far.
    ui::core::Colour<int> hsv = rgb(360, 10, 10);
    hsv.spec = ui::core::kHSV;
    w.note(w.loose)->setColour(hsv, true);
    w.settle();
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    const QColor fallback =
        DovGUITheme::toColor(settings->getDefaultAnnotationColor(settings->getActiveTheme()));
    // The default passes through the same fill conversion as a drawn note, so the two can be
    // compared directly.
    const QColor expected = DovGUITheme::instance()->annotationFillColour(fallback);
    // Two invalid colours are equal, so without this the comparison below could pass for the wrong
    // reason.
    QVERIFY(expected.isValid());
    QCOMPARE(DovGUITheme::toColor(w.item(w.loose)->colour()), expected);
    // The last hue in range must give a colour of its own, which fixes the limit from the other
    // side.
    hsv.c1 = 359;
    w.note(w.loose)->setColour(hsv, true);
    w.settle();
    QVERIFY(DovGUITheme::toColor(w.item(w.loose)->colour()) != expected);
  }

  // Editing a title that is shown elided starts from the whole name.
  void titleEditStartsFromTheFullText()
  {
    Workspace w;
    const QString name =
        QStringLiteral("A transformer with a name far too long to be shown whole in its box");
    w.node(w.first)->setName(name);
    w.show();
    auto* banner = dynamic_cast<DovNodeComponentGraphicsItem*>(w.controller()->itemForObject(w.first));
    QVERIFY(banner);
    // The title is found by its full text, because the text on display may be cut short.
    DovGraphicsTextItem* title = nullptr;
    for (QGraphicsItem* item : w.canvas->scene()->items())
      if (auto* text = dynamic_cast<DovGraphicsTextItem*>(item); text && text->fullText() == name)
        title = text;
    QVERIFY(title);
    // At a width of 80 the long name does not fit and is elided, unless the layout widens the box
    // again.
    title->setTextBoxSize(QSizeF(80, title->textBoxSize().height()));
    // Shown elided (when the layout has not widened the box again).
    QVERIFY(title->toPlainText().size() <= name.size());
    title->startEditing(true, nullptr);
    QCOMPARE(title->editor()->toPlainText(), name);
    title->finishEditing();
    // Ending the edit without typing must not write the shortened text back as the name.
    QCOMPARE(w.node(w.first)->name(), name);
  }

  // Insert Annotation with nothing selected, text typed at once, Escape:
  // the note wraps at the width of its text, not at the width of the empty
  // note first drawn.
  void insertedNoteTakesItsTextWidth()
  {
    QTemporaryDir dir;
    DovApp app;
    openSample(app, dir);
    DovMainWindow* window = DovApp::mainWindow();
    DovCanvas* canvas = window ? window->currentCanvas() : nullptr;
    QVERIFY(canvas);
    DovDoc* doc = canvas->document();
    // The ids present at the start tell the new note from those in the sample.
    QSet<DovObjectID> before;
    for (DovAnnotationNode* a : doc->annotationNodes())
      before.insert(a->id());
    canvas->selectObjects({});
    DovGraphicsView* view = canvas->view();
    view->setFocus();
    QTest::keyClick(view->viewport(), Qt::Key_K, Qt::ControlModifier);
    auto newNote = [&]() -> DovAnnotationNode* {
      for (DovAnnotationNode* a : doc->annotationNodes())
        if (!before.contains(a->id()))
          return a;
      return nullptr;
    };
    QTRY_VERIFY(newNote());
    DovAnnotationNode* added = newNote();
    QCOMPARE(added->anchorID(), DovObject::INVALID_ID);
    // The canvas makes the note's item with the notifier's next batch.
    DovCommentGraphicsItem* note = nullptr;
    QTRY_VERIFY((
        note = qobject_cast<DovCommentGraphicsItem*>(canvas->sceneController()->itemForObject(added->id()))));
    DovGraphicsTextItem* t = note->textItem();
    // Keys typed before editing starts would go to the canvas and not into the note.
    QTRY_VERIFY(t->isEditing());
    QTest::keyClicks(view->viewport(), "Free note here");
    QTest::keyClick(view->viewport(), Qt::Key_Escape);
    QVERIFY(!t->isEditing());
    // Leaves time for the note to be laid out again after editing has ended.
    QTest::qWait(100);
    QVERIFY(added->text().contains("Free note here"));
    // At the width of the empty note the text would break into several lines and the box would be
    // taller than wide. One line in a box wider than high shows that the width came from the text.
    QCOMPARE(t->document()->lineCount(), 1);
    QVERIFY2(
        note->boundingRect().width() > note->boundingRect().height(),
        qPrintable(QString("%1 x %2").arg(note->boundingRect().width()).arg(note->boundingRect().height())));
  }

  // The sample through the running program: the note is a box with a tail
  // to the Clipper; a double click edits it in place with the tool bar;
  // Ctrl+B, bullets, a link and a text colour, then Escape: one entry. The
  // View menu's entries hide the notes in one step.
  void sampleThroughTheProgram()
  {
    QTemporaryDir dir;
    DovApp app;
    openSample(app, dir);
    DovMainWindow* window = DovApp::mainWindow();
    DovCanvas* canvas = window ? window->currentCanvas() : nullptr;
    QVERIFY(canvas);

    DovDoc* doc = canvas->document();
    DovCommentGraphicsItem* note = nullptr;
    // doc->annotationNodes() may hold other kinds of annotation too, so the object type is
    // checked. The last match is kept.
    for (DovAnnotationNode* a : doc->annotationNodes())
      if (a->objectType() == DovObjProps::Annotation)
        note = qobject_cast<DovCommentGraphicsItem*>(canvas->sceneController()->itemForObject(a->id()));
    QVERIFY(note);
    DovObjectID clipper = 0;
    for (DovTransformerNode* t : doc->transformerNodes())
      if (t->name() == "Clipper")
        clipper = t->id();
    // The item carries its anchor's id as text, so the number is converted before comparing.
    QCOMPARE(note->property("vex_anchor_id").toString(), QString::number(clipper));

    DovSuperDocOperationStack* stack = DovApp::activeDocument()->operationStack;
    const int entries = stack->count();
    DovGraphicsTextItem* t = note->textItem();
    // Brings the note into view, since the mouse events below reach only what lies in the
    // viewport.
    canvas->zoomToObject(note->objectId(), 100);
    QTest::qWait(100);
    DovGraphicsView* view = canvas->view();
    view->setFocus();
    // The centre goes from item to scene to view coordinates. It must be worked out after the
    // zoom, which moves the note on screen.
    const QPoint at = view->mapFromScene(t->mapToScene(t->boundingRect().center()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(t->isEditing());
    QVERIFY(t->toolBar() && t->toolBar()->isVisible());

    // Four steps to the left with Shift select "bold" without the space before it, and the
    // formatting below applies to that word.
    QTest::keyClicks(view->viewport(), " bold");
    for (int i = 0; i < 4; ++i)
      QTest::keyClick(view->viewport(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(view->viewport(), Qt::Key_B, Qt::ControlModifier);
    DialogScript::push(QStringLiteral("color"), QColor(200, 0, 0));
    auto* more = qobject_cast<DovGraphicPopMoreAction*>(
        actionNamed(t->toolBar()->actions(), "More Text Formatting Options"));
    actionNamed(more->rowActions(), "Set Text Color...")->trigger();
    actionNamed(more->rowActions(), "Bullets")->trigger();
    QVERIFY(t->textCursor().currentList());
    // End drops the selection, so the link is inserted behind the word and does not replace it.
    QTest::keyClick(view->viewport(), Qt::Key_End);
    DialogScript::push(QStringLiteral("href"),
                       QVariantMap{{"href", "https://example.org"}, {"display", "site"}});
    // While a note is edited, Ctrl+K asks for a link and does not insert an annotation.
    QTest::keyClick(view->viewport(), Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(view->viewport(), Qt::Key_Escape);
    QVERIFY(!t->isEditing());
    // Typing, formatting and the link together make one entry, recorded when editing ends.
    QCOMPARE(stack->count(), entries + 1);
    const QString html = dynamic_cast<DovAnnotationNode*>(doc->nodeWithID(note->objectId()))->text();
    QVERIFY(html.contains("font-weight:700"));
    // 200 is c8 in hexadecimal, so the colour 200, 0, 0 is written as #c80000.
    QVERIFY(html.contains("#c80000"));
    QVERIFY(html.contains("<ul"));
    QVERIFY(html.contains("https://example.org"));

    QAction* view_ = window->findChild<QAction*>("ViewAnnotations");
    QVERIFY(view_);
    // No menu is opened here, so the check mark is brought up to date by hand before it is read.
    if (auto* updatable = dynamic_cast<IVEXUpdatableAction*>(view_))
      updatable->updateState();
    QVERIFY(view_->isChecked());
    view_->trigger();
    QCOMPARE(stack->text(stack->count() - 1), QStringLiteral("Hide Attached Annotations"));
    QVERIFY(!DovApp::activeDocument()->showHideNodeState(DovObjProps::Annotation));
    // A single undo must show the notes again, however many were hidden.
    stack->undoLast();
    QVERIFY(DovApp::activeDocument()->showHideNodeState(DovObjProps::Annotation));
  }
};

QTEST_MAIN(TestAnnotations)
#include "tst_annotations.moc"
