#pragma once
// "Edit Value...": edits the default value of one user parameter (with the
// values of its child parameters) in a form, as one undo step. Built by the
// navigator for user parameter and linked parameter menus, on a double
// click, and by the dialog editor when the model asks to edit a user
// parameter.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;
class GlobalParameterMgr;

class EditUserParameterDefaultAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // `linkedParameterName`: the owner parameter whose menu built the action,
  // or empty.
  EditUserParameterDefaultAction(DovDoc* document, const QString& userParameterName,
                                 const QString& linkedParameterName, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  GlobalParameterMgr* m_parameters;
  QString m_userParameterName;
  QString m_linkedParameterName;
  DovDoc* m_document;
};
