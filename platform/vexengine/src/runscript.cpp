/*
 * Loads a JSON script once, then narrows it to the one run object that the accessors read. load()
 * fills script_ and empties run_, so choose() has to follow it before log() or the other accessors
 * give anything but their defaults.
 */
#include "runscript.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

bool RunScript::load(const QString& path, QString* error)
{
  script_ = {};
  run_ = {};
  if (path.isEmpty())
    return true;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("The run script %1 cannot be read: %2").arg(path, file.errorString());
    return false;
  }
  QJsonParseError parseError{};
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
    *error = QStringLiteral("The run script %1 is not a JSON object: %2")
                 .arg(path, parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                         : QStringLiteral("no object"));
    return false;
  }
  script_ = doc.object();
  return true;
}

void RunScript::choose(const QString& program, const QStringList& arguments)
{
  // Stays -1 both when the script itself is the run and when none of its runs fits, so the index
  // alone does not tell the two apart.
  chosen_ = -1;
  if (!script_.contains(QStringLiteral("runs"))) {
    run_ = script_;
    return;
  }
  run_ = {};
  const QJsonArray runs = script_.value(QStringLiteral("runs")).toArray();
  for (int i = 0; i < runs.size(); ++i) {
    const QJsonObject candidate = runs.at(i).toObject();
    const QJsonObject match = candidate.value(QStringLiteral("match")).toObject();
    const QString wantedProgram = match.value(QStringLiteral("program")).toString();
    if (!wantedProgram.isEmpty() && wantedProgram != program)
      continue;
    const QString contains = match.value(QStringLiteral("argContains")).toString();
    if (!contains.isEmpty() && std::none_of(arguments.cbegin(), arguments.cend(),
                                            [&](const QString& a) { return a.contains(contains); }))
      continue;
    run_ = candidate;
    // The run is kept without its match, so a run that holds nothing else leaves isEmpty() true
    // although chosen_ names it.
    run_.remove(QStringLiteral("match"));
    chosen_ = i;
    return;
  }
}

QStringList RunScript::log() const
{
  QStringList lines;
  for (const QJsonValue& v : run_.value(QStringLiteral("log")).toArray())
    lines << v.toString();
  return lines;
}
