#pragma once
// The start of the data-inspection launcher, callable from tests.

namespace vexlookrin {

// Gives "QT_PLUGIN_PATH" the install folder's "qtplugins" when it is not
// set at all (an empty value is left alone).
void defaultPluginPath();

int run(int argc, char** argv);

} // namespace vexlookrin
