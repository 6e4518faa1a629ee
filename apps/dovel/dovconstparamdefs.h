#pragma once

// Two empty parameter definitions of the parameter model: one with null name
// and prompt and type code 0, one with empty name and prompt and type code 1,
// both with default settings. Each including source file builds its own.

#include "ui/param/def/parameter.h"

#include <QString>

namespace dovconst {

static const ui::param::def::Parameter kEmptyParameterDefinition(QString(), QString(), 0,
                                                                 ui::param::def::Settings());
static const ui::param::def::Parameter kBlankParameterDefinition(QString::fromUtf8(""), QString::fromUtf8(""),
                                                                 1, ui::param::def::Settings());

} // namespace dovconst
