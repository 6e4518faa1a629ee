#pragma once
// The run script of the engine stand-in (VEX_STANDIN_ENGINE_SCRIPT): one
// JSON object of run members, or {"runs": [...]} from which each start
// takes the first run whose "match" fits it.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class RunScript
{
public:
  // Reads the script; a missing path gives the empty script (defaults).
  // False when the file cannot be read or is not a JSON object.
  bool load(const QString& path, QString* error);
  // Chooses the run for this start: "match" {"program", "argContains"}
  // (an argument, or a word of the arguments, holds the text); a run without
  // "match" fits every start; no fitting run means defaults.
  void choose(const QString& program, const QStringList& arguments);

  bool isEmpty() const { return run_.isEmpty(); }
  bool has(const QString& member) const { return run_.contains(member); }
  const QJsonObject& run() const { return run_; }
  int chosenIndex() const { return chosen_; }

  QStringList log() const;
  int lineDelayMs() const { return run_.value(QStringLiteral("lineDelayMs")).toInt(); }
  int holdMs() const { return run_.value(QStringLiteral("holdMs")).toInt(); }
  bool holdUntilKilled() const { return run_.value(QStringLiteral("holdUntilKilled")).toBool(); }
  int exitCode() const { return run_.value(QStringLiteral("exitCode")).toInt(); }
  bool crash() const { return run_.value(QStringLiteral("crash")).toBool(); }
  QJsonArray countPayloads() const { return run_.value(QStringLiteral("countPayloads")).toArray(); }
  QJsonArray caches() const { return run_.value(QStringLiteral("caches")).toArray(); }
  QJsonArray writeFiles() const { return run_.value(QStringLiteral("writeFiles")).toArray(); }
  QJsonObject generated() const { return run_.value(QStringLiteral("generated")).toObject(); }

  // True when the run plays its own log or counts; otherwise a translation
  // is simulated from the translation file.
  bool drivesRun() const { return has(QStringLiteral("log")) || has(QStringLiteral("countPayloads")); }

private:
  QJsonObject script_;
  QJsonObject run_;
  int chosen_ = -1;
};
