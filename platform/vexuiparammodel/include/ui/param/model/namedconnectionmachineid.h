#pragma once
// The machine identifier the named-connection store ties its stored secrets
// to; the authoring program hands it over once at start-up.

#include "tmk/ustring.h"

void setNamedConnectionMachineID(const tmk::ex::UString<>& machineId);
tmk::ex::UString<> namedConnectionMachineID();
