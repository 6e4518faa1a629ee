#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The parsed command line of vexdovel: one file argument, the option keys that
// were given (upper case, without their dashes) and the last value of each.
// Parsed once; nothing changes afterwards.
class QVEXCommandLineInfo
{
public:
  QVEXCommandLineInfo() = default;
  virtual ~QVEXCommandLineInfo() = default;

  // Reads QCoreApplication::arguments() the first time; later calls do nothing.
  void parse();
  // The same grammar over a given list whose first entry is the program.
  void parse(const QStringList& arguments);

  bool hasOption(const QString& key) const { return m_keys.contains(key); }
  QString value(const QString& key) const { return m_values.value(key); }
  QString fileName() const { return m_fileName; }
  // True when at least one option key was given.
  bool hasAnyOption() const { return !m_keys.isEmpty(); }

private:
  bool m_parsePending = true;
  QString m_fileName;
  QSet<QString> m_keys;
  QHash<QString, QString> m_values;
};
