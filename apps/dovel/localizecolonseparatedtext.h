#pragma once
// Texts of the form "label: value" shown from the model: the value part is
// translated, the label never.

#include <QString>

// Splits at the first ": "; a text without one comes back unchanged. The
// value (all the rest, trimmed) is translated; when it has no translation
// the text comes back as it was.
QString localizeColonSeparatedText(const QString& text);
