// The editor interface: its out-of-line destructor anchors its type
// information in the library.

#include "doveditor.h"

DovEditor::~DovEditor() = default;
