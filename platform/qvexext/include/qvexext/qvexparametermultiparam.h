#pragma once
// MULTIPARAMETER: several parameters edited as one. The config token holds
// the inner GUI lines (and their default lines), each in parsable-text
// encoding, joined by '%'; the value holds the inner values as pairs.

#include "qvexext/qvexparameterinnerform.h"

class QVEXParameterMultiParam : public QVEXParameterInnerForm
{
  Q_OBJECT
public:
  explicit QVEXParameterMultiParam(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  // Comparison styling of one inner parameter's value.
  void styleParameter(const QString& name, const QColor& colour);

  // The inner lines a config token holds.
  static QStringList innerLines(const QString& config);
};
