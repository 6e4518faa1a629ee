/*
 * Answers modal dialogs from a queue instead of a user and records each one passed in. Answers
 * come from the script file named in the environment and from push(); take() removes the first
 * that fits, while note() only records. One State behind one mutex holds the mode, queue, records
 * and the count of unanswered dialogs. Setting the mode or adding an answer first runs
 * initialiseLocked(), so the environment is applied before a test's own changes.
 */
#include "seams/dialogscript.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

namespace platform::seams {

namespace {

struct State
{
  QMutex mutex;
  bool initialised = false;
  DialogScript::Mode mode = DialogScript::Interactive;
  QList<DialogAnswer> queue;
  QList<DialogRecord> records;
  int unexpected = 0;
};

State& state()
{
  static State s;
  return s;
}

// Reads VEX_STANDIN_DIALOG_SCRIPT once: a JSON list of {kind, value, checked}.
void initialiseLocked(State& s)
{
  if (s.initialised)
    return;
  // Set before the file is read, so a script that is missing or unreadable is not tried again
  // until reset().
  s.initialised = true;
  // Inside the test suite nothing modal may ever block a headless run.
  if (!qEnvironmentVariableIsEmpty("VEX_STANDIN_TESTSUITE"))
    s.mode = DialogScript::Scripted;
  const QByteArray scriptPath = qgetenv("VEX_STANDIN_DIALOG_SCRIPT");
  if (scriptPath.isEmpty())
    return;
  s.mode = DialogScript::Scripted;
  QFile f(QString::fromLocal8Bit(scriptPath));
  if (!f.open(QIODevice::ReadOnly))
    return;
  const QJsonArray list = QJsonDocument::fromJson(f.readAll()).array();
  for (const QJsonValue& v : list) {
    const QJsonObject o = v.toObject();
    // An entry without a kind gets an empty one, which take() treats as fitting any dialog.
    DialogAnswer a;
    a.kind = o.value("kind").toString();
    a.value = o.value("value").toVariant();
    a.checked = o.value("checked").toBool();
    s.queue.append(a);
  }
}

void appendRecordFile(const DialogRecord& record)
{
  const QByteArray recordPath = qgetenv("VEX_STANDIN_DIALOG_RECORD");
  if (recordPath.isEmpty())
    return;
  QFile f(QString::fromLocal8Bit(recordPath));
  if (!f.open(QIODevice::Append | QIODevice::WriteOnly))
    return;
  const QJsonObject o = QJsonObject::fromVariantMap(record.toVariantMap());
  f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
  f.write("\n");
}

} // namespace

QVariantMap DialogRecord::toVariantMap() const
{
  QVariantMap m;
  m["kind"] = kind;
  m["parentObjectName"] = parentObjectName;
  m["title"] = title;
  m["texts"] = texts;
  m["buttons"] = buttons;
  m["defaultButton"] = defaultButton;
  m["helpKey"] = helpKey;
  m["checkBoxText"] = checkBoxText;
  m["extra"] = extra;
  return m;
}

DialogScript::Mode DialogScript::mode()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  initialiseLocked(s);
  return s.mode;
}

void DialogScript::setMode(Mode mode)
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  // Without this, a later first use would load the environment and could overwrite the mode set
  // here.
  initialiseLocked(s);
  s.mode = mode;
}

void DialogScript::push(const DialogAnswer& answer)
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  initialiseLocked(s);
  s.queue.append(answer);
}

void DialogScript::push(const QString& kind, const QVariant& value, bool checked)
{
  DialogAnswer a;
  a.kind = kind;
  a.value = value;
  a.checked = checked;
  push(a);
}

DialogAnswer DialogScript::take(const DialogRecord& record, const QVariant& negative)
{
  DialogAnswer answer;
  {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    initialiseLocked(s);
    s.records.append(record);
    int found = -1;
    // First fit wins, not best fit: with "b", "*", "a" queued, a dialog of kind "a" takes "*" and
    // leaves "a" for later.
    for (int i = 0; i < s.queue.size(); ++i) {
      const QString& k = s.queue.at(i).kind;
      if (k == record.kind || k.isEmpty() || k == QLatin1String("*")) {
        found = i;
        break;
      }
    }
    if (found >= 0) {
      answer = s.queue.takeAt(found);
    } else {
      // No answer fits: the caller gets back the negative value it passed in, and VEX_SEAMS_CHECK
      // fails the test when this count is not 0.
      ++s.unexpected;
      answer.kind = record.kind;
      answer.value = negative;
    }
  }
  // Written after the lock is released, so file access does not hold up other threads.
  appendRecordFile(record);
  return answer;
}

void DialogScript::note(const DialogRecord& record)
{
  {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    initialiseLocked(s);
    s.records.append(record);
  }
  appendRecordFile(record);
}

QList<DialogRecord> DialogScript::records()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  return s.records;
}

int DialogScript::unexpectedCalls()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  return s.unexpected;
}

int DialogScript::pendingAnswers()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  return s.queue.size();
}

void DialogScript::reset()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  // Clearing the flag makes the environment's script load again, so its answers are back in the
  // queue after each reset.
  s.initialised = false;
  s.mode = Interactive;
  s.queue.clear();
  s.records.clear();
  s.unexpected = 0;
  initialiseLocked(s);
}

} // namespace platform::seams
