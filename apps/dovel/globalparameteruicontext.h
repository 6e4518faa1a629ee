#pragma once
// The parameter-form context used while user parameters themselves are
// edited (a new user parameter's definition, default values, the user
// parameter manager). For a custom transformer's parameters its attribute
// list holds the attributes that reach the transformer's placed instances
// in the other documents, each name once.

#include "basicdoveluicontext.h"

#include "vxw/attributedef.h"

#include <QList>
#include <QString>

class GlobalParameterUIContext : public BasicDovelUIContext
{
public:
  GlobalParameterUIContext(const QList<vxw::AttributeDef>& attributes, GlobalParameterMgr* parameterManager,
                           const QString& parameterName);
  ~GlobalParameterUIContext() override;

  // The parameter the form is about; clears the attribute list.
  void setParameterName(const QString& name);
  QString parameterName() const { return m_parameterName; }

  const ui::param::def::Form* getUserParameterForm() const override;
  int getContextFlags() const override;
  QList<vxw::AttributeDef> getAttributeList() const override;
  bool getAttributeList(const QString& name, const ui::param::def::Parameter& parameter,
                        QList<vxw::AttributeDef>& out) const override;
  QString unpackValue(const QString& value) const override;
  bool supportsLocalization(const QString& parameterName) const override;

private:
  // Computed once per name: forms ask repeatedly while they are built.
  mutable QList<vxw::AttributeDef> m_attributes;
  mutable bool m_attributesComputed = false;
  QString m_parameterName;
};
