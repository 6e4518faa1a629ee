#pragma once
// "Replace..." / "Replace with Deployment Parameter...": rewrites every
// reference to a parameter so that it references another, in one undo
// step. Built by the navigator for user and deployment parameter items; a
// preset replacement skips the choice.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovparameters.h"

class DovDoc;

class ReplaceParameterAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ReplaceParameterAction(DovDoc* document, int parameterKind, const QString& parameterName, QObject* parent);

  void setPresetReplacement(const QString& name) { m_presetReplacement = name; }
  // The value with every reference form of `from` turned into one of `to`.
  static QString rewriteReferences(const QString& value, const QString& from, const QString& to);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovDoc* m_document;
  GlobalParameterMgr* m_parameters;
  QList<DovParameterOwnerEntry> m_references;
  int m_parameterKind;
  QString m_parameterName;
  QString m_presetReplacement;
};
