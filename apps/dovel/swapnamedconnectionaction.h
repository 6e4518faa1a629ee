#pragma once
// "Replace Connection...": points every parameter that uses a named
// connection at another connection of the same kind, in one undo step.
// Deployment parameters that use it are the server's and stay as they are.
// Built by the navigator for a named connection item, with its usages.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovparameters.h"

class DovDoc;

class SwapNamedConnectionAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  SwapNamedConnectionAction(DovDoc* document, const QList<DovParameterOwnerEntry>& usages, bool database,
                            const QString& connectionName, QObject* parent);

  // The connections offered instead: those of the same kind, but this one.
  QStringList replacements() const;
  // Points the usages at `replacement`; false when nothing was changed.
  bool replaceWith(const QString& replacement) const;
  // A usage's value with the connection's name in it replaced.
  static QString substituteConnectionName(const QString& value, const QString& from, const QString& to);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  bool m_database;
  QList<DovParameterOwnerEntry> m_usages;
  QStringList m_deploymentParameters;
  QString m_connectionName;
  DovDoc* m_document;
};
