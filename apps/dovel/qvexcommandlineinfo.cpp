#include "qvexcommandlineinfo.h"

#include <QCoreApplication>
#include <QDir>

void QVEXCommandLineInfo::parse()
{
  if (!m_parsePending)
    return;
  parse(QCoreApplication::arguments());
}

void QVEXCommandLineInfo::parse(const QStringList& arguments)
{
  if (!m_parsePending)
    return;
  m_parsePending = false;

  QString pendingKey;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& arg = arguments.at(i);
    if (!arg.isEmpty() && arg.at(0) == QLatin1Char('-')) {
      // One or two leading dashes; anything after them is the key, so
      // "---x" is the key "-X" and a lone "-" or "--" the empty key.
      const int dashes = arg.startsWith(QLatin1String("--")) ? 2 : 1;
      const QString key = arg.mid(dashes).toUpper();
      m_keys.insert(key);
      pendingKey = key;
    } else if (!pendingKey.isEmpty()) {
      m_values.insert(pendingKey, arg);
      pendingKey.clear();
    } else if (m_fileName.isEmpty()) {
      m_fileName = QDir::toNativeSeparators(arg);
    }
  }
}
