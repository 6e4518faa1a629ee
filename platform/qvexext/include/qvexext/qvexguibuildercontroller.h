#pragma once
// The parameter GUI builder: edits a definition form (the workspace's user
// parameters in the user parameter manager, a custom transformer's
// parameters in the transformer design program). Its preview pane holds the
// parameter tree (groups with their members) above a live preview of the
// form; its configuration pane edits the selected parameter. Every edit is
// one QVEXApplicationOperation on the callback's stack, whose undo restores
// the form, the rename map and the created deployment parameters exactly.

#include "ui/param/def/form.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QMenu;
class QSplitter;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;
class QVEXApplicationOperationStack;
class QVEXGuiBuilderCallback;
class QVEXParameterDefinitionEditor;
class QVEXQueryView;
namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
class ValidateFields;
} // namespace ui::param::model

class QVEXGuiBuilderController : public QObject
{
  Q_OBJECT
public:
  // Names that delete, cut and copy never count as selected.
  static const QStringList kPermanentParameters;

  // Everything an edit may change; operations keep one before and one after.
  struct State
  {
    ui::param::def::Form form;
    QHash<QString, QString> originalNames; // current name -> name at setForm
    QSet<QString> createdDeployment;
    QStringList selection; // restored by undo, but no edit of its own

    bool operator==(const State& o) const
    {
      return form == o.form && originalNames == o.originalNames && createdDeployment == o.createdDeployment;
    }
    bool operator!=(const State& o) const { return !(*this == o); }
  };

  // The window parents the panes and the messages; title is kept for the
  // owner (the user parameter manager passes its manager's string).
  QVEXGuiBuilderController(const ui::param::def::IUIContext* context, QVEXGuiBuilderCallback* callback,
                           QWidget* window, const QString& title = {});
  ~QVEXGuiBuilderController() override;

  // Edits a copy of the form; the caller's form is left as it is.
  void setForm(ui::param::def::Form* form, const QString& nameToSelect = {});
  // The edited form (the builder's own copy).
  ui::param::def::Form* form() const { return form_; }
  ui::param::def::Form** formAddress() { return &form_; }
  QString title() const { return title_; }

  // The parameter tree above the live preview.
  QWidget* previewPane();
  // Holds the definition editor of the selected parameter.
  QWidget* configurationPane();
  // Valid while the configuration pane holds valid entries.
  ui::param::model::ValidateFields* validator();

  QString primarySelection() const;
  QStringList selectedParameters() const;
  // Mask of the moves (QVEXApplicationOperation::MoveType) that would change
  // the form for the current selection.
  int allowedSelectionMoves() const;
  void deselectAll();
  // Selects the parameters (unknown names are skipped); the first is primary.
  void selectParameters(const QStringList& names);

  void onMoveSelectedParameters(int moveType);
  void onCutSelectedParameters();
  void onCopySelectedParameters();
  void onPasteParameters();
  void onDeleteSelectedParameters();
  // Whether the clipboard holds parameters that can be read back.
  static bool canPaste();
  // One entry per GUI type; each adds a parameter of that type after the
  // primary selection.
  void populateAddMenu(QMenu* menu);
  // Adds a parameter of the GUI type keyword; answers its name.
  QString addParameter(const QString& guiType);

  // 0 the group at the selection is open, 1 collapsed, 2 no group concerned.
  int getGroupToggleState() const;
  void toggleGroupOpenState();

  // Applies unfinished edits of the configuration pane and checks the form;
  // false (with a message) when it cannot be committed.
  bool commitChanges();
  // Applies the configuration pane's definition to the selected parameter
  // as one operation; false when nothing changed or the edit was refused.
  bool updateParamDefFromConfigPanel();
  // Whether the live preview below the tree is shown and kept up to date.
  void setPreviewPaneActive(bool active);
  // Shows the edited form in a QVEXGuiBuilderTestDlg over the context;
  // accepted values become the parameters' defaults (one operation).
  bool showPreview(const ui::param::def::IUIContext* context, const QString& path,
                   const QString& defaultsContext, const QStringList& defaultsContextList);
  // The edited form's JSON definition in a read-only dialog.
  void showJsonPreview();

  // Old name -> new name of every parameter of the form given to setForm
  // whose name changed.
  const QHash<QString, QString>& renameMap() const { return renameMap_; }
  // Deployment parameters created while editing.
  const QSet<QString>& createdDeploymentParameters() const { return state_.createdDeployment; }
  // Records a deployment parameter created by the configuration pane.
  void addCreatedDeploymentParameter(const QString& name);

  // The widgets, for tests and owners that lay them out themselves.
  QTreeWidget* parameterTree() const { return tree_; }
  QVEXParameterDefinitionEditor* definitionEditor() const { return editor_; }
  // The live preview (null while inactive), up to date with the form.
  QVEXQueryView* previewView();
  // The edited form as a live form (built on first use after an edit).
  ui::param::model::Form* designedForm();
  const State& state() const { return state_; }

signals:
  void primarySelectionChanged(const QString& name);
  void selectionChanged();
  void parametersChanged();

private:
  friend class QVEXGuiBuilderOperation;

  // Pushes one operation from the current state to after (nothing when
  // they are equal).
  void pushState(const State& after);
  // What updateParamDefFromConfigPanel does; without explainRefusal a
  // refused name is left in the field, with its message, and nothing said.
  bool applyEditorDefinition(bool explainRefusal);
  // Makes the state current: tree, editor, preview and signals follow.
  void applyState(const State& state);
  QVEXApplicationOperationStack* stack();
  void rebuildTree();
  void showSelectionInTree();
  void rebuildPreview();
  void rebuildDesigned();
  void syncEditor();
  void updateRenameMap();
  void onTreeSelectionChanged();
  QStringList movableSelection() const;

  const ui::param::def::IUIContext* context_ = nullptr;
  QVEXGuiBuilderCallback* callback_ = nullptr;
  QPointer<QWidget> window_;
  QString title_;
  State state_;
  ui::param::def::Form* form_ = nullptr; // points at state_.form
  ui::param::model::Form* designed_ = nullptr;
  QHash<QString, QString> renameMap_;
  QSet<QString> collapsedGroups_;
  std::unique_ptr<QVEXApplicationOperationStack> ownStack_;

  QPointer<QSplitter> previewPane_;
  QPointer<QStackedWidget> configurationPane_;
  QTreeWidget* tree_ = nullptr;
  QWidget* previewHolder_ = nullptr;
  QVBoxLayout* previewLayout_ = nullptr;
  QVEXQueryView* preview_ = nullptr;
  QTimer* previewTimer_ = nullptr;
  QVEXParameterDefinitionEditor* editor_ = nullptr;
  QString lastPrimary_;
  QStringList editorNames_; // the names the editor reserved
  bool previewActive_ = true;
  bool updatingTree_ = false;
  bool applyingEditor_ = false;
};
