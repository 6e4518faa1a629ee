#pragma once
// Writers > Redirect to VEX Lookrin: switches the whole workspace between
// writing its output and sending all of it to the data-inspection program
// (the document setting "DESTINATION": "VISUALIZER" or "NONE"). Each toggle
// is one undoable step; polling only follows the document.

#include "iaddtotoolbaraction.h"

#include "dovoperation.h"
#include "qvexext/qvexabstracttoggledaction.h"

class DovWritersRedirectToInspectorApplicationAction : public QVEXAbstractToggledAction,
                                                       public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovWritersRedirectToInspectorApplicationAction(QObject* parent = nullptr);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;
};

class RedirectToInspectorOperation : public DovSuperDocOperation
{
public:
  // `previous` is the value the setting held; undo writes it back.
  RedirectToInspectorOperation(DovSuperDoc* superDoc, bool redirect, const QString& previous);

  void redo() override;
  void undo() override;

private:
  void write(const QString& value);

  bool m_redirect;
  QString m_previous;
};
