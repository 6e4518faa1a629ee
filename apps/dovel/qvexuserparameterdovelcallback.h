#pragma once
// What the user parameter manager's builder asks of the workspace: whether
// a parameter is used, the owning document's title, preview values taken
// as defaults, and the dialog's undo stack.

#include "qvexext/qvexguibuildercallback.h"

class QVEXUserParameterMgr;

class QVEXUserParameterDovelCallback : public QVEXGuiBuilderCallback
{
public:
  explicit QVEXUserParameterDovelCallback(QVEXUserParameterMgr* manager);
  ~QVEXUserParameterDovelCallback() override;

  // True when the workspace has the user parameter and something uses it.
  bool isParameterInUse(const QString& name) const override;
  // The title of the document that owns the parameters.
  QString ownerTitle() const override;
  QString documentTitle() const { return ownerTitle(); }
  // Values entered in the preview become the designed form's defaults,
  // except for parameters the preview hides.
  void previewDefaultsEdited(ui::param::model::Form** designed, const ui::param::model::Form* preview,
                             const ui::param::model::Form* edited) override;
  static void applyPreviewDefaults(ui::param::model::Form* target, const ui::param::model::Form* reference,
                                   const ui::param::model::Form* source);
  QVEXApplicationOperationStack* operationStack() override;

private:
  QVEXUserParameterMgr* m_manager; // not owned
};
