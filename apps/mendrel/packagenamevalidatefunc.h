#pragma once
// Checks a package name: two parts separated by one ".", of letters,
// digits, "_" and "-", each with one character that is neither "_" nor
// "-". Every rule is tried, so that the user reads all that is wrong at
// once: false with one message appended for each rule broken.

#include "ui/param/model/stringvalidator.h"

class PackageNameValidateFunc : public ui::param::model::StringValidateFunc
{
public:
  bool validate(const QString& value, QString& message) const override;
};
