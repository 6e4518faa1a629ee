/*
 * Defines the destructor of the IParameter interface outside its header.
 */
#include "qvexserverresource.h"

namespace QVEXServerResource {

IParameter::~IParameter() = default;

} // namespace QVEXServerResource
