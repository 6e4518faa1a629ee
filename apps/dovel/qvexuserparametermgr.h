#pragma once
// The "User Parameter Manager" dialog: the parameter GUI builder over the
// workspace's user parameters, with its tool bar above the parameter tree,
// the selected parameter's definition beside it, a preview and OK/Cancel.
// Nothing reaches the workspace while it is open: the manage action reads
// the edited form, the rename map and the created deployment parameters
// after an accepted exec.

#include "qvexext/qvexdialog.h"

#include "ui/param/def/form.h"

#include <QHash>
#include <QSet>

class GlobalParameterMgr;
class QPushButton;
class QSplitter;
class QVEXApplicationOperationStack;
class QVEXGuiBuilderController;
class QVEXUserParameterDovelCallback;
class QVEXUserParameterMgrContext;
class QVEXUserParameterToolBar;

class QVEXUserParameterMgr : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXUserParameterMgr(GlobalParameterMgr* manager, QWidget* parent);
  ~QVEXUserParameterMgr() override;

  // Clears the undo stack, then hands the form to the builder with the
  // name of a parameter to select first (empty for none).
  void setForm(const ui::param::def::Form& form, const QString& nameToSelect);

  const ui::param::def::Form& editedForm() const;
  const QHash<QString, QString>& controllerRenameMap() const;
  const QSet<QString>& controllerParameterList() const;

  GlobalParameterMgr* parameterManager() const { return m_parameterManager; }
  QVEXGuiBuilderController* controller() const { return m_controller; }
  QVEXApplicationOperationStack* operationStack() const { return m_operationStack; }
  QVEXUserParameterToolBar* toolBar() const { return m_toolBar; }
  QVEXUserParameterMgrContext* context() const { return m_context; }
  QSplitter* splitter() const { return m_splitter; }
  QPushButton* okButton() const { return m_okButton; }
  QPushButton* jsonPreviewButton() const { return m_jsonPreviewButton; }

  QSize sizeHint() const override;
  void accept() override;

  // The context menu: the tool bar's entries, led by "Open" or "Collapse"
  // when the selection concerns a group.
  QMenu* createContextMenu();

public slots:
  void onPreview();

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void loadSettings() override;
  void saveSettings() override;

private:
  void buildLayout();

  GlobalParameterMgr* m_parameterManager; // not owned
  QSplitter* m_splitter = nullptr;
  QVEXUserParameterMgrContext* m_context = nullptr;
  QVEXUserParameterDovelCallback* m_callback = nullptr;
  QVEXGuiBuilderController* m_controller = nullptr;
  QPushButton* m_previewButton = nullptr;
  QPushButton* m_jsonPreviewButton = nullptr;
  QVEXUserParameterToolBar* m_toolBar = nullptr;
  QVEXApplicationOperationStack* m_operationStack = nullptr;
  QPushButton* m_okButton = nullptr;
};
