/*
 * Asks geometries to delete their source when destroyed, descending into collections and
 * multi-part geometries.
 */
#include "deletesourcevisitor.h"

int DeleteSourceVisitor::visitCollection(vex::v1_1::IGeometryCollection& collection)
{
  if (collection.testFlag(0))
    return 0;
  VEXGeometryVisitorAction<vex::v1_1::IGeometry> action(*this);
  bool walked = true;
  for (uint32_t i = 0; i < collection.count(); ++i) {
    if (vex::v1_1::IGeometry* member = collection.member(i))
      walked = action(*member) && walked;
  }
  return walked ? 1 : 0;
}

int DeleteSourceVisitor::visitMultiPart(vex::v1_1::IGeometryParts& parts)
{
  int result = 0;
  for (uint32_t i = 0; i < parts.partCount(); ++i) {
    // The parts' own side files, whatever kind each part is.
    if (auto* sourced = dynamic_cast<vex::v1_1::ISourcedGeometry*>(parts.part(i))) {
      const int answer = sourced->deleteSourceOnDestroy(true);
      // The last non-zero answer wins; without sourced parts the result is 0.
      if (answer != 0)
        result = answer;
    }
  }
  return result;
}
