#pragma once
// Lets the user choose one object of a list by its label: bookmarks by
// name, other objects by display name. Equal labels keep the later object;
// labels are listed in character-code order. Extra parameters come as
// ("DEFAULT_MACRO", "GUI") line pairs; their values go to `values`. Null
// when cancelled or when the choice names no object.

#include "runparameterdialog.h"

#include "dovobjprops.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class DovBookmarkNode;

template <typename T>
QString objectChoiceLabel(const T* object)
{
  if (object->objectType() == DovObjProps::Bookmark)
    return object->name();
  return object->displayName();
}

template <typename T>
T* promptForObjectChoice(const QString& title, const QString& prompt, const QList<T*>& objects,
                         const QStringList& extraLines, QHash<QString, QString>& values)
{
  // QMap orders its keys by character code, case-sensitively.
  QMap<QString, T*> byLabel;
  for (T* object : objects)
    if (object)
      byLabel.insert(objectChoiceLabel(object), object);
  QString chosen;
  if (!promptForChoice(title, prompt, byLabel.keys(), chosen, QString(), extraLines, &values))
    return nullptr;
  return byLabel.value(chosen, nullptr);
}
