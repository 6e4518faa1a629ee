// Reading a workspace of 10,000 transformers, one of 20,000 source feature
// types, and one of 10,000 source and 10,000 target feature types linked in
// pairs, from its control-file form, against reading the same
// workspace from its ".vxw" form; both through the model's loader as the
// program opens a file. The aim: the control file in under three times the
// ".vxw" read (the `ratio` counter of each control-file row, measured against
// the ".vxw" row of the same workspace in the same run).
//
// Run: build/bin/bench_controlfile
// The control file is written from the rows workspace of bench_canvas
// (benchworkspaces.h): its feature types, transformers with their settings,
// connections and notes; the ".vxw" file is that control file read and
// saved, so that both hold the same workspace.
#include "benchsetup.h"
#include "benchworkspaces.h"

#include "controlfile.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "seams/dialogscript.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

namespace {

constexpr int kTransformers = 10000;
constexpr int kFeatureTypes = 20000;
// Source and target feature types, each pair linked (so twice as many
// feature types as pairs).
constexpr int kLinkedPairs = 10000;

class ReadingDelegate : public DovSuperDocDelegate
{
public:
  bool readControlFile(DovDoc* doc, const QString& path, QHash<QString, QString>* keywordMap,
                       QSet<QString>* addedKeywords, bool* flag) override
  {
    auto* main = dynamic_cast<DovMainDoc*>(doc);
    ControlFile reader(main, path);
    if (!main || !reader.read(flag))
      return false;
    *keywordMap = reader.keywordMap();
    *addedKeywords = reader.addedKeywords();
    return true;
  }
};

QString point(const DovNode* n)
{
  return QStringLiteral("%1 %2").arg(n->position().x()).arg(n->position().y());
}

// The control-file text of a workspace with one reader and one writer
// dataset kind: each feature type's dataset is named by its side.
QByteArray controlText(DovMainDoc* doc)
{
  QString text;
  QTextStream out(&text);
  out << "#! encoding=\"UTF-8\"\nWORKSPACE_VERSION 1\nSOURCE_TYPE CSV\nTARGET_TYPE PACKSTORE\n";
  QHash<const DovNode*, QString> identifiers;
  for (DovObject* o : doc->getAllObjects())
    if (auto* r = dynamic_cast<DovRecordNode*>(o)) {
      out << (r->isSourceNode() ? "SOURCE_FEATURE\n" : "TARGET_FEATURE\n") << "  NAME "
          << r->featureTypeName() << "\n";
      if (DovFeatureType* ft = r->featureType())
        for (DovAttribute* a : ft->attributes())
          out << "  ATTRIBUTE " << a->attributeDef().type << ' ' << a->name() << "\n";
      out << "  POSITION " << point(r) << "\n";
    }
  for (DovObject* o : doc->getAllObjects())
    if (auto* t = dynamic_cast<DovTransformerNode*>(o)) {
      out << "TRANSFORMER\n  IDENTIFIER " << t->name() << "\n  TYPE " << t->transformerTypeName()
          << "\n  POSITION " << point(t) << "\n";
      for (const auto& [name, value] : t->parameterList())
        if (!value.isEmpty() && !value.contains(QLatin1Char('\n')))
          out << "  PARAMETER " << name << ' ' << value << "\n";
    }
  for (DovObject* o : doc->getAllObjects())
    if (auto* link = dynamic_cast<DovFeatLink*>(o)) {
      auto end = [](DovFeatPort* port, bool from) {
        DovNetworkNode* node = port->parentNode();
        if (auto* r = dynamic_cast<DovRecordNode*>(node))
          return QStringLiteral("%1 %2\n").arg(from ? "SOURCE_RECNOD" : "TARGET_RECNOD",
                                               r->featureTypeName());
        const QList<DovFeatPort*> ports = from ? node->outputs() : node->inputs();
        return QStringLiteral("%1 %2 %3\n")
            .arg(from ? "SOURCE_TRANSFORMER" : "TARGET_TRANSFORMER")
            .arg(ports.indexOf(port))
            .arg(node->name());
      };
      auto* from = dynamic_cast<DovFeatPort*>(link->fromPort());
      auto* to = dynamic_cast<DovFeatPort*>(link->toPort());
      if (from && to)
        out << "GENERIC_FEAT_LINK\n  " << end(from, true) << "  " << end(to, false);
    }
  for (DovObject* o : doc->getAllObjects())
    if (auto* c = dynamic_cast<DovAnnotationNode*>(o)) {
      DovNode* anchor = doc->nodeWithID(c->anchorID());
      QString plain = c->text();
      plain.remove(QStringLiteral("<p>")).remove(QStringLiteral("</p>"));
      out << "COMMENT\n  STRING " << plain << "\n  POSITION " << point(c) << "\n";
      if (auto* t = dynamic_cast<DovTransformerNode*>(anchor))
        out << "  ANCHORED_XFORM " << t->name() << "\n";
    }
  out.flush();
  return text.toUtf8();
}

// A control file of only source feature types, each with two attributes, a
// place and definition-line defaults, as a reader with many tables writes it.
QByteArray featureTypesText(int count)
{
  QString text;
  QTextStream out(&text);
  out << "#! encoding=\"UTF-8\"\nWORKSPACE_VERSION 1\nSOURCE_TYPE CSV\nTARGET_TYPE PACKSTORE\n"
      << "SOURCE_DEF_LINE_PARMS \"GUI TEXT csv_a A:\" x \"GUI TEXT csv_b B:\" y\n";
  for (int i = 0; i < count; ++i)
    out << "SOURCE_FEATURE\n  NAME table_" << i << "\n  ATTRIBUTE char(20) name\n  ATTRIBUTE int32 id\n"
        << "  POSITION " << (i % 100) * 300 << ' ' << (i / 100) * 200 << "\n";
  out.flush();
  return text.toUtf8();
}

// A control file of source and target feature types, each source linked to
// its target with one attribute connection, as a translation of many
// tables writes it.
QByteArray linkedFeatureTypesText(int pairs)
{
  QString text;
  QTextStream out(&text);
  out << "#! encoding=\"UTF-8\"\nWORKSPACE_VERSION 1\nSOURCE_TYPE CSV\nTARGET_TYPE PACKSTORE\n";
  for (int i = 0; i < pairs; ++i)
    out << "SOURCE_FEATURE\n  NAME table_" << i << "\n  ATTRIBUTE char(20) name\n  ATTRIBUTE int32 id\n"
        << "  POSITION " << (i % 100) * 600 << ' ' << (i / 100) * 200 << "\n";
  for (int i = 0; i < pairs; ++i)
    out << "TARGET_FEATURE\n  NAME out_" << i << "\n  ATTRIBUTE char(20) name\n  ATTRIBUTE int32 id\n"
        << "  POSITION " << (i % 100) * 600 + 300 << ' ' << (i / 100) * 200 << "\n";
  for (int i = 0; i < pairs; ++i)
    out << "LINK\n  SOURCE table_" << i << "\n  TARGET out_" << i << "\n  ATTR_LINK id id\n";
  out.flush();
  return text.toUtf8();
}

struct Files
{
  QString control;
  QString workspace;
};

// The control file and the ".vxw" saved from reading it.
Files writeFiles(const QString& name, const QByteArray& control)
{
  Files f;
  const QString folder = QDir::tempPath() + QStringLiteral("/vex-bench-controlfile");
  QDir().mkpath(folder);
  f.control = folder + QStringLiteral("/%1.ctl.vxw").arg(name);
  f.workspace = folder + QStringLiteral("/%1.vxw").arg(name);
  QFile out(f.control);
  if (out.open(QIODevice::WriteOnly))
    out.write(control);
  out.close();
  ReadingDelegate delegate;
  DovSuperDoc doc(nullptr);
  doc.setDelegate(&delegate);
  if (!WorkspaceLoader(&doc, f.control).loadFile(true, false, -1))
    std::fprintf(stderr, "the control file does not read: %s\n", qPrintable(f.control));
  WorkspaceSaver(&doc, f.workspace, false, false, QString()).saveAll(true, true);
  doc.setDelegate(nullptr);
  return f;
}

const Files& featureTypeFiles()
{
  static const Files made =
      writeFiles(QStringLiteral("featuretypes-%1").arg(kFeatureTypes), featureTypesText(kFeatureTypes));
  return made;
}

const Files& linkedFiles()
{
  static const Files made =
      writeFiles(QStringLiteral("linked-%1").arg(kLinkedPairs), linkedFeatureTypesText(kLinkedPairs));
  return made;
}

const Files& files()
{
  static const Files made = [] {
    auto source = benchws::rowsWorkspace(kTransformers);
    return writeFiles(QStringLiteral("rows-%1").arg(kTransformers), controlText(source->mainDocument()));
  }();
  return made;
}

double g_workspaceMs = 0;

double readOnce(const QString& path, int* transformers, int* featureTypes = nullptr)
{
  ReadingDelegate delegate;
  DovSuperDoc doc(nullptr);
  doc.setDelegate(&delegate);
  QElapsedTimer clock;
  clock.start();
  const bool ok = WorkspaceLoader(&doc, path).loadFile(true, false, -1);
  const double ms = double(clock.nsecsElapsed()) / 1e6;
  int count = 0;
  int records = 0;
  if (ok && doc.mainDocument())
    for (DovObject* o : doc.mainDocument()->getAllObjects()) {
      count += dynamic_cast<DovTransformerNode*>(o) ? 1 : 0;
      records += dynamic_cast<DovRecordNode*>(o) ? 1 : 0;
    }
  *transformers = count;
  if (featureTypes)
    *featureTypes = records;
  doc.setDelegate(nullptr);
  return ms;
}

double g_featureTypesWorkspaceMs = 0;

// Reads path over and over; keeps the mean in *mean, or gives the ratio to
// *against as a counter.
void readRepeatedly(benchmark::State& state, const QString& path, double* mean, const double* against,
                    const char* counted, bool countFeatureTypes)
{
  int count = 0;
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    int transformers = 0;
    const double ms = readOnce(path, &transformers, countFeatureTypes ? &count : nullptr);
    if (!countFeatureTypes)
      count = transformers;
    state.SetIterationTime(ms / 1000);
    total += ms;
    ++runs;
  }
  state.counters[counted] = count;
  if (mean)
    *mean = runs ? total / runs : 0;
  if (against && *against > 0 && runs)
    state.counters["ratio"] = total / runs / *against;
}

void BM_ReadFeatureTypesWorkspaceFile(benchmark::State& state)
{
  readRepeatedly(state, featureTypeFiles().workspace, &g_featureTypesWorkspaceMs, nullptr, "featureTypes",
                 true);
}

void BM_ReadFeatureTypesControlFile(benchmark::State& state)
{
  readRepeatedly(state, featureTypeFiles().control, nullptr, &g_featureTypesWorkspaceMs, "featureTypes",
                 true);
}

double g_linkedWorkspaceMs = 0;

void BM_ReadLinkedWorkspaceFile(benchmark::State& state)
{
  readRepeatedly(state, linkedFiles().workspace, &g_linkedWorkspaceMs, nullptr, "featureTypes", true);
}

void BM_ReadLinkedControlFile(benchmark::State& state)
{
  readRepeatedly(state, linkedFiles().control, nullptr, &g_linkedWorkspaceMs, "featureTypes", true);
}

void BM_ReadWorkspaceFile(benchmark::State& state)
{
  const QString path = files().workspace;
  int transformers = 0;
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    const double ms = readOnce(path, &transformers);
    state.SetIterationTime(ms / 1000);
    total += ms;
    ++runs;
  }
  g_workspaceMs = runs ? total / runs : 0;
  state.counters["transformers"] = transformers;
}

void BM_ReadControlFile(benchmark::State& state)
{
  const QString path = files().control;
  int transformers = 0;
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    const double ms = readOnce(path, &transformers);
    state.SetIterationTime(ms / 1000);
    total += ms;
    ++runs;
  }
  state.counters["transformers"] = transformers;
  if (g_workspaceMs > 0 && runs)
    state.counters["ratio"] = total / runs / g_workspaceMs;
}

BENCHMARK(BM_ReadWorkspaceFile)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ReadControlFile)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ReadFeatureTypesWorkspaceFile)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ReadFeatureTypesControlFile)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ReadLinkedWorkspaceFile)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ReadLinkedControlFile)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  QApplication app(argc, argv);
  benchsetup::useStarterCatalogue();
  platform::seams::DialogScript::setMode(platform::seams::DialogScript::Scripted);
  return benchsetup::runRegisteredBenchmarks(argc, argv);
}
