/*
 * Defines the defaulted destructor of the callback class out of line.
 */
#include "qvexext/qvexguibuildercallback.h"

QVEXGuiBuilderCallback::~QVEXGuiBuilderCallback() = default;
