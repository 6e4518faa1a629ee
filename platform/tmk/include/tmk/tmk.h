#pragma once
// Every public header of the string toolkit.

#include "tmk/datetime.h"
#include "tmk/dll.h"
#include "tmk/encoding.h"
#include "tmk/exceptions.h"
#include "tmk/tmq.h"
#include "tmk/uregex.h"
#include "tmk/ustring.h"
