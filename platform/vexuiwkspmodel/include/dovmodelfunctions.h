#pragma once
// Free functions of the model that callers use next to model calls.

#include <QString>

// Removes one name from a comma-separated list of exposed attributes (the
// names compared exactly, blanks around them ignored; the other names keep
// their order); answers whether it was there.
bool removeAttributeFromExposedList(const QString& attribute, QString& list);
