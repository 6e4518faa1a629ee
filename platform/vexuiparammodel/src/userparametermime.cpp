/*
 * Carries parameters through drag and drop or the clipboard as a JSON array. Each entry holds the
 * full definition and also a GUI line, from which the reader can rebuild the parameter when the
 * definition is unusable.
 */
#include "ui/param/model/userparametermime.h"

#include "ui/param/def/form.h"
#include "ui/param/def/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace ui::param::model::userparametermime {

const char* const kMimeTypeV3 = "application/x-vex-published-parameter_v3";
const char* const kMimeTypeV2 = "application/x-vex-published-parameter_v2";

// Writes the V3 format only. Each definition is wrapped in a form of its own, because the JSON
// writer takes whole forms.
void toMimeData(const QList<ParameterMimeData>& parameters, QMimeData* mimeData)
{
  if (!mimeData)
    return;
  QJsonArray array;
  for (const ParameterMimeData& entry : parameters) {
    ui::param::def::Form form;
    form.parameters << ui::param::def::ParamHolder(entry.definition);
    QStringList errors;
    const QJsonDocument definition = QJsonDocument::fromJson(ui::param::def::json::toJsonByteArray(form, 0));
    QJsonObject o{{"name", entry.definition.name},
                  {"guiLine", entry.guiType.getAsString()},
                  {"value", entry.value},
                  {"text2", entry.text2},
                  {"definition", definition.object()}};
    if (entry.definition.defaultValue)
      o.insert("default", entry.definition.defaultValue->toString());
    array.append(o);
  }
  mimeData->setData(QString::fromLatin1(kMimeTypeV3), QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Prefers V3 and falls back to V2 when that is empty. Unusable entries are skipped one by one, so
// the result may be shorter than the array or empty.
QList<ParameterMimeData> fromMimeData(const QMimeData* mimeData)
{
  QList<ParameterMimeData> result;
  if (!mimeData)
    return result;
  QByteArray payload = mimeData->data(QString::fromLatin1(kMimeTypeV3));
  if (payload.isEmpty())
    payload = mimeData->data(QString::fromLatin1(kMimeTypeV2));
  const QJsonDocument doc = QJsonDocument::fromJson(payload);
  if (!doc.isArray())
    return result;
  for (const QJsonValue& value : doc.array()) {
    if (!value.isObject())
      continue;
    const QJsonObject o = value.toObject();
    ParameterMimeData entry;
    entry.guiType = ui::param::def::guitype::Type::fromGuiLine(o.value("guiLine").toString());
    bool haveDefinition = false;
    if (o.value("definition").isObject()) {
      QStringList errors;
      const ui::param::def::Form form = ui::param::def::json::fromJsonByteArray(
          QJsonDocument(o.value("definition").toObject()).toJson(), errors);
      // The definition counts only if it parsed without errors and holds exactly one parameter.
      if (errors.isEmpty() && form.parameters.size() == 1) {
        entry.definition = form.parameters.first().parameter();
        haveDefinition = true;
      }
    }
    if (!haveDefinition) {
      if (!entry.guiType.isValid())
        continue; // nothing to build the parameter from
      entry.definition = ui::param::def::Parameter::fromGuiType(entry.guiType);
      // The GUI line is the fallback here, so the default comes from its own field.
      if (o.contains("default"))
        entry.definition.defaultValue = QVariant(o.value("default").toString());
    }
    // The entry's name overrides the definition's; an entry still nameless after this is dropped.
    if (o.contains("name") && !o.value("name").toString().isEmpty())
      entry.definition.name = o.value("name").toString();
    if (entry.definition.name.isEmpty())
      continue;
    entry.value = o.value("value").toString();
    entry.text2 = o.value("text2").toString();
    result << entry;
  }
  return result;
}

// Checks the formats, not the content, so fromMimeData() may still return nothing.
bool mimeDataContainsParameters(const QMimeData* mimeData)
{
  return mimeData && (mimeData->hasFormat(QString::fromLatin1(kMimeTypeV3)) ||
                      mimeData->hasFormat(QString::fromLatin1(kMimeTypeV2)));
}

} // namespace ui::param::model::userparametermime
