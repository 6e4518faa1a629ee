#pragma once
// Tools > Manage User Parameters...: opens the user parameter manager on
// the current document and applies what the user did there (added,
// renamed, redefined, regrouped, reordered and deleted parameters, created
// deployment parameters) as one undoable edit. Cancel changes nothing.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovDoc;
class DovSuperDocView;
class QVEXUserParameterMgr;

class ManageUserParametersAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  ManageUserParametersAction(DovSuperDocView* view, QObject* parent);
  ManageUserParametersAction(DovSuperDocView* view, const QString& parameterToSelect, QObject* parent);

  void updateState() override;
  void onTriggered() override;

  // Builds and executes the edit for an accepted manager; false (with a
  // message, nothing changed) when the renames cannot be made.
  static bool applyManagerResult(DovDoc* document, const QVEXUserParameterMgr& manager);
  // The history text for the counts.
  static QString undoText(int added, int changed, int deleted);

private:
  void setView(DovSuperDocView* view);

  QPointer<DovSuperDocView> m_view;
  QString m_parameterToSelect;
};
