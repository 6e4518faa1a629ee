#pragma once
// Members whose behaviour belongs to later work log "stand-in stub: <member>".

#include "qvexlog/qvexlogmanager.h"

inline void dovStub(const char* member) { qvexLogStandInStub(QString::fromLatin1(member)); }
