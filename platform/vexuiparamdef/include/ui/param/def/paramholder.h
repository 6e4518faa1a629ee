#pragma once
// A parameter definition held by pointer (group members, lists) that copies
// like a value: a copy owns a copy of the definition.

#include <memory>

namespace ui::param::def {

struct Parameter;

struct ParamHolder
{
  ParamHolder();
  ParamHolder(const Parameter& parameter); // NOLINT: implicit, a holder is a parameter
  ParamHolder(const ParamHolder& other);
  ParamHolder& operator=(const ParamHolder& other);
  ~ParamHolder();

  const Parameter& parameter() const { return *parameter_; }
  Parameter& parameter() { return *parameter_; }

  bool operator==(const ParamHolder& other) const;
  bool operator!=(const ParamHolder& other) const { return !(*this == other); }

private:
  std::shared_ptr<Parameter> parameter_;
};

} // namespace ui::param::def
