#pragma once
// The system parameters whose values the engine itself provides: the ones of
// every translation and those the server sets when it runs one. The
// navigator keeps the server's own out of copying, deleting and multiple
// selection.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ui::core {

class BuiltInMacros
{
public:
  static const BuiltInMacros& instance();

  bool isLocalParameter(const QString& name) const { return localMacros.contains(name); }
  bool isServerParameter(const QString& name) const { return serverMacros.contains(name); }
  QString description(const QString& name) const { return descriptions.value(name); }
  QString guiLine(const QString& name) const { return guiLines.value(name); }

  QSet<QString> localMacros;
  QSet<QString> serverMacros;
  QHash<QString, QString> descriptions;
  QStringList folderMacros;
  QHash<QString, QString> guiLines;
  QStringList otherNames;
  QStringList moreNames;

private:
  BuiltInMacros();
};

} // namespace ui::core
