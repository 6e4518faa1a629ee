#pragma once
// File > Export As Custom Transformer: a custom transformer of the
// workspace becomes a ".vxt" file of its own. The workspace is written to
// a temporary ".vxt", a second copy of the program converts it into the
// chosen file and removes the temporary one while this copy waits; the
// catalogue is then reloaded and, for the linked insert modes, the
// workspace's embedded uses become uses of the linked file (one history
// entry). A failing second copy leaves the workspace as it was and says so.

#include <QString>

class DovSubDoc;
class TransformerMgr;

// True when the file was written.
bool exportCustomTransformer(DovSubDoc* sub);

namespace customtransformerexport {
// The wait for the second copy: this many slices of this many milliseconds
// (30 of 500 by default; tests shorten it).
extern int waitSlices;
extern int sliceMs;
// The title, or the title with "_2", "_3" ... while the catalogue has it.
QString proposedName(const QString& title, const TransformerMgr* catalogue);
// "<location>/<name>.vxt"; the user's transformer folder for no location.
QString exportedFilePath(const QString& location, const QString& name);
} // namespace customtransformerexport
