#pragma once
// One-question choosers over the feature type nodes or the transformers
// of a document: the candidates are listed by display name, sorted
// case-sensitively (candidates sharing a name collapse into the last one),
// in a form with the given title and label. Null on cancel.

#include <QList>
#include <QString>

class DovRecordNode;
class DovTransformerNode;

DovRecordNode* chooseFeatureType(const QString& title, const QString& label,
                                 const QList<DovRecordNode*>& candidates);
DovTransformerNode* chooseTransformer(const QString& title, const QString& label,
                                      const QList<DovTransformerNode*>& candidates);
