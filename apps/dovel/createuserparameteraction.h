#pragma once
// "Create User Parameter...": defines a new user parameter from an owner
// parameter (its definition, prompt and current value) and links the owner
// parameter to it, in one undo step. Built by the navigator for a
// parameter item's menu.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <optional>

#include <functional>

class DatasetMgr;
class DovDoc;
class DovParameterOwner;
namespace ui::param::def {
struct Parameter;
}

class CreateUserParameterAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  CreateUserParameterAction(DovDoc* document, DovParameterOwner* owner, const QString& parameterName,
                            QObject* parent);

  // The proposed definition the definition dialog starts from: the owner
  // parameter's definition under a valid unique name, its prompt localised,
  // its default the owner's current value. None without owner or definition.
  std::optional<ui::param::def::Parameter> proposedDefinition() const;
  // The dataset handed to the definition dialog (a reader's feature types).
  DatasetMgr* datasetForDialog() const;
  // Adds the user parameter and links the owner parameter to it.
  void apply(const ui::param::def::Parameter& definition) const;
  // With what the definition's editor chose for the dataset, run first.
  void apply(const ui::param::def::Parameter& definition, const std::function<void()>& datasetChange) const;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovParameterOwner* m_owner;
  QString m_parameterName;
  DovDoc* m_document;
};
