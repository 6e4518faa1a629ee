#pragma once
// The warning shown when a feature type or attribute name does not fit the
// workspace's names encoding. Scripted kind "encoding" (true to go on).

#include <QString>

class QWidget;

namespace tmk::ex {
class Encoding;
}

namespace ui::prompter {

// True when the user chose to go on. `isFeatureType` tells whether `name`
// is a feature type (else an attribute).
bool ignoreEncodingMismatchWarning(const tmk::ex::Encoding& encoding, const QString& name, bool isFeatureType,
                                   QWidget* parent);

} // namespace ui::prompter
