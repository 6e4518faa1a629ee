/*
 * Program entry point; vextrellan::run() supplies the exit status.
 */
#include "trellanmain.h"

int main(int argc, char** argv) { return vextrellan::run(argc, argv); }
