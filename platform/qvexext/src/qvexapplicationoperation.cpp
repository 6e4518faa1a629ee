#include "qvexext/qvexapplicationoperation.h"

QVEXApplicationOperation::~QVEXApplicationOperation() = default;
