#pragma once
// Closing the workspace as the program ends.

class DovSuperDoc;

// Closes `doc` as close(true) does, except that documents of many objects
// are left as they are, reachable until the process ends, instead of being
// destroyed object by object (the views still hear of each removal first).
// Only for the program's end, once everything the user made is written.
void dovCloseAtProgramEnd(DovSuperDoc& doc);
