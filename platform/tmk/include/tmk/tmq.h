#pragma once
// Process helpers of the toolkit.

#include "tmk/exceptions.h"

#include <QStringList>

namespace tmq {
// The messages of the error, then "  at <function> (<file>:<line>)" per frame.
QStringList buildMessageSet(const tmk::ex::Throwable& error);
} // namespace tmq

// No effect on this platform (text is always Unicode).
void TMQ_setSystemCodePage();
// The soft limit of open files, 0 when unlimited.
unsigned long TMQ_getMaxFileHandles();
