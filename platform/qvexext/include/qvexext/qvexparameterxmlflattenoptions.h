#pragma once
// XML_FLATTEN_OPTIONS: how an XML reader flattens nested elements into
// attributes: whether it flattens, the separator of nested names, whether
// element attributes are read, and the elements to leave out.

#include "qvexext/qvexparameterinnerform.h"

class QVEXParameterXmlFlattenOptions : public QVEXParameterInnerForm
{
  Q_OBJECT
public:
  explicit QVEXParameterXmlFlattenOptions(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  // Comparison styling: every option whole, or the values of the named ones.
  void styleAllParams(const QColor& colour);
  void styleParamValues(const QStringList& names, const QColor& colour);

  static QStringList innerLines();
};
