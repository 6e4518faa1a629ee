#pragma once
// Resource folders for formats and transformers: the user's own, the
// install folder's, then extra read-only ones from VEX_STANDIN_EXTRA_RESOURCES.

#include "vexdirectory.h"

#include <QList>
#include <optional>

// Resource kinds.
enum VEXResourceKind
{
  kVEXFormatResources = 0,
  kVEXTransformerResources = 1
};

// <user>/formats or <user>/transformers, created; nothing for another kind.
std::optional<VEXDirectory> VEX_userResourceDirectory(int kind);

// The user folder, then <install>/formats or <install>/transformers, then
// the matching sub-folder of every ":"-separated extra folder.
QList<VEXDirectory> VEX_resourceDirectories(int kind);
