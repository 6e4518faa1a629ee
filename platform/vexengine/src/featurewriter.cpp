// FeatureWriter: writes the features that reach it and reports a summary.

#include "startertransformers.h"

#include "vexengine/datasetwriter.h"
#include "vexuicore/text.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Checks its options and opens the dataset in prepare(), writes each feature as it arrives in
// input(), and commits in finish(), where the one summary feature is emitted. The writer's
// refusals end up as the run's error, prefixed with the node's name.
class FeatureWriter : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    const QString path = run_->resolvePath(parameter(QStringLiteral("DATASET")));
    // The writer's settings box: its values as (name, value) pairs.
    const QStringList pairs = ui::core::sdfStringToList(parameter(QStringLiteral("FORMAT_PROMPT")));
    // Names and values alternate in the list, so the loop steps by two; a last name without a
    // value is left out: "A", "1", "B" gives only (A, 1).
    QList<QPair<QString, QString>> settings;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
      settings.append({pairs.at(i), pairs.at(i + 1)});
    writer_.setSettings(DatasetWriter::settingsIn(parameter(QStringLiteral("FORMAT")), QString(), settings));
    QString reason;
    // Options are checked before open() is called, so a refused one ends prepare() with the writer
    // never opened.
    if (!applyWriterOptions(path, &reason)) {
      *error = QStringLiteral("%1 (FeatureWriter): %2").arg(node_->name, reason);
      return false;
    }
    if (!writer_.open(parameter(QStringLiteral("FORMAT")), path, {}, &reason)) {
      *error = QStringLiteral("%1 (FeatureWriter): %2").arg(node_->name, reason);
      return false;
    }
    return true;
  }
  void input(int, EngineFeature&& f) override
  {
    QString error;
    // The bounds count the feature first; one they refuse is not passed to write().
    if (!run_->bounds().countOutput(f, &error) || !writer_.write(f, &error))
      run_->fail(QStringLiteral("%1 (FeatureWriter): %2").arg(node_->name, error));
  }
  void finish() override
  {
    // A failed run is not committed and emits no summary.
    if (run_->failed())
      return;
    QString error;
    if (!writer_.commit(&error)) {
      run_->fail(QStringLiteral("%1 (FeatureWriter): %2").arg(node_->name, error));
      return;
    }
    for (const QString& warning : writer_.warnings())
      run_->log(QStringLiteral("WARN|%1 (FeatureWriter): %2").arg(node_->name, warning));
    // Built only after commit() has succeeded, so a summary downstream means the dataset was
    // committed.
    EngineFeature summary;
    summary.featureType = QStringLiteral("Summary");
    summary.attributes.append({QStringLiteral("_dataset"), writer_.path()});
    summary.attributes.append({QStringLiteral("_total_features_written"), qlonglong(writer_.written())});
    // A negative index from output() becomes 0, the first output.
    emitTo(std::max(0, output(QStringLiteral("Summary"))), std::move(summary));
  }

private:
  // The writer options box: each option takes effect or the run stops
  // naming it. The writer writes UTF-8 and no header comment; a dataset
  // that exists is replaced only when the user said so.
  bool applyWriterOptions(const QString& path, QString* error) const
  {
    const QStringList pairs = ui::core::sdfStringToList(parameter(QStringLiteral("WRITER_OPTIONS")));
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
      const QString& name = pairs.at(i);
      const QString& value = pairs.at(i + 1);
      QString why;
      // NO is refused only when something exists at the path; with nothing there it passes. The
      // comparison is case-sensitive, so "yes" is refused.
      if (name == QLatin1String("OVERWRITE")) {
        if (value == QLatin1String("NO") && QFileInfo::exists(path))
          why = QStringLiteral("%1 exists and Overwrite Existing Dataset is off").arg(path);
        else if (value != QLatin1String("NO") && value != QLatin1String("YES"))
          why = QStringLiteral("it is YES or NO");
      } else if (name == QLatin1String("CHARSET")) {
        // Case does not matter here: "utf-8" passes, while "UTF8" is refused.
        if (value.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
          why = QStringLiteral("the writer writes UTF-8 only");
      } else if (name == QLatin1String("HEADER_COMMENT")) {
        // An empty comment asks for nothing, so it passes.
        if (!value.isEmpty())
          why = QStringLiteral("the writer writes no header comment");
      } else {
        why = QStringLiteral("the FeatureWriter has no such option");
      }
      // The first refused option ends the check; later ones are not looked at.
      if (!why.isEmpty()) {
        *error = QStringLiteral("cannot apply the writer option %1 \"%2\": %3").arg(name, value, why);
        return false;
      }
    }
    return true;
  }

  DatasetWriter writer_;
};

} // namespace

std::unique_ptr<EngineTransformer> makeFeatureWriter() { return std::make_unique<FeatureWriter>(); }
