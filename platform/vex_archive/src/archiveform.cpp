/*
 * Reduces the shared relative path check to its reason text, empty when accepted.
 */
#include "archiveform.h"

#include "vexsafepath.h"

namespace vexarchive {

QString unsafePathReason(const QString& path) { return VEXSafePath::checkRelativePath(path).reason(); }

} // namespace vexarchive
