#pragma once
// "&Delete Definition..." of a gallery row: deletes a custom transformer's
// definition and its instances, after asking.

#include "qvexext/qvexabstracttriggeredaction.h"

class TransformerCfg;

class DeleteDefinitionTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DeleteDefinitionTransformerAction(const QString& name, const TransformerCfg* definition, QObject* parent);
  // For a custom transformer embedded in the open workspace.
  DeleteDefinitionTransformerAction(const QString& name, bool embedded, QObject* parent);

  bool isEmbedded() const { return m_embedded; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QString m_name;
  bool m_embedded;
};
