/*
 * Passes the process arguments to vexhelp::run and returns its result.
 */
#include "helpmain.h"

int main(int argc, char** argv) { return vexhelp::run(argc, argv); }
