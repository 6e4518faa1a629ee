// One keystroke of the gallery's search over 5,000 generated definitions:
// the help-text and abbreviation matching, the rows made for the matches
// and the "Search Results" folder refilled.

#include "benchsetup.h"
#include "qvextgitemmodel.h"

#include "transformermgr.h"

#include <QApplication>
#include <QFile>
#include <QStringList>

namespace {

const QStringList kWords{"Attribute", "Manager", "Feature", "Geometry", "Filter",  "Counter", "Splitter",
                         "Merger",    "Raster",  "Vector",  "Table",    "Sampler", "Joiner",  "Router"};

// Names made of three words (abbreviations find them), descriptions of
// ordinary words (the help text finds them).
void addGeneratedDefinitions(int count)
{
  QFile file(QStringLiteral(VEX_STARTER_TRANSFORMERS) + "/Logger.vxdef.json");
  if (!file.open(QIODevice::ReadOnly))
    return;
  const QByteArray model = file.readAll();
  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  for (int i = 0; i < count; ++i) {
    const QString name = kWords.at(i % kWords.size()) + kWords.at((i / 7) % kWords.size()) +
                         kWords.at((i / 49) % kWords.size()) + QString::number(i);
    QByteArray json = model;
    json.replace("\"Logger\"", ("\"" + name + "\"").toUtf8());
    json.replace("Logs features.", QStringLiteral("Handles %1 features and counts them in group %2.")
                                       .arg(kWords.at((i / 3) % kWords.size()).toLower())
                                       .arg(i % 97)
                                       .toUtf8());
    catalogue->addDefinition(json);
  }
}

void BM_GallerySearchKeystroke(benchmark::State& state)
{
  QVEXTgItemModel model({});
  const QStringList typed{"a", "at", "att", "attr", "attrm", "attrma", "attrman", "FM", "counts", "group 4"};
  // The first search after a catalogue change indexes the catalogue; the
  // figure here is the keystroke after that.
  model.search(QStringLiteral("warm"));
  int next = 0;
  for (auto _ : state) {
    model.search(typed.at(next));
    next = (next + 1) % typed.size();
    benchmark::DoNotOptimize(model.rowCount(model.searchFolderIndex()));
  }
  state.counters["definitions"] =
      double(TransformerMgr::getTransformerMgr()->getVisibleTransformers().size());
}
BENCHMARK(BM_GallerySearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  QApplication app(argc, argv);
  benchsetup::useStarterCatalogue();
  addGeneratedDefinitions(5000);
  return benchsetup::runRegisteredBenchmarks(argc, argv);
}
