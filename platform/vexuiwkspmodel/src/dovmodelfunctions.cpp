#include "dovmodelfunctions.h"

#include <QStringList>

bool removeAttributeFromExposedList(const QString& attribute, QString& list)
{
  const QStringList names = list.split(QLatin1Char(','));
  QStringList kept;
  bool removed = false;
  for (const QString& name : names) {
    if (name.trimmed() == attribute)
      removed = true;
    else
      kept << name;
  }
  if (removed)
    list = kept.join(QLatin1Char(','));
  return removed;
}
