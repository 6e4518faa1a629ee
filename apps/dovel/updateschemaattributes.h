#pragma once
// Compares a wanted list of user attributes with a feature type and records
// the smallest set of changes: removals, type or value changes, additions.

#include <QHash>
#include <QList>
#include <QString>

class DovVEXSchema;
class FeatureTypeUserAttrInfo;

// `nameTypePairs` alternates name and type (a trailing name is ignored).
// Appends to the edit's removals, changes and adds; with `positions`, also
// records each listed name's pair index (the last one for a name listed
// twice). Format attributes are never removed or changed, and block an add
// of their name. Nothing in the model changes.
void updateSchemaAttributes(DovVEXSchema* schema, const QList<QString>& nameTypePairs,
                            FeatureTypeUserAttrInfo* edit, QHash<QString, int>* positions);
