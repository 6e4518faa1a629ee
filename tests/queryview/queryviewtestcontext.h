#pragma once
// A parameter-form context for the form view tests: attributes of the
// transformer and of its inputs, a user-parameter form, references
// accepted, and user parameters created as the test scripts.

#include "emptyuicontext.h"
#include "ui/param/def/form.h"

#include <QStringList>

namespace queryviewtest {

namespace def = ui::param::def;

class TestContext : public paramtest::EmptyUIContext
{
public:
  QList<vxw::AttributeDef> attributes;
  QHash<QString, QList<vxw::AttributeDef>> inputAttributes;
  def::Form userParameters;
  int supportedValueTypes = def::Parameter::kLiteral | def::Parameter::kParameterReference;
  // createUserParameter answers with this name (empty: the user cancels).
  QString nameForNewUserParameter;
  mutable QStringList createdUserParameters;
  mutable QStringList reservedNamesSeen;
  mutable int attributeQueries = 0;

  bool createUserParameter(QWidget*, def::Parameter& parameter, const QStringList& reserved) const override
  {
    reservedNamesSeen = reserved;
    if (nameForNewUserParameter.isEmpty())
      return false;
    parameter.name = nameForNewUserParameter;
    createdUserParameters << parameter.name;
    return true;
  }
  const def::Form* getUserParameterForm() const override { return &userParameters; }
  int getSupportedValueTypes(const QString&) const override { return supportedValueTypes; }
  QString windowTitle() const override { return QStringLiteral("Test Context"); }
  QList<vxw::AttributeDef> getAttributeList() const override
  {
    ++attributeQueries;
    return attributes;
  }
  QList<vxw::AttributeDef> getInputAttributeList(const QString& tag) const override
  {
    ++attributeQueries;
    return inputAttributes.value(tag);
  }
  QStringList getInputTags() const override { return inputAttributes.keys(); }
  bool isTransformerContext() const override { return true; }
  QString transformerName() const override { return QStringLiteral("EveryGuiType"); }
  int getVersion() const override { return 1; }
};

} // namespace queryviewtest
