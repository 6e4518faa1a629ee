#pragma once
// Scripted answers for every modal box and dialog of the stand-ins.
// In tests nothing is shown: each modal call is recorded and answered from a
// queue; an empty queue answers the negative value and counts as unexpected.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class QObject;

namespace platform::seams {

struct DialogRecord
{
  QString kind;             // "messagebox", "dialog", "openfile", ...
  QString parentObjectName; // object name of the parent widget, "" for none
  QString title;
  QStringList texts; // the texts in argument order
  int buttons = 0;
  int defaultButton = 0;
  QString helpKey;
  QString checkBoxText;
  QVariantMap extra;

  QVariantMap toVariantMap() const;
};

struct DialogAnswer
{
  QString kind;   // matches DialogRecord::kind; "*" or "" answers any kind
  QVariant value; // button, bool, int, text, list or values hash
  bool checked = false;
  // Runs with the constructed dialog object before exec returns, so a test can
  // fill an own dialog's widgets; its result, when valid, replaces value.
  std::function<QVariant(QObject* dialog)> callback;
};

class DialogScript
{
public:
  enum Mode
  {
    Interactive,
    Scripted
  };

  static Mode mode();
  static void setMode(Mode mode);
  static bool isScripted() { return mode() == Scripted; }

  // Queue an answer for a later modal call.
  static void push(const DialogAnswer& answer);
  static void push(const QString& kind, const QVariant& value, bool checked = false);

  // Records the call and pops the first queued answer of the record's kind.
  // Without one the answer is `negative` and the call counts as unexpected.
  static DialogAnswer take(const DialogRecord& record, const QVariant& negative);

  // Records a modal call that needs no answer (a box skipped because the
  // user asked not to be asked again); it never counts as unexpected.
  static void note(const DialogRecord& record);

  static QList<DialogRecord> records();
  static int unexpectedCalls();
  static int pendingAnswers();
  // Empties the queue, the records and the unexpected counter; the mode
  // returns to Scripted when a script file is named in the environment.
  static void reset();
};

} // namespace platform::seams
