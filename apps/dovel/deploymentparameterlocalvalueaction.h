#pragma once
// Base of the deployment parameter entries' local-value actions ("Set Local
// Value...", "Delete Local Value", "Delete All Local Values"): the document
// they act on, the deployment parameter they look up, and the server's
// value a local value stands in for. Their state never changes while a menu
// is open.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <optional>

class DovDoc;
namespace ui::param::model {
class Parameter;
}

class DeploymentParameterLocalValueAction : public QVEXAbstractTriggeredAction
{
public:
  // The document's deployment parameter of that name; null when it is gone.
  static const ui::param::model::Parameter* deploymentParameter(DovDoc* document,
                                                                const QString& parameterName);
  // Whether a deployment parameter's value differs from the server's.
  static bool hasLocalValue(DovDoc* document, const QString& parameterName);
  // The server's value of the parameter; none when it is gone.
  static std::optional<QString> serverValue(DovDoc* document, const QString& parameterName);

  void updateState() override {}

protected:
  DeploymentParameterLocalValueAction(const QString& text, const QString& id, DovDoc* document,
                                      const QString& toolTip, const QString& statusTip, QObject* parent);

  DovDoc* m_document;
};
