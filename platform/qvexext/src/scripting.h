#pragma once
// Helpers shared by the scripted modal calls of this library.

#include "seams/dialogscript.h"

#include <QWidget>

namespace qvexext::detail {

inline QString parentName(const QWidget* parent) { return parent ? parent->objectName() : QString(); }

inline platform::seams::DialogRecord makeRecord(const QString& kind, const QWidget* parent,
                                                const QString& title, const QStringList& texts)
{
  platform::seams::DialogRecord record;
  record.kind = kind;
  record.parentObjectName = parentName(parent);
  record.title = title;
  record.texts = texts;
  return record;
}

} // namespace qvexext::detail
