#pragma once
// One port of either direction, as the port operations store it.

#include "ui/xform/def/transformer.h"

#include <variant>

using VxtPortVariant = std::variant<ui::xform::def::InputPort, ui::xform::def::OutputPort>;
