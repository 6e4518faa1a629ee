#pragma once
// Checks the plain name of a transformer: a valid name, and without "."
// (the package name comes before it).

#include "ui/param/model/stringvalidator.h"

class VxtTransformerNameValidateFunc : public ui::param::model::StringValidateFunc
{
public:
  bool validate(const QString& value, QString& message) const override;
};
