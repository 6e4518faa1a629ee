#pragma once
// The generation of a mapping file: the user names a source dataset, its
// format, the destination format and the mapping file to make. The
// generation parameter file goes into the temporary folder.

#include <QWidget>

namespace vex::v1_1 {
class IString;
}

// 1 accepted (parameterFile and sourceFolder filled), 0 cancelled. Scripted
// as the translation prompt is (kind "dialog"): a map of its fields, or a
// callback that fills and accepts it.
int showGenerateDialog(int flags, vex::v1_1::IString& parameterFile, vex::v1_1::IString& second,
                       vex::v1_1::IString& sourceFolder, WId parent);
