#include "sortattributesoperation.h"

#include "dovfeaturetype.h"
#include "vexuicore/text.h"

#include <algorithm>

SortAttributesOperation::SortAttributesOperation(DovDoc* doc, DovObjectID featureTypeId)
    : DovObjectOperation<DovFeatureType>(doc, featureTypeId)
{}

SortAttributesOperation::~SortAttributesOperation() = default;

void SortAttributesOperation::doItOnObject(DovFeatureType* featureType)
{
  m_savedAttributes.clear();
  const QList<DovAttribute*> attributes = featureType->attributes();
  for (const DovAttribute* a : attributes) {
    const vxw::AttributeDef d = a->attributeDef();
    // The list goes back to the model whole: each attribute keeps its
    // port, and the values stay (see below).
    m_savedAttributes << dov::Attribute{d.name,       d.type,       d.formatName,
                                        d.formatType, a->exposed(), a->isFormatAttribute()};
  }
  QList<dov::Attribute> sorted = m_savedAttributes;
  int start = -1;
  for (int i = 0; i < attributes.size(); ++i)
    if (attributes.at(i)->canMoveDown()) {
      start = i;
      break;
    }
  if (start >= 0) {
    int end = int(attributes.size());
    for (int i = start + 1; i < attributes.size(); ++i)
      if (!attributes.at(i)->canMoveUp())
        end = i;
    std::sort(sorted.begin() + start, sorted.begin() + end,
              [](const dov::Attribute& a, const dov::Attribute& b) {
                return ui::core::naturalStringCompare(a.name, b.name);
              });
  }
  // Values are kept: the model would otherwise clear every value it sees
  // again.
  featureType->updateAttributes(sorted, true, true);
}

void SortAttributesOperation::undoItOnObject(DovFeatureType* featureType)
{
  featureType->updateAttributes(m_savedAttributes, true, true);
}
