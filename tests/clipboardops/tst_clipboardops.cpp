// Cut, copy, paste, delete and duplicate through the running program on a
// copy of the sample workspace: what a copy puts on the system clipboard,
// that every paste, duplicate, cut and delete is one history entry whose
// undo gives the workspace back exactly and whose redo rebuilds it under the
// same ids, that repeated pastes step aside, that a payload the program
// cannot read is refused with a message and no entry, and when the actions
// are enabled.

#include "clipboardtransfer.h"
#include "copyaction.h"
#include "cutaction.h"
#include "deleteaction.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsview.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "duplicateaction.h"
#include "objectduplicateoperation.h"
#include "pasteaction.h"
#include "pasteoperation.h"
#include "restrictedfeaturetypes.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovobject.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "qvexlog/qvexlogmanager.h"
#include "sampleprogram.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using platform::seams::DialogRecord;
using platform::seams::DialogScript;

namespace {

// The documents without the history, one line per object.
QStringList dump()
{
  QStringList lines = dovDumpLines(dovDumpWithoutHistory(*superDoc()));
  // Where the view looks is no part of an edit: a paste scrolls to what it made.
  static const QRegularExpression view(QStringLiteral(" view=\\S+"));
  for (QString& line : lines)
    if (line.startsWith("document "))
      line.remove(view);
  return lines;
}

DovTransformerNode* transformerNamed(const QString& name)
{
  for (DovTransformerNode* node : mainDoc()->transformerNodes())
    if (node->name() == name)
      return node;
  return nullptr;
}

QSet<DovObjectID> topLevelIds()
{
  QSet<DovObjectID> ids;
  for (DovObject* object : mainDoc()->getAllObjects())
    ids << object->id();
  return ids;
}

template <typename T>
T* canvasAction(const QString& name)
{
  for (QAction* action : canvas()->actions())
    if (action->objectName() == name)
      return qobject_cast<T*>(action);
  return nullptr;
}

QList<DialogRecord> messageBoxes()
{
  QList<DialogRecord> found;
  for (const DialogRecord& record : DialogScript::records())
    if (record.kind == QLatin1String("messagebox"))
      found << record;
  return found;
}

void pressOnCanvas(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  canvas()->view()->setFocus();
  QTest::keyClick(canvas()->view()->viewport(), Qt::Key(key), modifiers);
}

QByteArray clipOf(const QList<DovObjectID>& ids)
{
  std::unique_ptr<QMimeData> data(buildClipboardMimeData(mainDoc(), ids, {}, false));
  return data->data(clipboardformat::kWorkspaceXml);
}

void putOnClipboard(const QString& format, const QByteArray& bytes)
{
  auto* data = new QMimeData;
  data->setData(format, bytes);
  QGuiApplication::clipboard()->setMimeData(data);
}

// Undo then redo of the newest entry: undo gives `before` back, redo gives
// `after` back (same ids included, as the dump names every id).
void undoRedoExact(const QStringList& before, const QStringList& after)
{
  history()->undoLast();
  COMPARE_DUMP(dump(), before);
  history()->redoLast();
  COMPARE_DUMP(dump(), after);
  history()->undoLast();
  COMPARE_DUMP(dump(), before);
}

} // namespace

class TestClipboardOps : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app)
  {
    openSampleCopy(app, m_dir, SampleWait::Active);
    QGuiApplication::clipboard()->clear();
    ObjectDuplicateOperation::resetRepeatSeries();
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

  // Ctrl+C puts the three parts on the system clipboard in their order;
  // Ctrl+V pastes all of it as one entry; undo and redo are exact.
  void copyAllPasteRoundTrip()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QStringList before = dump();
    const QSet<DovObjectID> idsBefore = topLevelIds();
    canvas()->selectAll();
    pressOnCanvas(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QStringList formats = data->formats();
    QCOMPARE(formats.value(0), QString("application/x-vex-workspace"));
    QCOMPARE(formats.value(1), QString("application/x-vex-dovel-header"));
    QVERIFY(formats.contains("text/plain"));
    QVERIFY(data->data("application/x-vex-workspace").contains("<CLIP"));
    QVERIFY(data->data("application/x-vex-dovel-header").contains("START_SOURCE_HEADER"));
    QVERIFY(data->text().startsWith("#! encoding=\"UTF-8\""));
    for (const char* token : {"SOURCE_TYPE", "SOURCE_FEATURE", "TRANSFORMER", "GENERIC_FEAT_LINK", "COMMENT"})
      QVERIFY2(data->text().contains(token), token);
    COMPARE_DUMP(dump(), before); // a copy changes nothing
    QCOMPARE(history()->count(), 0);

    canvas()->selectObjects({});
    pressOnCanvas(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Paste Objects from Clipboard"));
    const QSet<DovObjectID> pasted = topLevelIds() - idsBefore;
    QCOMPARE(pasted.size(), idsBefore.size());
    // The pasted objects are the selection.
    QTRY_VERIFY(!canvas()->selectedObjects().isEmpty());
    for (const DovObjProps* record : canvas()->selectedObjects())
      QVERIFY(pasted.contains(record->objectId()));
    const QStringList after = dump();
    undoRedoExact(before, after);
    QVERIFY(messageBoxes().isEmpty());
  }

  // Ctrl+V with the pointer on a connection: what is pasted there is
  // connected to nothing, so it is moved off every connection that does not
  // end at it, as one with the paste; undo and redo exact.
  void pastedOnAConnectionStandsClearOfIt()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovCanvasSceneController* controller = canvas()->sceneController();
    DovGraphicsView* view = canvas()->view();
    DovLinkComponentGraphicsItem* line = nullptr;
    for (DovFeatLink* link : mainDoc()->featureLinks()) {
      auto* item = qobject_cast<DovLinkComponentGraphicsItem*>(controller->itemForObject(link->id()));
      if (item && (!line || item->linePath(0).length() > line->linePath(0).length()))
        line = item;
    }
    QVERIFY(line);
    const QPointF middle = line->mapToScene(line->linePath(0).pointAtPercent(0.5));
    view->centerOn(middle);
    copySelectionToClipboard(mainDoc(), {transformerNamed("Logger")->id()});
    const QStringList before = dump();
    const QSet<DovObjectID> idsBefore = topLevelIds();
    QTest::mouseMove(view->viewport(), view->mapFromScene(middle));
    pressOnCanvas(Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(topLevelIds() != idsBefore);
    VERIFY_LOADED(controller);
    QTest::qWait(50);
    DovTransformerNode* pasted = nullptr;
    for (DovTransformerNode* node : mainDoc()->transformerNodes())
      if (!idsBefore.contains(node->id()))
        pasted = node;
    QVERIFY(pasted);
    QTRY_VERIFY(controller->itemForObject(pasted->id()));
    const QRectF rect = controller->itemForObject(pasted->id())->topLevelItem()->sceneBoundingRect();
    for (DovFeatLink* link : mainDoc()->featureLinks()) {
      auto* item = qobject_cast<DovLinkComponentGraphicsItem*>(controller->itemForObject(link->id()));
      QVERIFY(item);
      QVERIFY2(!item->mapToScene(item->shape()).intersects(rect),
               qPrintable(
                   QStringLiteral("over the connection into %1").arg(link->toPort()->parentNode()->name())));
    }
    QCOMPARE(history()->count(), 1);
    // Redo puts it where it was moved to.
    undoRedoExact(before, dump());
  }

  // The same clip pasted at one point: the k-th repetition is shifted by
  // (50k, -50k), the eleventh lands on the point again; another clip in
  // between starts the series anew.
  void repeatedPasteShifts()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const DovObjectID logger = transformerNamed("Logger")->id();
    copySelectionToClipboard(mainDoc(), {logger});
    const QPointF point(5000, -3000);
    PasteAction paste(canvas(), point);
    QList<QPointF> positions;
    for (int i = 0; i < 11; ++i) {
      const QSet<DovObjectID> before = topLevelIds();
      paste.trigger();
      const QSet<DovObjectID> added = topLevelIds() - before;
      QCOMPARE(added.size(), 1);
      positions << mainDoc()->nodeWithID(*added.cbegin())->position();
    }
    QCOMPARE(history()->count(), 11);
    for (int k = 0; k < 10; ++k)
      QCOMPARE(positions.at(k), positions.first() + QPointF(50 * k, -50 * k));
    QCOMPARE(positions.at(10), positions.first());

    // A different clip in between resets the series.
    copySelectionToClipboard(mainDoc(), {transformerNamed("Clipper")->id()});
    paste.trigger();
    copySelectionToClipboard(mainDoc(), {logger});
    const QSet<DovObjectID> before = topLevelIds();
    paste.trigger();
    const QSet<DovObjectID> added = topLevelIds() - before;
    QCOMPARE(added.size(), 1);
    QCOMPARE(mainDoc()->nodeWithID(*added.cbegin())->position(), positions.first());
  }

  // Two transformers with the connection between them, Ctrl+D: one entry,
  // the copies displaced by (50, -50) and selected; undo and redo exact.
  void duplicateRoundTrip()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovTransformerNode* first = transformerNamed("AttributeManager");
    DovTransformerNode* second = transformerNamed("Clipper");
    DovFeatLink* between = nullptr;
    for (DovFeatLink* link : mainDoc()->featureLinks())
      if (link->fromPort()->parentNode() == first && link->toPort()->parentNode() == second)
        between = link;
    QVERIFY(between);
    const QPointF firstAt = first->position();
    const QStringList before = dump();
    const QSet<DovObjectID> idsBefore = topLevelIds();
    canvas()->selectObjects({first->id(), second->id(), between->id()});
    pressOnCanvas(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Duplicate Selected Objects"));
    const QSet<DovObjectID> added = topLevelIds() - idsBefore;
    QCOMPARE(added.size(), 3);
    bool displaced = false;
    for (DovObjectID id : added)
      if (auto* copy = dynamic_cast<DovTransformerNode*>(mainDoc()->objectWithID(id));
          copy && copy->transformerTypeName() == "AttributeManager")
        displaced = copy->position() == firstAt + QPointF(50, -50);
    QVERIFY(displaced);
    QCOMPARE(first->position(), firstAt);
    undoRedoExact(before, [&] {
      history()->redoLast();
      const QStringList after = dump();
      history()->undoLast();
      return after;
    }());
  }

  // Ctrl+X: the clipboard gets the objects, one entry removes them; undo
  // and redo exact; the cut objects paste back.
  void cutRoundTrip()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QStringList before = dump();
    const DovObjectID logger = transformerNamed("Logger")->id();
    canvas()->selectObject(logger);
    pressOnCanvas(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Cut Objects to Clipboard"));
    QVERIFY(!mainDoc()->objectWithID(logger));
    QVERIFY(
        QGuiApplication::clipboard()->mimeData()->data(clipboardformat::kWorkspaceXml).contains("Logger"));
    undoRedoExact(before, [&] {
      history()->redoLast();
      const QStringList after = dump();
      history()->undoLast();
      return after;
    }());
    history()->redoLast();
    pressOnCanvas(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(history()->count(), 2);
    QVERIFY(transformerNamed("Logger"));
  }

  // Ctrl+A, Delete, undo: the empty canvas and exactly the workspace again;
  // redo rebuilds the deletion.
  void selectAllDeleteUndo()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QStringList before = dump();
    canvas()->selectAll();
    // Readers and writers go with their last feature types, the embedded
    // definition with its last instance.
    DialogScript::push("messagebox", true);
    DialogScript::push("messagebox", true);
    pressOnCanvas(Qt::Key_Delete);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Delete Selected Objects"));
    QVERIFY(mainDoc()->transformerNodes().isEmpty());
    const QStringList after = dump();
    undoRedoExact(before, after);
  }

  // A user's empty parameter group is never the paste's to remove: it
  // survives the paste, its undo and its redo.
  void userEmptyGroupSurvivesPaste()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    GlobalParameterMgr* parameters = mainDoc()->globalParameterMgr();
    parameters->addGroup("USER_EMPTY_GROUP");
    QVERIFY(parameters->getIsGroupParameter("USER_EMPTY_GROUP"));
    const QStringList before = dump();
    canvas()->selectAll();
    pressOnCanvas(Qt::Key_C, Qt::ControlModifier);
    pressOnCanvas(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(history()->count(), 1);
    QVERIFY(parameters->getIsGroupParameter("USER_EMPTY_GROUP"));
    const QStringList after = dump();
    history()->undoLast();
    QVERIFY(parameters->getIsGroupParameter("USER_EMPTY_GROUP"));
    COMPARE_DUMP(dump(), before);
    history()->redoLast();
    COMPARE_DUMP(dump(), after);
  }

  // A payload the program cannot read: a message naming the paste, the
  // workspace untouched, no history entry.
  void unreadablePayloadIsRefused_data()
  {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("garbage") << clipboardformat::kWorkspaceXml << QByteArray("\x01\x02not xml at all<<");
    QTest::newRow("foreign xml") << clipboardformat::kWorkspaceXml
                                 << QByteArray("<html><body>hi</body></html>");
    QTest::newRow("newer clip") << clipboardformat::kWorkspaceXml
                                << QByteArray(
                                       "<?xml version=\"1.0\"?><CLIP FORMAT_VERSION=\"9\" TYPE=\"0\"/>");
    QTest::newRow("truncated clip") << clipboardformat::kWorkspaceXml
                                    << QByteArray(
                                           "<?xml version=\"1.0\"?><CLIP FORMAT_VERSION=\"1\"><TRANSFORM");
    QTest::newRow("empty") << clipboardformat::kWorkspaceXml << QByteArray();
    QTest::newRow("older name, garbage") << clipboardformat::kLegacyXml << QByteArray("%%%");
  }
  void unreadablePayloadIsRefused()
  {
    QFETCH(QString, format);
    QFETCH(QByteArray, payload);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QStringList before = dump();
    putOnClipboard(format, payload);
    DialogScript::push("messagebox", true);
    pressOnCanvas(Qt::Key_V, Qt::ControlModifier);
    COMPARE_DUMP(dump(), before);
    QCOMPARE(history()->count(), 0);
    const QList<DialogRecord> boxes = messageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QString("Paste Objects from Clipboard"));
    QCOMPARE(boxes.first().texts.value(0),
             QString("The clipboard does not hold workspace objects that can be pasted."));
  }

  // A clip from elsewhere carries the source workspace's settings and its
  // whole header: the paste brings the objects with their datasets'
  // sections and changes no setting of the receiving workspace; header
  // lines that belong to no pasted dataset or parameter stay out, with one
  // log line; undo is exact.
  void aPasteBringsObjectsNeverTheSourcesSettings()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QStringList names = {"TITLE", "VEX_DOCUMENT_GUID", "LOG_FILE"};
    QStringList settingsBefore;
    for (const QString& name : names)
      settingsBefore << mainDoc()->parameterValue(name, 2);
    const QStringList before = dump();

    canvas()->selectAll();
    pressOnCanvas(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    QByteArray xml = copied->data(clipboardformat::kWorkspaceXml);
    QByteArray header = copied->data(clipboardformat::kHeader);
    QVERIFY(xml.contains("</PROPERTIES>"));
    xml.replace("</PROPERTIES>", "<PROPERTY NAME=\"TITLE\" VALUE=\"Taken over\"/>"
                                 "<PROPERTY NAME=\"VEX_DOCUMENT_GUID\" VALUE=\"../../elsewhere\"/>"
                                 "<PROPERTY NAME=\"LOG_FILE\" VALUE=\"/tmp/elsewhere.log\"/></PROPERTIES>");
    QVERIFY(header.contains("#! END_HEADER"));
    QByteArray loose = "INCLUDE /etc/passwd\n";
    for (int i = 0; i < 1000; ++i)
      loose += "LOOSE_SETTING_" + QByteArray::number(i) + " value\n";
    header.prepend(loose);
    header.replace("#! END_HEADER", "INCLUDE /etc/shadow\n#! END_HEADER");
    // A section of a dataset the clip holds no object of, read over, and
    // line ends as another system writes them.
    header += "#! START_SOURCE_HEADER CSV NOT_PASTED_1\nDEFAULT_MACRO Foreign_Macro x\n"
              "GUI TEXT Foreign_Macro Dataset:\n#! END_HEADER\n";
    header.replace("\n", "\r\n");
    auto* data = new QMimeData;
    data->setData(clipboardformat::kWorkspaceXml, xml);
    data->setData(clipboardformat::kHeader, header);
    QGuiApplication::clipboard()->setMimeData(data);

    canvas()->selectObjects({});
    pressOnCanvas(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(history()->count(), 1);
    for (int i = 0; i < names.size(); ++i)
      QCOMPARE(mainDoc()->parameterValue(names.at(i), 2), settingsBefore.at(i));

    // The datasets keep their sections, with their macro lines only.
    int sections = 0;
    const auto sectionTexts = [] {
      QStringList texts;
      for (const QString& keyword : mainDoc()->headerMgr()->keywords())
        texts << keyword + ':' + mainDoc()->headerMgr()->lines(keyword).join('\n');
      return texts;
    };
    const QStringList pasted = sectionTexts();
    for (const QString& keyword : mainDoc()->headerMgr()->keywords()) {
      const QString text = mainDoc()->headerMgr()->lines(keyword).join('\n');
      QVERIFY2(!text.contains("INCLUDE") && !text.contains("LOOSE_SETTING") &&
                   !text.contains("Foreign_Macro") && !text.contains('\r'),
               qPrintable(keyword));
      QVERIFY(keyword != "NOT_PASTED_1");
      if (!keyword.isEmpty()) {
        ++sections;
        QVERIFY2(text.contains("DEFAULT_MACRO"), qPrintable(keyword));
      }
    }
    QVERIFY(sections > 0);
    int reports = 0;
    for (const auto& entry : QVEXLogManager::instance()->entries())
      if (entry.text.contains("left out") && entry.text.contains("of the copied workspace's header"))
        ++reports;
    QCOMPARE(reports, 1);

    history()->undoLast();
    COMPARE_DUMP(dump(), before);
    // Pasted again from the same clipboard, the header reads as it did; a
    // header of the same length with a line blanked is read from its own
    // bytes.
    const auto leftOutReports = [] {
      QStringList texts;
      for (const auto& entry : QVEXLogManager::instance()->entries())
        if (entry.text.contains("of the copied workspace's header"))
          texts << entry.text;
      return texts;
    };
    pressOnCanvas(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(sectionTexts(), pasted);
    QStringList texts = leftOutReports();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(1), texts.at(0));
    history()->undoLast();
    COMPARE_DUMP(dump(), before);
    QByteArray changed = header;
    changed.replace("INCLUDE /etc/passwd", QByteArray(19, ' '));
    QCOMPARE(changed.size(), header.size());
    auto* other = new QMimeData;
    other->setData(clipboardformat::kWorkspaceXml, xml);
    other->setData(clipboardformat::kHeader, changed);
    QGuiApplication::clipboard()->setMimeData(other);
    pressOnCanvas(Qt::Key_V, Qt::ControlModifier);
    texts = leftOutReports();
    QCOMPARE(texts.size(), 3);
    QVERIFY2(texts.at(2) != texts.at(0), qPrintable(texts.join(" | ")));
    history()->undoLast();
    COMPARE_DUMP(dump(), before);
    QVERIFY(messageBoxes().isEmpty());
  }

  // Older format names still paste; published parameters without entries
  // paste nothing and make no entry.
  void olderNamesAndEmptyParameterList()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QByteArray clip = clipOf({transformerNamed("Logger")->id()});
    putOnClipboard(clipboardformat::kLegacyXml, clip);
    QVERIFY(clipboardHasPasteableContent());
    QCOMPARE(clipboardContentKind(), 1);
    const int transformers = mainDoc()->transformerNodes().size();
    pressOnCanvas(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(mainDoc()->transformerNodes().size(), transformers + 1);
    QCOMPARE(history()->count(), 1);

    const QStringList before = dump();
    putOnClipboard(clipboardformat::kPublishedParms, "[]");
    QCOMPARE(clipboardContentKind(), 4);
    pressOnCanvas(Qt::Key_V, Qt::ControlModifier);
    COMPARE_DUMP(dump(), before);
    QCOMPARE(history()->count(), 1);
    QVERIFY(messageBoxes().isEmpty());
  }

  // One annotation copies as its plain text.
  void annotationCopiesAsPlainText()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovCommentNode* note = nullptr;
    for (DovAnnotationNode* a : mainDoc()->annotationNodes())
      if (auto* comment = dynamic_cast<DovCommentNode*>(a))
        note = comment;
    QVERIFY(note);
    note->setText("<p>First <b>bold</b> line</p>");
    copySelectionToClipboard(mainDoc(), {note->id()});
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("First bold line"));
  }

  // Enable rules on the canvas's own actions: nothing selected, a
  // selection, a locked canvas; an action on another widget is invisible.
  void enableRules()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    auto* cut = canvasAction<CutAction>("EditNodeCut");
    auto* copy = canvasAction<CopyAction>("EditNodeCopy");
    auto* paste = canvasAction<PasteAction>("EditPaste");
    auto* remove = canvasAction<DeleteAction>("EditNodeDelete");
    auto* duplicate = canvasAction<DuplicateAction>("NodeDuplicate");
    QVERIFY(cut && copy && paste && remove && duplicate);
    auto states = [&] {
      for (QAction* a : QList<QAction*>{cut, copy, paste, remove, duplicate})
        qobject_cast<QVEXAction*>(a)->updateState();
      return QList<bool>{cut->isEnabled(), copy->isEnabled(), paste->isEnabled(), remove->isEnabled(),
                         duplicate->isEnabled()};
    };
    canvas()->selectObjects({});
    QCOMPARE(states(), (QList<bool>{false, false, false, false, false}));
    canvas()->selectObject(transformerNamed("Logger")->id());
    copySelectionToClipboard(mainDoc(), {transformerNamed("Logger")->id()});
    QCOMPARE(states(), (QList<bool>{true, true, true, true, true}));
    canvas()->setLocked(true);
    QCOMPARE(states(), (QList<bool>{false, true, false, false, false}));

    // A locked canvas takes no delete and no paste, whatever path asks.
    const QStringList before = dump();
    remove->onTriggered();
    paste->onTriggered();
    cut->onTriggered();
    duplicate->onTriggered();
    pressOnCanvas(Qt::Key_Delete);
    pressOnCanvas(Qt::Key_V, Qt::ControlModifier);
    COMPARE_DUMP(dump(), before);
    QCOMPARE(history()->count(), 0);
    canvas()->setLocked(false);

    QWidget elsewhere;
    CutAction stray(&elsewhere, {});
    QVERIFY(!stray.isVisible());
    QVERIFY(stray.shortcuts().isEmpty());
    QVERIFY(stray.toolTip().isEmpty() || !stray.toolTip().contains("(")); // no tool tip of its own

    // Shortcuts and tips as the user sees them.
    QVERIFY(remove->shortcuts().contains(QKeySequence(Qt::Key_Delete)));
    QVERIFY(remove->shortcuts().contains(QKeySequence(Qt::SHIFT | Qt::Key_Delete)));
    QVERIFY(!cut->shortcuts().contains(QKeySequence(Qt::SHIFT | Qt::Key_Delete)));
    QCOMPARE(remove->toolTip(), QString("Delete (Del, Backspace)"));
    QCOMPARE(duplicate->shortcut(), QKeySequence("Ctrl+D"));
  }

  // Context-menu Duplicate: connections alone and reader feature types
  // alone hide it.
  void duplicateVisibilityFromRecords()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovFeatLink* link = mainDoc()->featureLinks().first();
    DovRecordNode* reader = nullptr;
    for (DovRecordNode* node : mainDoc()->recordNodes())
      if (node->isSourceNode())
        reader = node;
    QVERIFY(reader);
    const DovObjProps* linkRecord = canvas()->objectInfoFor(link->id());
    const DovObjProps* readerRecord = canvas()->objectInfoFor(reader->id());
    const DovObjProps* loggerRecord = canvas()->objectInfoFor(transformerNamed("Logger")->id());
    QVERIFY(linkRecord && readerRecord && loggerRecord);
    QVERIFY(!DuplicateAction(canvas(), {linkRecord}, nullptr).isVisible());
    QVERIFY(!DuplicateAction(canvas(), {readerRecord}, nullptr).isVisible());
    DuplicateAction both(canvas(), {loggerRecord, linkRecord}, nullptr);
    QVERIFY(both.isVisible());
    QCOMPARE(both.objectIds().size(), 2);
  }

  // In a data-virtualization workspace feature types are not cut: the
  // warning names them in bold and the rest is cut. A context-menu action
  // listing no feature type that allows the operation is disabled; one that
  // follows the selection is not affected.
  void restrictedFeatureTypes()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    superDoc()->setDocumentType(DovSuperDoc::DataVirtualizationType);
    DovRecordNode* featureType = mainDoc()->recordNodes().first();
    const DovObjectID logger = transformerNamed("Logger")->id();

    DeleteAction onLogger(canvas(), {logger});
    QVERIFY(!onLogger.isEnabled());
    DeleteAction onFeatureType(canvas(), {featureType->id(), logger});
    QVERIFY(onFeatureType.isEnabled());
    canvas()->selectObject(logger);
    DeleteAction onSelection(canvas(), {});
    QVERIFY(onSelection.isEnabled());

    QString title;
    QString text;
    QTimer::singleShot(0, [&] {
      // The warning is modal: read it and close it as the user does.
      QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      title = box->windowTitle();
      text = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    CutAction cut(canvas(), {featureType->id(), logger});
    cut.onTriggered();
    QCOMPARE(title, QString("Cut Feature Types"));
    QCOMPARE(text, QString("Cannot cut <b>%1</b> feature type as it is associated with an API endpoint.")
                       .arg(featureType->name()));
    QVERIFY(mainDoc()->objectWithID(featureType->id()));
    QVERIFY(!mainDoc()->objectWithID(logger));
    QCOMPARE(history()->text(0), QString("Cut Objects to Clipboard"));
  }

  // Delete on a transformer between two nodes reconnects them; Shift+Delete
  // does not.
  void deleteReconnectsShiftDeleteDoesNot()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovTransformerNode* middle = transformerNamed("AttributeManager");
    const int links = mainDoc()->featureLinks().size();
    const int through = middle->inputs().first()->connectedFeatureLinks().size();
    QVERIFY(through > 0);
    canvas()->selectObject(middle->id());
    pressOnCanvas(Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Delete Selected Objects"));
    const int withoutReconnect = mainDoc()->featureLinks().size();
    QVERIFY(withoutReconnect < links);
    history()->undoLast();
    canvas()->selectObject(transformerNamed("AttributeManager")->id());
    pressOnCanvas(Qt::Key_Delete);
    QVERIFY(mainDoc()->featureLinks().size() > withoutReconnect);
  }
};

QTEST_MAIN(TestClipboardOps)
#include "tst_clipboardops.moc"
