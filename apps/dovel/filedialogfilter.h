#pragma once
// Turns a "description|patterns|description|patterns|" text into a file
// dialog filter: descriptions lose "_" and their parenthesised groups and are
// localized, pattern lists are split at ";" and listed in lower case and,
// unless the list is just "*", once more in upper case; entries join with
// ";;". A text with fewer than two parts gives an empty filter.

#include <QString>

QString dialogFilterFromDescription(const QString& text);
