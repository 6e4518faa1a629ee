#pragma once
// The JSON form of a definition form:
//   {"title": ..., "parameters": [{"name", "prompt", "type", "guiLine",
//    "default", "members": [...], ...}]}

#include "ui/param/def/form.h"

#include <QByteArray>
#include <QStringList>

namespace ui::param::def::json {

QByteArray toJsonByteArray(const Form& form, int indent = 2);
// Never throws; what could not be read is listed in errors.
Form fromJsonByteArray(const QByteArray& bytes, QStringList& errors);

} // namespace ui::param::def::json
