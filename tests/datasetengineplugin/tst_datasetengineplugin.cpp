// The engine's dataset readers and writers, loaded on demand: linking their
// entry points maps none of GDAL/OGR; the first use loads the plugin, which
// then reads and converts a dataset as the engine does.

#include "vexengine/datasetengine.h"

#include "seams/seamstest.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Whether a library whose file name holds `part` is mapped into the process.
bool mapped(const char* part)
{
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

} // namespace

class TestDatasetEnginePlugin : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void pluginLoadsOnFirstUse()
  {
    QVERIFY2(!mapped("libgdal"), "linking the entry points loads no part of GDAL");
    QVERIFY(!DatasetEngine::isLoaded());
    QVERIFY(DatasetEngine::canRead(QStringLiteral("CSV")));
    QVERIFY(DatasetEngine::isLoaded());
    QVERIFY(mapped("libvexdatasets"));
    QVERIFY(mapped("libgdal"));
    QVERIFY(DatasetEngine::canWrite(QStringLiteral("FEATJSON")));
    QVERIFY(!DatasetEngine::canRead(QStringLiteral("NO_SUCH_FORMAT")));
    QVERIFY(!DatasetEngine::canWrite(QStringLiteral("NO_SUCH_FORMAT")));
  }

  void convertsThroughThePlugin()
  {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("roads.csv"));
    QFile csv(source);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("name,lanes\nHigh Street,2\nMill Lane,1\n");
    csv.close();
    const QString destination = dir.filePath(QStringLiteral("roads.json"));
    qint64 written = -1;
    QString error;
    QVERIFY2(DatasetEngine::convert(QStringLiteral("CSV"), {source}, QStringLiteral("FEATJSON"), destination,
                                    &written, &error),
             qPrintable(error));
    QCOMPARE(written, qint64(2));
    QFile json(destination);
    QVERIFY(json.open(QIODevice::ReadOnly));
    QVERIFY(json.readAll().contains("Mill Lane"));

    // A source that is not there: false with the engine's reason, nothing
    // written.
    const QString missing = dir.filePath(QStringLiteral("missing.json"));
    QVERIFY(!DatasetEngine::convert(QStringLiteral("CSV"), {dir.filePath(QStringLiteral("none.csv"))},
                                    QStringLiteral("FEATJSON"), missing, &written, &error));
    QVERIFY(error.contains(QStringLiteral("none.csv")));
    QVERIFY(!QFile::exists(missing));
  }
};

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  TestDatasetEnginePlugin test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_datasetengineplugin.moc"
