// Quick add over a large catalogue: 5,000 generated transformer
// definitions beside the starter ones, 500 generated formats beside the
// fixture's, and an exchange of 2,000 generated transformers. FirstKeyToPainted: the catalogue is
// invalidated, a letter is typed, the popup shows, rebuilds, filters and is
// painted. Keystroke: one more character in the search line, with the
// re-filter, the current result and its description. Aims: 100 ms and 5 ms.

#include "benchsetup.h"

#include "dovquickaddresultsview.h"
#include "dovtranslationcomponentitem.h"
#include "qvexquicksearch.h"

#include "seams/catalogue.h"
#include "seams/exchange.h"
#include "seams/folders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

// The code below indexes these tables with the literal sizes 14, 10 and 6, and with 196 = 14 * 14.
// A word added or removed means changing those numbers too.
const char* const kWords[] = {"Attribute", "Feature", "Geometry", "Raster", "Point", "Line",  "Area",
                              "Table",     "Schema",  "Value",    "Count",  "Zone",  "Route", "Grid"};
const char* const kVerbs[] = {"Manager", "Filter", "Merger", "Splitter", "Creator",
                              "Counter", "Tester", "Sorter", "Joiner",   "Builder"};
const char* const kCategories[] = {"Attributes", "Calculators", "Filters", "Geometry", "Workflow", "Testing"};

void addGeneratedCatalogue()
{
  for (int i = 0; i < 5000; ++i) {
    // The indexes turn like the digits of a counter, giving 14 * 14 * 10 = 1960 word combinations
    // before they repeat; the number at the end keeps names unique. For i = 200 they are 4, 0 and
    // 1: PointAttributeFilter200.
    const QString name = QStringLiteral("%1%2%3%4")
                             .arg(QLatin1String(kWords[i % 14]), QLatin1String(kWords[(i / 14) % 14]),
                                  QLatin1String(kVerbs[(i / 196) % 10]))
                             .arg(i);
    // The first arg() call fills %1 and %2 wherever they occur, and the second puts the number
    // into %3.
    const QString json =
        QStringLiteral(R"({"name": "%1", "displayName": "%1", "kind": 0, "categories": ["%2"],
          "aliases": [], "description": ["<p>Generated transformer number %3 for %2.</p>"],
          "dependenciesMet": true, "visibleInGallery": true, "versions": [{"version": 1}]})")
            .arg(name, QLatin1String(kCategories[i % 6]))
            .arg(i);
    platform::seams::Catalogue::addDefinition(json.toUtf8());
  }
}

// A fixture root of its own: the real one's entries, with 500 more formats
// in the registry and an exchange of 2,000 transformers.
void addGeneratedFormatsAndExchange(QTemporaryDir& root)
{
  const QDir fixtures(platform::seams::Folders::fixtureRoot());
  // The two names left out are written as real files below. If they were linked, opening them for
  // writing would go through the link and overwrite the fixture itself.
  for (const QFileInfo& entry : fixtures.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
    if (entry.fileName() != QLatin1String("formats.json") && entry.fileName() != QLatin1String("exchange"))
      QFile::link(entry.absoluteFilePath(), root.filePath(entry.fileName()));

  QFile registry(fixtures.filePath(QStringLiteral("formats.json")));
  // On failure the fixture root stays as it was and no generated exchange is installed; the
  // generated transformers are still in the catalogue.
  if (!registry.open(QIODevice::ReadOnly))
    return;
  QJsonArray formats = QJsonDocument::fromJson(registry.readAll()).array();
  const QJsonObject model = formats.first().toObject();
  for (int i = 0; i < 500; ++i) {
    // Starts as a copy of the registry's first entry, so fields other than the three set here keep
    // that entry's values. For i = 16 the name is GENGEOMETRY16, which is also its family.
    QJsonObject format = model;
    const QString name = QStringLiteral("GEN%1%2").arg(QString::fromLatin1(kWords[i % 14]).toUpper()).arg(i);
    format[QStringLiteral("name")] = name;
    format[QStringLiteral("longName")] =
        QStringLiteral("Generated %1 Format %2").arg(QLatin1String(kWords[i % 14])).arg(i);
    format[QStringLiteral("family")] = name;
    formats.append(format);
  }
  QFile generated(root.filePath(QStringLiteral("formats.json")));
  if (generated.open(QIODevice::WriteOnly))
    generated.write(QJsonDocument(formats).toJson(QJsonDocument::Compact));
  // Closing writes out what is still buffered, so the file is complete before the fixture root is
  // switched to this folder.
  generated.close();

  // QFile does not create missing folders, so the index below could not be opened for writing
  // without this.
  QDir(root.path()).mkpath(QStringLiteral("exchange"));
  QJsonArray transformers;
  for (int i = 0; i < 2000; ++i) {
    // For i = 12 the word index is 15 % 14 = 1 and the verb index 2: ExchangeFeatureMerger12.
    const QString name = QStringLiteral("Exchange%1%2%3")
                             .arg(QLatin1String(kWords[(i + 3) % 14]), QLatin1String(kVerbs[i % 10]))
                             .arg(i);
    // Trust runs from 1 to 5 and the download count from 0 to 299: i = 1234 gets 5 and 34. The
    // entries share one payload path.
    transformers.append(
        QJsonObject{{"name", name},
                    {"title", name},
                    {"category", QLatin1String(kCategories[i % 6])},
                    {"htmlDescription", QStringLiteral("<p>Exchange transformer %1.</p>").arg(i)},
                    {"trust", 1 + i % 5},
                    {"kind", 1},
                    {"version", 1},
                    {"downloadCount", i % 300},
                    {"payload", "payloads/none.vxdef.json"}});
  }
  const QJsonObject index{{"vexexchange", 1},         {"transformers", transformers},
                          {"formats", QJsonArray()},  {"templates", QJsonArray()},
                          {"packages", QJsonArray()}, {"webConnections", QJsonArray()}};
  QFile exchange(root.filePath(QStringLiteral("exchange/index.json")));
  if (exchange.open(QIODevice::WriteOnly))
    exchange.write(QJsonDocument(index).toJson(QJsonDocument::Compact));
  exchange.close();
  // Comes last, as the fixtures above are read through the old root and both files have to be
  // complete by now.
  platform::seams::Folders::setFixtureRoot(root.path());
  platform::seams::Exchange::install(root.filePath(QStringLiteral("exchange")));
}

// Shared by both benchmarks and made by ensurePopup() on first use, because widgets can't be
// created before main() has its QApplication.
QWidget* s_window = nullptr;
QVEXQuickSearch* s_popup = nullptr;

void ensurePopup()
{
  if (s_popup)
    return;
  s_window = new QWidget();
  s_window->resize(1400, 900);
  s_window->show();
  s_popup = new QVEXQuickSearch(s_window);
}

void typeKey(QWidget* target, char letter)
{
  // Works for lower-case a to z only: 'g' is Key_A + 6, which is Key_G. The last argument is the
  // text that a line edit inserts. sendEvent() delivers at once and takes no ownership, so the
  // event can live on the stack.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter - 'a'), Qt::NoModifier, QString(QLatin1Char(letter)));
  QCoreApplication::sendEvent(target, &press);
}

void FirstKeyToPainted(benchmark::State& state)
{
  ensurePopup();
  int results = 0;
  for (auto _ : state) {
    // Hidden first, so that the show() below is a real one in each iteration and the invalidation
    // falls while the popup is closed.
    s_popup->hide();
    s_popup->invalidateCatalogue();
    s_popup->show();
    typeKey(s_popup->searchLine(), 'g');
    s_popup->resize(s_popup->sizeHint());
    const QPixmap painted = s_popup->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    // rowCount() without a parent counts top-level rows only, hence the counter's name. The last
    // iteration's value is reported.
    results = s_popup->resultsView()->model()->rowCount();
  }
  state.counters["groups"] = results;
}
BENCHMARK(FirstKeyToPainted)->Unit(benchmark::kMillisecond)->Iterations(10);

void Keystroke(benchmark::State& state)
{
  ensurePopup();
  // Reopened before the loop, so the cost of showing is not in the keystroke figure; the catalogue
  // is not invalidated here.
  s_popup->hide();
  s_popup->show();
  QLineEdit* line = s_popup->searchLine();
  const QStringList texts{QStringLiteral("ge"),     QStringLiteral("geo"), QStringLiteral("geom"),
                          QStringLiteral("geoman"), QStringLiteral("att"), QStringLiteral("attrf")};
  int step = 0;
  for (auto _ : state) {
    // Replaces the whole text, going round the six entries; 60 iterations use each one ten times.
    // Neighbours differ, also from the last back to the first, so each call after the first
    // changes the text.
    line->setText(texts.at(step++ % texts.size()));
    benchmark::DoNotOptimize(s_popup->resultsView()->currentItem());
  }
}
BENCHMARK(Keystroke)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  QApplication app(argc, argv);
  benchsetup::useStarterCatalogue();
  addGeneratedCatalogue();
  // QTemporaryDir deletes its folder when destroyed, so it is owned by main() and outlasts the
  // benchmarks that run with it as fixture root.
  QTemporaryDir fixtureRoot;
  addGeneratedFormatsAndExchange(fixtureRoot);
  return benchsetup::runRegisteredBenchmarks(argc, argv);
}
