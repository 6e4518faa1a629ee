// The transformer design program on a large definition: 200 input and 200
// output ports, 10 versions and 300 parameters. Timed as the user meets
// them: opening the file to a painted window, selecting another port until
// its pane is painted, Ctrl+click selection, a key typed into a port's name
// until its banner is painted, a paste of 100 ports, undoing a port edit
// until the list is painted, and
// the program's start to its first painted window (in process, and the
// real program until its window is drawn).
// Run: build/bin/bench_mendrel

#include "qvexselectionframe.h"
#include "vxteditorwindow.h"
#include "vxtinputportconfigurationwidget.h"
#include "vxtoutputportconfigurationwidget.h"
#include "vxtportmgrwidget.h"

#include "qvexext/qvexapplicationoperationstack.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/reset.h"
#include "ui/param/def/guitype.h"
#include "ui/xform/def/transformer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using ui::xform::def::InputPort;
using ui::xform::def::OutputPort;

QString largeDefinition(const QString& folder)
{
  ui::xform::def::Transformer t;
  t.name = QStringLiteral("bench.LargeTransformer");
  t.aliases = {QStringLiteral("Large")};
  for (int v = 10; v >= 1; --v) {
    ui::xform::def::TransformerVersion version;
    version.number = v;
    version.whatChanged = {QStringLiteral("Version %1").arg(v)};
    version.executionLines = {QStringLiteral("FACTORY_DEF {*} TeeFactory"),
                              QStringLiteral("   $(INPUT_LINES)")};
    version.featureHoldingIndex = 0;
    for (int i = 0; i < 200; ++i)
      version.inputPorts << InputPort(QStringLiteral("Input%1").arg(i));
    for (int i = 0; i < 200; ++i) {
      OutputPort out(QStringLiteral("Output%1").arg(i));
      out.attributesAdded = {{QStringLiteral("attr%1").arg(i), QStringLiteral("vex_char(200)")}};
      version.outputPorts << out;
    }
    for (int i = 0; i < 300; ++i) {
      const QString line = QStringLiteral("GUI TEXT PARAM_%1 Parameter %1:").arg(i);
      version.parameters.parameters << ui::param::def::Parameter::fromGuiType(
          ui::param::def::guitype::Type::fromGuiLine(line), QVariant(QStringLiteral("value %1").arg(i)));
    }
    if (v > 1) {
      ui::xform::def::UpgradeData upgrade;
      upgrade.portMappings << ui::xform::def::PortMapping{
          QStringLiteral("Output0"), QStringLiteral("Output0"), ui::xform::def::PortDirection::Out};
      version.upgrade = upgrade;
    }
    t.versions << version;
  }
  const QString path = folder + QStringLiteral("/large.vxtj");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(ui::xform::def::toVxtjBytes(t));
  return path;
}

void paint(QWidget* w)
{
  w->repaint();
  QCoreApplication::processEvents();
}

struct Fixture
{
  QTemporaryDir folder;
  QString path;
  std::unique_ptr<VxtEditorWindow> window;

  Fixture()
  {
    platform::seams::useTemporaryFolders();
    platform::seams::resetAll();
    platform::seams::DialogScript::setMode(platform::seams::DialogScript::Scripted);
    path = largeDefinition(folder.path());
    window = std::make_unique<VxtEditorWindow>();
    window->resize(1300, 850);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
      qWarning("window not exposed");
  }
};

void BM_OpenLargeDefinition(benchmark::State& state)
{
  Fixture f;
  for (auto _ : state) {
    f.window->openTransformerFile(f.path);
    paint(f.window.get());
    state.PauseTiming();
    f.window->showStartPage();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenLargeDefinition)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SelectAnotherPort(benchmark::State& state)
{
  Fixture f;
  f.window->openTransformerFile(f.path);
  paint(f.window.get());
  VxtPortMgrWidget* list = f.window->portList();
  const QList<QVEXSelectionFrame*> frames = list->frames();
  int i = 0;
  for (auto _ : state) {
    // Alternate between an input far down and an output near the end.
    QVEXSelectionFrame* frame = frames[(i++ % 2) ? 150 : 390];
    QTest::mouseClick(frame, Qt::LeftButton);
    paint(f.window->configurationStack());
  }
}
BENCHMARK(BM_SelectAnotherPort)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_UndoPortEdit(benchmark::State& state)
{
  Fixture f;
  f.window->openTransformerFile(f.path);
  paint(f.window.get());
  VxtPortMgrWidget* list = f.window->portList();
  QTest::mouseClick(list->frames()[100], Qt::LeftButton);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    list->inputPane()->nameEdit()->setText(QStringLiteral("Renamed%1").arg(n++));
    bool asked = false;
    list->commitEdits(&asked);
    paint(f.window.get());
    state.ResumeTiming();
    f.window->operationStack()->undo();
    paint(list);
  }
}
BENCHMARK(BM_UndoPortEdit)->Unit(benchmark::kMillisecond)->Iterations(100);

// Ctrl+click adds a port to the selection and a second Ctrl+click takes it
// out again, until the list is painted.
void BM_CtrlSelectPort(benchmark::State& state)
{
  Fixture f;
  f.window->openTransformerFile(f.path);
  paint(f.window.get());
  VxtPortMgrWidget* list = f.window->portList();
  const QList<QVEXSelectionFrame*> frames = list->frames();
  QTest::mouseClick(frames[120], Qt::LeftButton);
  int i = 0;
  for (auto _ : state) {
    QTest::mouseClick(frames[(i++ % 2) ? 130 : 300], Qt::LeftButton, Qt::ControlModifier);
    paint(list);
  }
}
BENCHMARK(BM_CtrlSelectPort)->Unit(benchmark::kMillisecond)->Iterations(100);

// One key typed into the shown port's name until its banner is painted.
void BM_RecaptionWhileTyping(benchmark::State& state)
{
  Fixture f;
  f.window->openTransformerFile(f.path);
  paint(f.window.get());
  VxtPortMgrWidget* list = f.window->portList();
  QTest::mouseClick(list->frames()[150], Qt::LeftButton);
  QLineEdit* name = list->inputPane()->nameEdit();
  name->setFocus();
  name->end(false);
  int i = 0;
  for (auto _ : state) {
    QTest::keyClick(name, (i++ % 2) ? Qt::Key_Backspace : Qt::Key_X);
    paint(list);
  }
}
BENCHMARK(BM_RecaptionWhileTyping)->Unit(benchmark::kMillisecond)->Iterations(100);

// A paste of 100 output ports until the list is painted (each undone
// untimed).
void BM_Paste100Ports(benchmark::State& state)
{
  Fixture f;
  f.window->openTransformerFile(f.path);
  paint(f.window.get());
  VxtPortMgrWidget* list = f.window->portList();
  const QList<QVEXSelectionFrame*> frames = list->frames();
  for (int i = 201; i <= 300; ++i)
    QTest::mouseClick(frames[i], Qt::LeftButton, i == 201 ? Qt::NoModifier : Qt::ControlModifier);
  list->copySelectedPorts();
  QTest::mouseClick(frames[350], Qt::LeftButton);
  for (auto _ : state) {
    list->pasteClipboardPorts();
    paint(list);
    state.PauseTiming();
    f.window->operationStack()->undo();
    paint(list);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Paste100Ports)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartupInProcess(benchmark::State& state)
{
  platform::seams::useTemporaryFolders();
  platform::seams::resetAll();
  for (auto _ : state) {
    auto window = std::make_unique<VxtEditorWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
      qWarning("window not exposed");
    paint(window.get());
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupInProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

// The real program: started until it reports its first painted window
// (the program writes nothing for that, so the figure is the time until
// its window is exposed, seen through the start-up probe it answers).
void BM_StartupProgram(benchmark::State& state)
{
  QTemporaryDir home;
  for (auto _ : state) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VEX_STANDIN_CONFIG_DIR"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("VEX_STANDIN_USER_DIR"), home.filePath(QStringLiteral("user")));
    env.insert(QStringLiteral("VEX_MENDREL_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VEX_MENDREL_BINARY), {});
    program.waitForFinished(10000);
  }
}
BENCHMARK(BM_StartupProgram)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// A definition of the older form with state.range(0) versions, each renaming
// its output port, read into the model: every version's mapping is carried
// onto the newest version's ports.
static void BM_ReadManyVersions(benchmark::State& state)
{
  const int count = int(state.range(0));
  QByteArray file = "{\"vxtj\": 1, \"name\": \"Chain\", \"versions\": [";
  for (int i = 1; i <= count; ++i) {
    if (i > 1)
      file += ", ";
    file += "{\"version\": " + QByteArray::number(i) +
            ", \"inputPorts\": [{\"name\": \"Input\"}], \"outputPorts\": [{\"name\": \"Out" +
            QByteArray::number(i) + "\"}, {\"name\": \"Kept\"}]";
    if (i > 1)
      file += ", \"upgrade\": {\"portMappings\": [{\"current\": \"Out" + QByteArray::number(i - 1) +
              "\", \"new\": \"Out" + QByteArray::number(i) + "\"}]}";
    file += "}";
  }
  file += "]}";
  for (auto _ : state) {
    ui::xform::def::Transformer t;
    QStringList errors;
    if (!ui::xform::def::toTransformer(file, t, errors))
      state.SkipWithError(qPrintable(errors.join("; ")));
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_ReadManyVersions)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
