// Compare mode marks what differs inside fields made of forms of their own:
// a FeatureReader whose authentication, XML flattening and reader settings
// differ between the two workspaces, opened from the read-only canvas as a
// user does, and the reader's settings box opened from the comparison.

#include "comparefixtures.h"
#include "loadwait.h"
#include "sampleprogram.h"

#include "dovcanvasscenecontroller.h"
#include "dovdiffcanvas.h"
#include "dovdiffhighlight.h"
#include "dovdiffmanager.h"
#include "dovdiffview.h"
#include "dovdiffworkspaceview.h"
#include "dovgraphicsview.h"
#include "dovtoplevelgraphicsitem.h"
#include "qvexext/qvexformatprompt.h"
#include "qvexext/qvexparameterauthenticator.h"
#include "qvexext/qvexparameterformatprompt.h"
#include "qvexext/qvexparameterxmlflattenoptions.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvexqueryview.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QPushButton>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {
// Two edited copies of the sample are written to disk, compared through the main window's diff
// manager, and the reader is then picked on the right canvas by mouse click and Return. The dialog
// this opens is answered by a scripted callback, which reads the marks while the dialog is open
// and itself scripts and opens a second box. Both callbacks only fill string lists, and the test
// compares these once the key press has returned. Each script has to be pushed before the input
// that opens its dialog.
DovDiffManager* manager() { return DovApp::mainWindow()->diffManager(); }

// Null while there is no tab widget or no current view, so the result is checked before use.
DovDiffWorkspaceView* workspace()
{
  DovDiffView* view = manager()->tabWidget() ? manager()->tabWidget()->currentView() : nullptr;
  return view ? view->workspaceView() : nullptr;
}

DovObject* objectNamed(DovDoc* doc, const QString& name)
{
  for (DovObject* object : doc->getAllObjects())
    if (object->name() == name)
      return object;
  return nullptr;
}

// The sample with a FeatureReader "Reader" holding the given values.
QByteArray withReader(const QByteArray& prompt, const QByteArray& authentication,
                      const QByteArray& flattening)
{
  QByteArray bytes = comparefixtures::sampleBytes();
  // The counter goes from 21 to 32 so that it stays above ID 30, which the added reader takes.
  bytes.replace("NEXT_ID=\"21\"", "NEXT_ID=\"32\"");
  // The three arguments go into the XML attributes unescaped, so they must not hold quotes,
  // ampersands or angle brackets.
  const QByteArray reader =
      "      <TRANSFORMER ID=\"30\" UID=\"64-30\" TYPE=\"FeatureReader\" VERSION=\"1\" NAME=\"Reader\" "
      "POSITION=\"2600 300\" SIZE=\"-1 -1\" ENABLED=\"true\" COLLAPSED=\"false\" PARMS_EDITED=\"true\" "
      "LAST_PARM_EDIT=\"24000\" EXECUTION_IDX=\"0\" NEXT_CHILD=\"3\">\n"
      "        <XFORM_PARM PARM_NAME=\"XFORMER_NAME\" PARM_VALUE=\"Reader\"/>\n"
      "        <XFORM_PARM PARM_NAME=\"FORMAT\" PARM_VALUE=\"CSV\"/>\n"
      "        <XFORM_PARM PARM_NAME=\"DATASET\" PARM_VALUE=\"data/roads.csv\"/>\n"
      "        <XFORM_PARM PARM_NAME=\"FORMAT_PROMPT\" PARM_VALUE=\"" +
      prompt +
      "\"/>\n"
      "        <XFORM_PARM PARM_NAME=\"AUTHENTICATION\" PARM_VALUE=\"" +
      authentication +
      "\"/>\n"
      "        <XFORM_PARM PARM_NAME=\"XML_FLATTENING\" PARM_VALUE=\"" +
      flattening +
      "\"/>\n"
      "        <PORT ID=\"30.1\" DIR=\"in\" NAME=\"Initiator\"/>\n"
      "        <PORT ID=\"30.2\" DIR=\"out\" NAME=\"&lt;Schema&gt;\"/>\n"
      "      </TRANSFORMER>\n"
      "    </TRANSFORMERS>";
  // The closing tag is swapped for the reader followed by the same tag, which makes the reader the
  // last transformer. The search text includes the four leading blanks, so it depends on the
  // sample's indentation.
  const int end = bytes.indexOf("    </TRANSFORMERS>");
  bytes.replace(end, int(qstrlen("    </TRANSFORMERS>")), reader);
  return bytes;
}

// Gives viewport coordinates for a click. The item is scrolled into view first, because the
// mapping depends on the scroll position. An object without an item gives a null point.
QPoint pointOf(DovDiffCanvas* canvas, DovObjectID id)
{
  DovGraphicsItem* item = canvas->sceneController()->itemForObject(id);
  if (!item)
    return {};
  QGraphicsItem* shown = item->topLevelItem() ? static_cast<QGraphicsItem*>(item->topLevelItem()) : item;
  canvas->view()->ensureVisible(shown);
  return canvas->view()->mapFromScene(shown->sceneBoundingRect().center());
}

// An invalid colour means either that the field carries no mark or that the view, the form or the
// inner field was not found.
QColor innerMark(QVEXQueryView* view, const QString& field, const QString& inner)
{
  auto* form = view ? qobject_cast<QVEXParameterInnerForm*>(view->parameterNamed(field)) : nullptr;
  QVEXParameter* p = form ? form->innerView()->parameterNamed(inner) : nullptr;
  return p ? p->styledValue() : QColor();
}

// Accepts a null view and passes the null on, so callers need only test the result.
QVEXFormatPrompt* promptOf(QVEXQueryView* view)
{
  auto* field =
      view ? qobject_cast<QVEXParameterFormatPrompt*>(view->parameterNamed("FORMAT_PROMPT")) : nullptr;
  return field ? field->formatPrompt() : nullptr;
}

// With VEX_COMPARE_SHOTS set, pictures of the comparison go to that folder.
void keepShot(QWidget* widget, const QString& name)
{
  const QString folder = qEnvironmentVariable("VEX_COMPARE_SHOTS");
  if (!folder.isEmpty())
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace

class TestCompareParams : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void innerFieldsMarkedInThePropertyComparison()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    // A failed check inside the helper returns from the helper alone, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
      return;
    // AUTH_METHOD is BASIC in both files, as a control that must stay unmarked. The user name, the
    // XML separator and the CSV separator differ.
    const QString left = comparefixtures::write(
        QDir(m_dir.path()), "left.vxw",
        withReader("CSV_SEPARATOR,COMMA", "AUTH_METHOD,BASIC,AUTH_USERNAME,anna", "XML_SEPARATOR,."));
    const QString right = comparefixtures::write(
        QDir(m_dir.path()), "right.vxw",
        withReader("CSV_SEPARATOR,TAB", "AUTH_METHOD,BASIC,AUTH_USERNAME,ben", "XML_SEPARATOR,_"));
    // The spy exists before the comparison starts, since the signal may come during the call.
    // wait() sees only later signals, hence the test for one already caught.
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(left, right);
    QVERIFY(!complete.isEmpty() || complete.wait(20000));
    QVERIFY(workspace() && workspace()->rightCanvas());
    DovDiffCanvas* canvas = workspace()->rightCanvas();
    QTRY_VERIFY(canvas->isVisible());
    VERIFY_LOADED(canvas->sceneController());
    DovObject* reader = objectNamed(canvas->document(), "Reader");
    QVERIFY(reader);

    // What the comparison shows, read while it is open.
    QStringList marks;
    // Filled by the inner callback, but declared out here so that it outlives both callbacks.
    QStringList boxMarks;
    DialogAnswer comparison;
    comparison.kind = "dialog";
    comparison.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QWidget*>(object);
      dialog->resize(1100, 720);
      dialog->show();
      // QVERIFY returns without a value, which a callback returning QVariant cannot do. The extra
      // entry makes the final comparison of the marks fail instead.
      if (!QTest::qWaitForWindowExposed(dialog))
        marks << "not shown";
      auto* beforeSide = dialog->findChild<QWidget*>("beforeDiffPropView");
      auto* afterSide = dialog->findChild<QWidget*>("afterDiffPropView");
      QVEXQueryView* before = beforeSide ? beforeSide->findChild<QVEXQueryView*>() : nullptr;
      QVEXQueryView* after = afterSide ? afterSide->findChild<QVEXQueryView*>() : nullptr;
      const QColor modified = diffModifiedColour();
      // A side that was not found stays null here. The helpers accept that, so its marks are
      // simply missing from the list.
      for (QVEXQueryView* view : {before, after}) {
        const QString side = view == before ? "before " : "after ";
        if (innerMark(view, "AUTHENTICATION", "AUTH_USERNAME") == modified)
          marks << side + "user";
        // For fields that should be unmarked any valid colour counts, not just the modified one.
        if (innerMark(view, "AUTHENTICATION", "AUTH_METHOD").isValid())
          marks << side + "method";
        if (innerMark(view, "XML_FLATTENING", "XML_SEPARATOR") == modified)
          marks << side + "separator";
        if (innerMark(view, "XML_FLATTENING", "XML_FLATTEN").isValid())
          marks << side + "flatten";
        if (promptOf(view) && promptOf(view)->styledSettings() == modified)
          marks << side + "settings";
      }
      keepShot(dialog, "comparison");
      // The reader's settings box, opened from the after side.
      DialogAnswer box;
      box.kind = "query";
      box.callback = [&boxMarks](QObject* queryDialog) -> QVariant {
        auto* shown = static_cast<QVEXQueryDialog*>(queryDialog);
        // Collects every marked field by name, so an unexpected mark shows up as well as a missing
        // one.
        for (QVEXParameter* p : shown->view()->parameters())
          if (p->styledValue().isValid())
            boxMarks << p->name();
        shown->show();
        keepShot(shown, "settingsbox");
        return QDialog::Rejected;
      };
      // Pushed before the click, because the box is answered while the click is being handled.
      // Without a prompt there is no click, boxMarks stays empty and the last check fails.
      DialogScript::push(box);
      if (QVEXFormatPrompt* prompt = promptOf(after))
        QTest::mouseClick(prompt->settingsButton(), Qt::LeftButton);
      return QDialog::Rejected;
    };
    DialogScript::push(comparison);
    QTRY_VERIFY(DovApp::mainWindow()->isActiveWindow());
    // Leaves the reader as the only selected object after the click below.
    canvas->scene()->clearSelection();
    canvas->view()->viewport()->setFocus();
    QTest::mouseClick(canvas->view()->viewport(), Qt::LeftButton, {}, pointOf(canvas, reader->id()));
    QTest::keyClick(canvas->view()->viewport(), Qt::Key_Return);
    // The order is that of the loop: the before side first, and on each side user, separator,
    // settings. An entry for "method" or "flatten" would fail the comparison.
    QCOMPARE(marks, (QStringList{"before user", "before separator", "before settings", "after user",
                                 "after separator", "after settings"}));
    QCOMPARE(boxMarks, QStringList{"CSV_SEPARATOR"});
  }
};

QTEST_MAIN(TestCompareParams)
#include "tst_compare_params.moc"
