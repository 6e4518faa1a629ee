#include "updateschemaattributes.h"

#include "dovvexschema.h"

#include "featuretypeeditrecords.h"

#include <QSet>

void updateSchemaAttributes(DovVEXSchema* schema, const QList<QString>& nameTypePairs,
                            FeatureTypeUserAttrInfo* edit, QHash<QString, int>* positions)
{
  QSet<QString> wanted;
  QHash<QString, QString> wantedType;
  QHash<QString, QString> wantedValue;
  const auto valueOf = [edit](const QString& name) {
    const QStringList* definition = edit->definitions.value(name);
    return definition ? definition->value(1) : QString();
  };
  for (qsizetype k = 0; 2 * k + 1 < nameTypePairs.size(); ++k) {
    const QString& name = nameTypePairs.at(2 * k);
    wanted.insert(name);
    wantedType.insert(name, nameTypePairs.at(2 * k + 1));
    wantedValue.insert(name, valueOf(name));
    if (positions)
      positions->insert(name, int(k));
  }
  QSet<QString> existing;
  const QList<QString> all = schema->attributeNames(true, true);
  const QList<QString> user = schema->attributeNames(true, false);
  const QSet<QString> userNames(user.cbegin(), user.cend());
  for (const QString& name : all) {
    if (userNames.contains(name)) {
      if (wanted.contains(name)) {
        const QString type = schema->attributeType(name);
        const QString value = schema->attributeValue(name);
        if (type != wantedType.value(name) || value != wantedValue.value(name)) {
          auto* change = new FeatureTypeAttrToChangeInfo;
          change->name = name;
          change->oldType = type;
          change->newType = wantedType.value(name);
          change->oldValue = value;
          change->newValue = wantedValue.value(name);
          edit->changes << change;
        }
      } else {
        edit->removals << name;
      }
    }
    existing.insert(name);
  }
  for (qsizetype k = 0; 2 * k + 1 < nameTypePairs.size(); ++k) {
    const QString& name = nameTypePairs.at(2 * k);
    if (!existing.contains(name))
      edit->adds << new FeatureTypeAttrToAddInfo(name, nameTypePairs.at(2 * k + 1), valueOf(name), false);
  }
}
