// The web views' browser engine, loaded on demand: linking the views loads
// none of the engine's libraries; the first view made loads the plugin and
// shows a local page on the engine; a plugin that is not there leaves the
// view on the text browser.

#include "ui/web/webview.h"

#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Whether a library whose file name holds `part` is mapped into the process.
bool mapped(const char* part)
{
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

} // namespace

class TestWebEnginePlugin : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void engineLoadsWithTheFirstView()
  {
    QVERIFY2(!mapped("libQt6WebEngine"), "linking the web views loads no part of the engine");
    // The engine's sandbox cannot run as root here.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qunsetenv("VEX_STANDIN_WEBVIEW");
    ui::web::WebView view(nullptr);
    QVERIFY(view.usesBrowserEngine());
    // A program that does not share its contexts from the start cannot run
    // the engine: its views use the text browser.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    QVERIFY(!ui::web::WebView(nullptr).usesBrowserEngine());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QVERIFY(mapped("libqvexwebengine"));
    QVERIFY(mapped("libQt6WebEngineCore"));
    QSignalSpy finished(&view, &ui::web::WebView::loadFinished);
    view.resize(400, 300);
    view.show();
    view.setHtml(QStringLiteral("<html><body><p>local page</p></body></html>"));
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), true);
    // An outside address is not loaded inside: it goes to the system browser.
    platform::seams::Launcher::record(true);
    finished.clear();
    view.setUrl(QUrl(QStringLiteral("https://example.org/")));
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(platform::seams::Launcher::records().size(), 1);
    QCOMPARE(platform::seams::Launcher::records().first().program, QStringLiteral("https://example.org/"));
  }
};

int main(int argc, char** argv)
{
  // As the programs start (setGlobalQtApplicationAttributes).
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  TestWebEnginePlugin test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_webengineplugin.moc"
