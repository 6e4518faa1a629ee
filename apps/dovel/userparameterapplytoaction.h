#pragma once
// "Apply to...": chooses in one list which owner parameters of the
// document reference a user parameter; chosen ones are linked, ones
// deselected get the user parameter's value, in one undo step. Built by
// the navigator for a user parameter item's menu.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;
class DovParameterOwner;

class UserParameterApplyToAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  UserParameterApplyToAction(DovDoc* document, const QString& userParameterName, QObject* parent);

  struct Candidate
  {
    QString text;
    DovParameterOwner* owner = nullptr;
    QString parameterName;
    bool linked = false;
  };
  // The owner parameters that may reference the user parameter, in document
  // order; `linked` marks those that do.
  QList<Candidate> candidates() const;
  // Links the chosen entries (by text) and unlinks the linked ones left out.
  void apply(const QList<Candidate>& candidates, const QStringList& chosen) const;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QString m_userParameterName;
  DovDoc* m_document;
};
