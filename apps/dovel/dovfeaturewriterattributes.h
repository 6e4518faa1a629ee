#pragma once
// Collects the user attributes that FeatureWriter transformers downstream of
// a node define, for the attribute lists of a transformer's form.

#include "dovtraversal.h"

#include <QSet>
#include <QString>

class DovFeatureWriterAttributes : public DovNetworkVisitor
{
public:
  DovFeatureWriterAttributes();
  bool visit(DovNetworkNode* node) override;

  QSet<QString> attributeNames;
};
