#pragma once
// Whether a file is a custom transformer definition of the transformer
// design program (".vxtj"): the authoring program hands such files to that
// program instead of opening them as workspaces.

#include <QFileInfo>
#include <QString>

inline bool dovIsDesignFile(const QString& path)
{
  return QFileInfo(path).suffix().compare(QLatin1String("vxtj"), Qt::CaseInsensitive) == 0;
}
