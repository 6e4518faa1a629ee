#pragma once
// The archive form shared by the reader and the writer.

#include <QString>

namespace vexarchive {

constexpr int kFormVersion = 1;

// "" when `path` is a safe relative entry path, else why it is not.
QString unsafePathReason(const QString& path);

} // namespace vexarchive
