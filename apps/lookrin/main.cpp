#include "lookrinmain.h"

int main(int argc, char** argv) { return vexlookrin::run(argc, argv); }
