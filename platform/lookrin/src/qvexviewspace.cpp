/*
 * Keeps the datasets of a viewspace grouped by view and converts the whole to a JSON file and
 * back. Saving writes nested arrays of views and datasets, and loading rebuilds them through
 * addDataset(), so both directions must use the same key names.
 */
#include "qvexviewspace.h"
#include "qvexjsonviewspacesaver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

void QVEXViewspace::addDataset(View& view, const QString& format, const QString& dataset,
                               const QStringList& parameters)
{
  view.datasets.append(Dataset{format, dataset, parameters});
}

// An index outside the list is ignored without a report: with two views, index 2 adds nothing.
void QVEXViewspace::addDataset(int view, const QString& format, const QString& dataset,
                               const QStringList& parameters)
{
  if (view >= 0 && view < views_.size())
    addDataset(views_[view], format, dataset, parameters);
}

bool QVEXJsonViewspaceSaver::saveToFile(const QUrl& url, const QVEXViewspace& viewspace)
{
  error_.clear();
  if (!url.isLocalFile()) {
    error_ = tr("A viewspace is written to a local file only");
    return false;
  }
  QJsonArray views;
  for (const QVEXViewspace::View& v : viewspace.views()) {
    QJsonArray datasets;
    for (const QVEXViewspace::Dataset& d : v.datasets)
      datasets.append(QJsonObject{{"format", d.format},
                                  {"dataset", d.dataset},
                                  {"parameters", QJsonArray::fromStringList(d.parameters)}});
    views.append(QJsonObject{{"datasets", datasets}});
  }
  // The loader accepts a marker of exactly 1, so a change to this number has to be made there too.
  const QJsonObject root{{"vexviewspace", 1},
                         {"workingDirectory", viewspace.workingDirectory()},
                         {"cleanUp", viewspace.cleanUp()},
                         {"views", views}};
  // QSaveFile replaces the target only in commit(), so a failed write leaves an earlier file as it
  // was.
  QSaveFile file(url.toLocalFile());
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0 || !file.commit()) {
    error_ = file.errorString();
    return false;
  }
  return true;
}

bool QVEXJsonViewspaceSaver::loadFromFile(const QString& path, QVEXViewspace& out, QString* error)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = file.errorString();
    return false;
  }
  // Broken JSON gives an empty object, whose marker reads as 0, so it is refused just like a
  // foreign file.
  const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  if (root.value("vexviewspace").toInt() != 1) {
    if (error)
      *error = QStringLiteral("'%1' is not a viewspace").arg(path);
    return false;
  }
  // Resetting only after the checks leaves the caller's viewspace untouched on failure. From here
  // on, missing keys become empty values, not errors.
  out = QVEXViewspace();
  out.setWorkingDirectory(root.value("workingDirectory").toString());
  out.setCleanUp(root.value("cleanUp").toBool());
  for (const QJsonValue& v : root.value("views").toArray()) {
    QVEXViewspace::View view;
    for (const QJsonValue& d : v.toObject().value("datasets").toArray()) {
      const QJsonObject o = d.toObject();
      QStringList parameters;
      for (const QJsonValue& p : o.value("parameters").toArray())
        parameters << p.toString();
      out.addDataset(view, o.value("format").toString(), o.value("dataset").toString(), parameters);
    }
    out.views().append(view);
  }
  return true;
}
