#pragma once
// Comparison inputs read from the document model that it does not answer
// itself yet: parameter forms of transformers and feature types built for
// the comparison, and run-time positions of transformers.

#include <QString>
#include <QStringList>
#include "vxw/schematypes.h"
#include <memory>

class DovDoc;
class DovRecordNode;
class DovTransformerNode;

namespace ui::param::model {
class Form;
}

namespace ui::wksp::diff {

// The node's parameters over its definition's GUI lines, with the node's
// stored values; a node without a definition gets a plain text form of its
// stored parameters.
std::shared_ptr<const ui::param::model::Form> transformerDiffForm(const DovTransformerNode& node);

// The feature type's definition-line parameters as a form.
std::shared_ptr<const ui::param::model::Form> recordDiffForm(const DovRecordNode& node);

// Position of the transformer with this key in its document's run order
// (transformers ordered by execution index, then document order); -1 when
// none has the key.
int transformerRunTimeOrder(const DovDoc& document, const QString& persistentKey);

} // namespace ui::wksp::diff

namespace ui::wksp::diff {

// The dynamic schema settings of a writer feature type. The model does not
// keep them on record nodes yet: every feature type answers the empty
// settings until it does.
DynamicSchemaInfo dynamicSchemaInfo(const DovRecordNode& node);

// Description of one geometry of a feature type.
QString geometryDescription(const DovRecordNode& node, const QString& geometryName);

// Whether the feature type's writer can fan features out to feature types
// (false until the model answers it).
bool supportsFeatureTypeFanout(const DovRecordNode& node);

// Whether the reader's format honours attributes listed on the definition
// line (false until the model answers it).
bool readerHonorsDeflineAttributes(const DovRecordNode& node);

} // namespace ui::wksp::diff
