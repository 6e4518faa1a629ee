#pragma once

#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>

namespace vex::v1_1 {
class ISession;
}

// Install mode: tries the file named on the command line as a custom
// transformer, a custom format, a transformer list and finally a package,
// reports the outcome over the install progress dialog and quits the event
// loop. Started by one posted event of installEventType().
//
// Each attempt answers whether the file was of its kind ("taken") and leaves
// what came of it in outcome(), from which install mode's exit code follows.
class CommandLineInstaller : public QObject
{
  Q_OBJECT
public:
  enum class Outcome
  {
    NotTried,         // no attempt took the file (yet)
    Installed,        // copied into the user's folder
    AlreadyInstalled, // nothing to do
    Declined,         // the user cancelled a question
    Rejected,         // the kind is refused (".vxtlist", a built-in name)
    Failed            // something could not be read, written or installed
  };
  Q_ENUM(Outcome)

  CommandLineInstaller(vex::v1_1::ISession* session, const QString& fileName, bool query);
  ~CommandLineInstaller() override;

  // The event type of the one install event, registered once per process.
  static QEvent::Type installEventType();

  // Runs the attempts in order until one takes the file.
  virtual void process();

  bool installCustomTransformer();
  bool installCustomFormat();
  bool rejectTransformerList();
  void installAsPackage();

  Outcome outcome() const { return m_outcome; }
  // 0 when installed, already installed or declined; 1 when rejected or
  // failed (and when nothing was tried).
  int exitCode() const;
  static int exitCodeFor(Outcome outcome);

  // Copies a text file, replacing in every line each pairs[i] by pairs[i+1]
  // (i = 0, 2, ...; in list order, case-sensitively). The bytes between the
  // replacements are kept as they are: line ends, a missing final line end
  // and text that is not UTF-8 come through unchanged. The destination is
  // written atomically; false when the source cannot be read or the
  // destination cannot be written, and then no destination file is left.
  // With CaseInsensitive, ASCII letters of the old texts match either case.
  static bool copyReplacingText(const QString& source, const QString& destination, const QStringList& pairs,
                                Qt::CaseSensitivity cs = Qt::CaseSensitive);

  // Why a file cannot be installed as it is: damaged (empty, cut off, not
  // XML, another root), or a transformer name that cannot be a file name.
  // The text names the file; empty when the file is sound.
  static QString customTransformerFileProblem(const QString& path);
  static QString customFormatFileProblem(const QString& path);
  // Why bytes are not a workspace text ("VXW0001", then well-formed XML
  // whose root element is WORKSPACE); empty when they are.
  static QString workspaceTextProblem(const QByteArray& bytes);

protected:
  bool event(QEvent* event) override;

private:
  void showError(const QString& message, const QString& detail = QString()) const;
  void showInformation(const QString& message) const;

  vex::v1_1::ISession* m_session = nullptr;
  QString m_fileName;
  bool m_query = true;
  Outcome m_outcome = Outcome::NotTried;
};

// A path like `path` that names no existing file: the tidied path itself,
// else folder/base_2.suffix, folder/base_3.suffix, ... (base up to the first
// dot, suffix after the last one).
QString uniqueFileName(const QString& path);
