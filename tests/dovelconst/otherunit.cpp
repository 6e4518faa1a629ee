// A second translation unit that includes the shared constants, so the test
// can tell per-file copies from program-wide constants.

#include "dovconstcommon.h"
#include "dovconstcomparison.h"

const QString* dovelConstOtherUnitDataVirtualization() { return &dovconst::kDataVirtualizationFormatName; }

const QString* dovelConstOtherUnitDiffChangeAdd() { return &dovconst::kDiffChangeAdd; }

const QString* dovelConstOtherUnitEngineProgramName() { return &dovconst::kEngineProgramName; }
