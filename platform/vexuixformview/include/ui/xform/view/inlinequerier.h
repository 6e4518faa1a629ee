#pragma once
// Names the querier and the statistics caller accept for their tables.

#include <QString>

namespace ui::xform::view {

class InlineQuerier
{
public:
  // Characters outside [A-Za-z0-9_.] become "_"; a name starting with a
  // digit (or an empty one) gets an "X" in front.
  static QString makeValidRVariable(const QString& name);
};

} // namespace ui::xform::view
