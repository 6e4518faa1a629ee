#pragma once
// Moves every transformer of the workspace last edited in a build that
// divided integers (15178 or older) to the first build that divides in
// floating point (15180), remembering each one's build so that undo puts it
// back. Added to the compound of a parameter edit in which the user chose
// floating-point division for every transformer.

#include "dovobject.h"
#include "dovoperation.h"

#include <QMap>

class UpdateAllToFloating : public DovSuperDocOperation
{
public:
  UpdateAllToFloating();
  // For the workspace of an edit that may not be the active one.
  explicit UpdateAllToFloating(DovSuperDoc* superDoc);

  void redo() override;
  void undo() override;

  static constexpr int kLastIntegerDivisionBuild = 15178;
  static constexpr int kFloatingDivisionBuild = 15180;

  // Transformer id -> its build before the last redo.
  QMap<DovObjectID, int> recordedBuilds() const { return m_builds; }

private:
  QMap<DovObjectID, int> m_builds;
};
