#pragma once
// The port clipboard: ports of one kind travel as "application/x-vex-ports"
// (compact JSON) and, for text editors, as the same document in plain text.
// Pasting reads the port format only.

#include "ui/xform/def/transformer.h"

#include <QList>

#include <variant>

class QMimeData;

using VxtClipboardPorts = std::variant<QList<ui::xform::def::InputPort>, QList<ui::xform::def::OutputPort>>;

inline constexpr const char* kPortsMimeType = "application/x-vex-ports";

// True when the data offers the port format.
bool mimeDataHasPorts(const QMimeData* mime);
// The ports found; what the reader could not take is left out, the rest kept.
VxtClipboardPorts portsFromMimeData(const QMimeData* mime);
void portsToMimeData(const VxtClipboardPorts& ports, QMimeData* mime);
