// File > Print on the real window: the preview's tool bar, the page grid
// printed to a PDF file, selected only, fit to page, a page range and the
// empty workspace.

#include "dovfileactions.h"
#include "dovnodecomponentgraphicsitem.h"
#include "qvexprintpreviewzoomaction.h"

#include "dovmodeldump.h"
#include "dovnodes.h"

#include "sampleprogram.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include <vexuicore/dovsettingsmgr.h>

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <functional>

using platform::seams::DialogScript;

namespace {

DovFilePrintAction* printAction()
{
  for (QAction* action : DovApp::mainWindow()->fileMenu()->actions())
    if (auto* print = qobject_cast<DovFilePrintAction*>(action))
      return print;
  return nullptr;
}

// Opens File > Print by mouse and runs `inPreview` while the preview is up;
// the preview is closed afterwards.
void withPreview(const std::function<void(QPrintPreviewDialog*)>& inPreview)
{
  DovMainWindow* window = DovApp::mainWindow();
  bool ran = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    if (!dialog || ran)
      return;
    ran = true;
    inPreview(dialog);
    dialog->reject();
  });
  poll.start();
  QMenuBar* bar = window->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window->fileMenu()->menuAction()).center());
  QTRY_VERIFY(window->fileMenu()->isVisible());
  DovFilePrintAction* print = printAction();
  QVERIFY(print && print->isEnabled());
  QTest::mouseClick(window->fileMenu(), Qt::LeftButton, {},
                    window->fileMenu()->actionGeometry(print).center());
  QVERIFY(ran);
}

int pdfPages(const QString& path)
{
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray bytes = f.readAll();
  if (!bytes.startsWith("%PDF"))
    return -1;
  return int(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

QStringList toolBarTips(QToolBar* bar)
{
  QStringList tips;
  for (QAction* a : bar->actions())
    tips << (a->isSeparator()                  ? QString("|")
             : qobject_cast<QWidgetAction*>(a) ? QString("zoom")
                                               : a->toolTip());
  return tips;
}

// Selects the first `count` transformers on the canvas.
void selectItems(int count)
{
  QList<DovObjectID> ids;
  for (DovObject* o : mainDoc()->getAllObjects())
    if (dynamic_cast<DovTransformerNode*>(o) && ids.size() < count)
      ids << o->id();
  canvas()->selectObjects(ids);
  QCoreApplication::processEvents();
}

// Calls `seen` for every object of the program that receives an event,
// while it lives.
class EventWatch : public QObject
{
public:
  explicit EventWatch(std::function<void(QObject*)> seen) : m_seen(std::move(seen))
  {
    qApp->installEventFilter(this);
  }
  ~EventWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent*) override
  {
    m_seen(object);
    return false;
  }

private:
  std::function<void(QObject*)> m_seen;
};

} // namespace

class TestPrinting : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The preview's own tool bar, its starting scale, selected only switched
  // on for two selected items, and the selection given back afterwards.
  void previewToolBar()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    selectItems(2);
    const QList<QGraphicsItem*> selected = canvas()->scene()->selectedItems();
    QCOMPARE(selected.size(), 2);
    withPreview([&](QPrintPreviewDialog* dialog) {
      auto* bar = dialog->findChild<QToolBar*>();
      QVERIFY(bar);
      const QStringList tips = toolBarTips(bar);
      QCOMPARE(tips.value(0), QString("Print"));
      QCOMPARE(tips.mid(1, 4), (QStringList{"|", "zoom", "Fit to Page", "|"}));
      QCOMPARE(tips.mid(tips.size() - 2), (QStringList{"|", "Print Selected Only"}));
      QCOMPARE(tips.size(), 24);
      QAction* selectedOnly = bar->actions().last();
      QVERIFY(selectedOnly->isCheckable() && selectedOnly->isChecked());
      auto* zoom = dialog->findChild<QVEXPrintPreviewZoomAction*>();
      QVERIFY(zoom);
      QCOMPARE(zoom->value(), 60);
      QVERIFY(canvas()->scene()->selectedItems().isEmpty());
      QCOMPARE(dialog->windowFlags() & Qt::Window, Qt::Window);
    });
    QCOMPARE(canvas()->scene()->selectedItems().size(), 2);
  }

  // Printing to a PDF file: every grid cell that holds something is a
  // page; a page range prints only its pages; fit to page puts the sample
  // on one.
  void pagesToPdf()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    const QString pdf = dir.filePath("sample.pdf");
    int allPages = 0;
    withPreview([&](QPrintPreviewDialog* dialog) {
      DovFilePrintAction* action = printAction();
      QPrinter* printer = action->printer();
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(pdf);
      auto* zoom = dialog->findChild<QVEXPrintPreviewZoomAction*>();
      zoom->setValue(400);
      action->print(printer);
      allPages = action->paintedPages();
      QVERIFY2(allPages > 2, qPrintable(QString::number(allPages)));
      QCOMPARE(pdfPages(pdf), allPages);

      printer->setPrintRange(QPrinter::PageRange);
      printer->setFromTo(2, 3);
      action->print(printer);
      QCOMPARE(action->paintedPages(), 2);
      QCOMPARE(pdfPages(pdf), 2);
      printer->setPrintRange(QPrinter::AllPages);

      // Fit to page: the smaller of the two fits, the sample on one page.
      QTest::mouseClick(
          dialog->findChild<QToolBar*>()->widgetForAction(dialog->findChild<QToolBar*>()->actions().value(3)),
          Qt::LeftButton);
      QVERIFY(zoom->value() < 100 && zoom->value() > 1);
      action->print(printer);
      QCOMPARE(action->paintedPages(), 1);
      QCOMPARE(pdfPages(pdf), 1);
    });
    // The header names the workspace file and the page.
    QVERIFY(printAction()->printer()->outputFileName() == pdf);
  }

  // A workspace on many pages shows its progress; Cancel there stops the
  // painting after the pages already done, and the program goes on.
  void manyPagesCanBeCancelled()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    // The larger example at 400 %: its pages take long enough for the
    // progress to show (Qt shows it only for a print of more than half a
    // second; pages drawn as the view draws them are quick).
    const QString large = dir.filePath("large.vxw");
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/large.vxw", large));
    QFile::setPermissions(large, QFile::ReadOwner | QFile::WriteOwner);
    DovApp::activeDocumentController()->openFile(large, -1);
    DovApp::mainWindow()->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    QTRY_VERIFY(canvas());
    VERIFY_LOADED(canvas()->sceneController());
    const QString pdf = dir.filePath("many.pdf");
    withPreview([&](QPrintPreviewDialog* dialog) {
      DovFilePrintAction* action = printAction();
      QPrinter* printer = action->printer();
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(pdf);
      auto* zoom = dialog->findChild<QVEXPrintPreviewZoomAction*>();
      zoom->setValue(400);
      action->print(printer);
      const int allPages = action->paintedPages();
      QVERIFY2(allPages > 12, qPrintable(QString::number(allPages)));
      QVERIFY(!action->paintCancelled());

      // The progress box answers while the pages are made: once it has
      // counted a few pages, the user presses its Cancel.
      QTimer poll;
      poll.setInterval(0);
      bool pressed = false;
      QObject::connect(&poll, &QTimer::timeout, [&] {
        QProgressDialog* progress = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
          if (auto* found = qobject_cast<QProgressDialog*>(top); found && found->value() >= 3)
            progress = found;
        for (QWidget* parent : QApplication::topLevelWidgets())
          if (!progress)
            for (auto* found : parent->findChildren<QProgressDialog*>())
              if (found->value() >= 3)
                progress = found;
        if (!progress || pressed)
          return;
        pressed = true;
        progress->show();
        auto* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
      });
      poll.start();
      action->print(printer);
      poll.stop();
      QVERIFY(pressed);
      QVERIFY(action->paintCancelled());
      QVERIFY2(action->paintedPages() >= 2 && action->paintedPages() < allPages,
               qPrintable(QString::number(action->paintedPages())));
      QVERIFY(pdfPages(pdf) < allPages);
    });
    QVERIFY(DovApp::mainWindow()->isVisible());
  }

  // Objects far apart at a large scale would make millions of page cells:
  // the print lays none out and says so once, however often the preview
  // asks again.
  void farApartObjectsAreRefusedWithAMessage()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    QGraphicsItem* far = nullptr;
    for (QGraphicsItem* item : canvas()->scene()->items())
      if (!item->parentItem() && item->isVisible())
        far = item;
    QVERIFY(far);
    far->setPos(far->pos() + QPointF(4e7, 4e7));
    const QString pdf = dir.filePath("far.pdf");
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    withPreview([&](QPrintPreviewDialog* dialog) {
      DovFilePrintAction* action = printAction();
      QPrinter* printer = action->printer();
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(pdf);
      dialog->findChild<QVEXPrintPreviewZoomAction*>()->setValue(100);
      action->print(printer);
      action->print(printer);
      QVERIFY(action->paintCancelled());
      QCOMPARE(action->paintedPages(), 0);
    });
    QStringList said;
    for (const auto& record : DialogScript::records())
      if (record.kind == "messagebox")
        said << record.texts.value(0);
    QVERIFY2(said.size() == 1 && said.first().contains("would print on more than 10000 pages"),
             qPrintable(said.join('\n')));
  }

  // The nodes of a large workspace make their titles and ports when a view
  // first shows them, from the event loop (shelved here on the sample as a
  // large load leaves the nodes out of sight): the pages, drawn before the
  // event loop runs again, show them whole all the same.
  void pagesShowWholeNodes()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    // Collected first: shelving deletes the parts, which the scene's list holds.
    QList<DovNodeComponentGraphicsItem*> nodes;
    for (QGraphicsItem* item : canvas()->scene()->items())
      if (auto* node = dynamic_cast<DovNodeComponentGraphicsItem*>(item))
        nodes << node;
    QList<DovNodeComponentGraphicsItem*> shelved;
    for (DovNodeComponentGraphicsItem* node : std::as_const(nodes)) {
      node->shelveBannerParts();
      if (node->bannerPartsShelved())
        shelved << node;
    }
    QVERIFY(shelved.size() > 3);
    // Looked at right after the first pages were drawn, before anything
    // the drawing left for the event loop: joined at the first event the
    // preview dialog gets, long before it shows and draws, the look is
    // queued ahead of all that.
    int painted = 0;
    int stillShelved = -1;
    QPointer<QPrintPreviewDialog> joined;
    EventWatch watch([&](QObject* object) {
      auto* dialog = qobject_cast<QPrintPreviewDialog*>(object);
      if (!dialog || dialog == joined)
        return;
      joined = dialog;
      QObject::connect(
          dialog, &QPrintPreviewDialog::paintRequested, dialog,
          [&] {
            if (painted++ == 0)
              stillShelved = int(std::count_if(shelved.cbegin(), shelved.cend(),
                                               [](auto* node) { return node->bannerPartsShelved(); }));
          },
          Qt::QueuedConnection);
    });
    withPreview([&](QPrintPreviewDialog*) {});
    QVERIFY(painted > 0);
    QCOMPARE(stillShelved, 0);
  }

  // One selected transformer: selected only starts off; switched on, fit to
  // page scales up to that transformer's area.
  void fitSelectedOnly()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    selectItems(1);
    withPreview([&](QPrintPreviewDialog* dialog) {
      QToolBar* bar = dialog->findChild<QToolBar*>();
      auto* zoom = dialog->findChild<QVEXPrintPreviewZoomAction*>();
      QAction* selectedOnly = bar->actions().last();
      QVERIFY(selectedOnly->isEnabled() && selectedOnly->isCheckable() && !selectedOnly->isChecked());
      QWidget* fit = bar->widgetForAction(bar->actions().value(3));
      QTest::mouseClick(fit, Qt::LeftButton);
      const int whole = zoom->value();
      QTest::mouseClick(bar->widgetForAction(selectedOnly), Qt::LeftButton);
      QTest::mouseClick(fit, Qt::LeftButton);
      QVERIFY2(zoom->value() > 2 * whole, qPrintable(QString("%1 %2").arg(whole).arg(zoom->value())));
    });
  }

  // An empty workspace: a message and no preview.
  void emptyWorkspace()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    for (QGraphicsItem* item : canvas()->scene()->items())
      item->setVisible(false);
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    printAction()->trigger();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    bool told = false;
    for (const auto& r : DialogScript::records())
      told = told || r.texts.join(' ').contains("The workspace is empty.");
    QVERIFY(told);
  }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
