/*
 * Runs the install attempts for one file when the posted event arrives, and supplies checks and
 * file helpers for them. process() asks the attempts in turn; the one that takes the file leaves
 * its result in m_outcome, and exitCodeFor turns that into an exit code. A custom format first has
 * to pass customFormatFileProblem; when it gets a new name, copyReplacingText writes it to a path
 * that uniqueFileName found free.
 */
#include "commandlineinstaller.h"

#include "dovapp.h"

#include "dovplatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace {

// The event type is registered during static initialisation, once per process.
const QEvent::Type s_installEventType = QEvent::Type(QEvent::registerEventType(-1));

// Bytes outside A to Z pass unchanged, so UTF-8 sequences stay whole and the locale has no say.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Byte position of `needle` in `haystack` from `from`, ASCII letters
// compared without case when asked.
qsizetype findBytes(const QByteArray& haystack, const QByteArray& needle, qsizetype from,
                    Qt::CaseSensitivity cs)
{
  if (cs == Qt::CaseSensitive)
    return haystack.indexOf(needle, from);
  for (qsizetype i = from; i + needle.size() <= haystack.size(); ++i) {
    qsizetype j = 0;
    while (j < needle.size() && asciiLower(haystack.at(i + j)) == asciiLower(needle.at(j)))
      ++j;
    if (j == needle.size())
      return i;
  }
  return -1;
}

// Replaces every occurrence, left to right, never rescanning inserted text.
void replaceBytes(QByteArray& line, const QByteArray& from, const QByteArray& to, Qt::CaseSensitivity cs)
{
  // An empty text matches at every position, so the loop below would never end.
  if (from.isEmpty())
    return;
  qsizetype pos = findBytes(line, from, 0, cs);
  while (pos >= 0) {
    line.replace(pos, from.size(), to);
    // Goes on behind the inserted text: replacing "a" by "aa" in "aba" gives "aabaa" and stops,
    // although the new text holds "a" again.
    pos = findBytes(line, from, pos + to.size(), cs);
  }
}

} // namespace

CommandLineInstaller::CommandLineInstaller(vex::v1_1::ISession* session, const QString& fileName, bool query)
    : m_session(session), m_fileName(fileName), m_query(query)
{}

CommandLineInstaller::~CommandLineInstaller() = default;

QEvent::Type CommandLineInstaller::installEventType() { return s_installEventType; }

bool CommandLineInstaller::event(QEvent* event)
{
  if (event->type() == installEventType()) {
    process();
    return true;
  }
  return QObject::event(event);
}

void CommandLineInstaller::process()
{
  m_outcome = Outcome::NotTried;
  // The order matters: installAsPackage checks no suffix and takes whatever is left, so it must
  // come last.
  if (!installCustomTransformer() && !installCustomFormat() && !rejectTransformerList())
    installAsPackage();
  // Has an effect only while the event loop runs, as it does when the work starts from a posted
  // event.
  QCoreApplication::quit();
}

int CommandLineInstaller::exitCodeFor(Outcome outcome)
{
  // No default label, so a compiler can warn about an outcome added later without a case.
  switch (outcome) {
  case Outcome::Installed:
  case Outcome::AlreadyInstalled:
  case Outcome::Declined:
    return 0;
  case Outcome::NotTried:
  case Outcome::Rejected:
  case Outcome::Failed:
    break;
  }
  return 1;
}

int CommandLineInstaller::exitCode() const { return exitCodeFor(m_outcome); }

void CommandLineInstaller::showError(const QString& message, const QString& detail) const
{
  QVEXMessageBox::showError(DovApp::dialogParent(), message, detail, DovApp::applicationDisplayName(),
                            QString(), QString());
}

void CommandLineInstaller::showInformation(const QString& message) const
{
  QVEXMessageBox::showInformation(DovApp::dialogParent(), message, QString(),
                                  DovApp::applicationDisplayName());
}

bool CommandLineInstaller::rejectTransformerList()
{
  if (m_fileName.isEmpty() || QFileInfo(m_fileName).suffix() != QLatin1String("vxtlist"))
    return false;
  QVEXMessageBox::showError(DovApp::dialogParent(), QObject::tr("VXT list is no longer supported."),
                            QString(), QString(), QString(), QString());
  m_outcome = Outcome::Rejected;
  return true;
}

void CommandLineInstaller::installAsPackage()
{
  // Install-mode start-up left the exchange cache off; the package may name
  // items of the exchange.
  vex::brelk_rest_api::Cache::enable();
  m_outcome = DovApp::installPackage(m_fileName) ? Outcome::Installed : Outcome::Failed;
}

bool CommandLineInstaller::copyReplacingText(const QString& source, const QString& destination,
                                             const QStringList& pairs, Qt::CaseSensitivity cs)
{
  QFile in(source);
  if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
    return false;
  const QByteArray data = in.readAll();
  if (in.error() != QFileDevice::NoError)
    return false;
  // The source is read whole and closed before the destination is opened, so both may be the same
  // file.
  in.close();

  QList<QPair<QByteArray, QByteArray>> replacements;
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
    replacements.append({pairs.at(i).toUtf8(), pairs.at(i + 1).toUtf8()});

  // Line by line, so no replacement reaches over a line end; the line ends
  // themselves ("\n", "\r\n" or "\r") are written back as they were.
  QByteArray out;
  out.reserve(data.size());
  qsizetype start = 0;
  while (start < data.size()) {
    qsizetype end = start;
    while (end < data.size() && data.at(end) != '\n' && data.at(end) != '\r')
      ++end;
    QByteArray line = data.mid(start, end - start);
    // Each pair works on the result of the one before: with a to b and then b to c, an "a" ends as
    // "c".
    for (const auto& [from, to] : std::as_const(replacements))
      replaceBytes(line, from, to, cs);
    out += line;
    // For "\r\n" next moves two bytes on, for a lone "\n" or "\r" one, and at the end of the data
    // none. In "\n\r" the two count as separate line ends, the second closing an empty line.
    qsizetype next = end;
    if (next < data.size() && data.at(next) == '\r')
      ++next;
    if (next < data.size() && data.at(next) == '\n' && (next == end || data.at(end) == '\r'))
      ++next;
    out += data.mid(end, next - end);
    start = next;
  }

  // Written to a temporary file that takes the destination's name only in commit(), so a short
  // write leaves an older file there untouched.
  QSaveFile file(destination);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  if (file.write(out) != out.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

// Answers a clause, not a sentence: customFormatFileProblem puts it behind the file's name.
QString CommandLineInstaller::workspaceTextProblem(const QByteArray& bytes)
{
  if (bytes.trimmed().isEmpty())
    return tr("it holds no workspace");
  const qsizetype end = bytes.indexOf('\n');
  QByteArray first = bytes.left(end < 0 ? bytes.size() : end);
  if (first.endsWith('\r'))
    first.chop(1);
  if (first != "VXW0001")
    return tr("it does not start with the line \"VXW0001\"");
  // Without a line break nothing is left for the reader, which then reports a premature end.
  QXmlStreamReader reader(bytes.mid(end < 0 ? bytes.size() : end + 1));
  bool rootSeen = false;
  // Reads on past the root to the end, since a file that was cut off shows only there.
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && !rootSeen) {
      rootSeen = true;
      if (reader.name() != QLatin1String("WORKSPACE"))
        return tr("its root element is %1, not WORKSPACE").arg(reader.name().toString());
    }
  }
  if (reader.hasError())
    return tr("it is not well-formed XML (line %1: %2)")
        .arg(reader.lineNumber() + 1)
        .arg(reader.errorString());
  if (!rootSeen)
    return tr("it holds no workspace element");
  return QString();
}

QString CommandLineInstaller::customFormatFileProblem(const QString& path)
{
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    return tr("'%1' cannot be read.").arg(QDir::toNativeSeparators(path));
  const QString problem = workspaceTextProblem(file.readAll());
  if (problem.isEmpty())
    return QString();
  // Both texts go into one arg() call, so a "%2" inside the path is not taken for a placeholder.
  return tr("'%1' is not a custom format definition: %2.").arg(QDir::toNativeSeparators(path), problem);
}

// For "/f/a.b.vds" the base is "a" and the suffix "vds", so if that path is taken the next tries,
// before tidying, are "/f/a_2.vds" and "/f/a_3.vds"; the middle part is dropped.
QString uniqueFileName(const QString& path)
{
  const QFileInfo info(path);
  const QString folder = info.absolutePath();
  const QString base = info.baseName();
  const QString suffix = info.suffix();
  // A folder of that name blocks the name as much as a file does.
  const auto taken = [](const QString& candidate) {
    return ui::core::fileExists(candidate) || QFileInfo::exists(candidate);
  };
  QString candidate = ui::core::prettyUpFileName(path);
  for (int n = 2; taken(candidate); ++n) {
    QString name = base + QLatin1Char('_') + QString::number(n);
    if (!suffix.isEmpty())
      name += QLatin1Char('.') + suffix;
    candidate = ui::core::prettyUpFileName(folder + QLatin1Char('/') + name);
  }
  return candidate;
}
