#pragma once
// The user-parameter clipboard. Writes "application/x-vex-published-parameter_v3";
// reads it and "application/x-vex-published-parameter_v2". The payload is a
// UTF-8 JSON array of {"name", "guiLine", "default", "value", "text2",
// "definition": <JSON of a one-parameter definition form>}.

#include "ui/param/def/guitype.h"
#include "ui/param/def/parameter.h"

#include <QList>
#include <QString>

class QMimeData;

namespace ui::param::model::userparametermime {

extern const char* const kMimeTypeV3; // "application/x-vex-published-parameter_v3"
extern const char* const kMimeTypeV2; // "application/x-vex-published-parameter_v2"

struct ParameterMimeData
{
  ui::param::def::Parameter definition;
  ui::param::def::guitype::Type guiType;
  QString value;
  QString text2;

  bool operator==(const ParameterMimeData& o) const
  {
    return definition == o.definition && guiType == o.guiType && value == o.value && text2 == o.text2;
  }
};

void toMimeData(const QList<ParameterMimeData>& parameters, QMimeData* mimeData);
// Entries that cannot be read are skipped; a payload that is not a JSON
// array gives an empty list. An entry without "definition" is read from its
// "guiLine".
QList<ParameterMimeData> fromMimeData(const QMimeData* mimeData);
bool mimeDataContainsParameters(const QMimeData* mimeData);

} // namespace ui::param::model::userparametermime
