#pragma once
// The transformer context the editors and forms of this library work with:
// the definition's answers of TransformerModelContext, an optional name that
// stands in for the definition's own (the editor's context of a definition
// saved before an upgrade), and the reference test of parameter values.
// Base of the authoring program's transformer context.

#include "ui/xform/view/transformermodelcontext.h"

#include <QString>

namespace ui::xform::view {

class UIContext : public TransformerModelContext
{
public:
  explicit UIContext(const TransformerCfg* definition = nullptr);
  ~UIContext() override;

  // The name transformerName answers in place of the definition's ("" = the
  // definition's).
  void setName(const QString& name) { m_name = name; }
  QString name() const { return m_name; }
  QString transformerName() const override;

  // True when the value of the definition's parameter is exactly one user
  // parameter reference "$(NAME)"; NAME is written to referencedName.
  virtual bool isParameterReference(const QString& parameterName, QString& referencedName) const;

private:
  QString m_name;
};

} // namespace ui::xform::view
