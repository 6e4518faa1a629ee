#pragma once
// The one main window of the transformer design program: a start page, or
// the editor of one custom transformer definition (the port list beside the
// parameter preview, and four docks with the property panes). It owns the
// undo stack, the parameter GUI builder and the definition with all its
// versions; edits stay in the panes until a save assembles the definition.

#include "ui/xform/def/transformer.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QDockWidget;
class QMenu;
class QSplitter;
class QStackedWidget;
class QVEXApplicationOperationStack;
class QVEXGuiBuilderController;
class QVEXRecentFileManager;
class QVEXStartPage;
class QVEXToolBar;
class RecentFileAction;
class VxtEditorFileSaveAction;
class VxtEditorVersionSelector;
class VxtExecutionParameters;
class VxtGuiBuilderCallback;
class VxtGuiBuilderContext;
class VxtPortMgrWidget;
class VxtUpgradePropertiesWidget;
class VxtVersionInfoWidget;

class VxtEditorWindow : public QMainWindow
{
  Q_OBJECT
public:
  VxtEditorWindow();
  ~VxtEditorWindow() override;

  static VxtEditorWindow* instance();

  QVEXApplicationOperationStack* operationStack() const { return stack_; }
  VxtPortMgrWidget* portList() const { return portList_; }
  VxtExecutionParameters* executionPane() const { return execution_; }
  VxtUpgradePropertiesWidget* upgradePane() const { return upgrade_; }
  VxtVersionInfoWidget* versionInfoPane() const { return versionInfo_; }
  QVEXGuiBuilderController* parameterController() const { return controller_; }
  VxtEditorVersionSelector* versionSelector() const { return versionSelector_; }
  VxtEditorFileSaveAction* saveAction() const { return saveAction_; }
  QVEXStartPage* startPage() const { return startPage_; }
  QStackedWidget* configurationStack() const { return configStack_; }
  QList<QDockWidget*> docks() const { return docks_; }
  QVEXRecentFileManager* recentFiles() const { return recentFiles_; }

  bool isStartPageShown() const;
  bool canUndo() const;
  // 0 transformer properties, 1 port configuration, 2 parameter configuration.
  int currentPageKind() const;

  // Files.
  void createNewTransformer(const ui::xform::def::Transformer& fields);
  void openTransformerFile(const QString& path);
  // True when the definition was written (Save As: not cancelled either).
  bool save();
  bool saveAs();
  // 0 cancel (also when the save asked for did not write), 1 go on
  // (nothing to save, or saved), 2 go on discarding.
  int maybeSaveChanges(const QString& message);
  ui::xform::def::Transformer collectTransformer() const;
  QString currentFile() const { return currentFile_; }
  const QList<ui::xform::def::TransformerVersion>& versions() const { return versions_; }
  int currentVersion() const { return currentVersion_; }
  // Writes the definition through a QSaveFile; false after an error box.
  bool writeTransformerFile(const ui::xform::def::Transformer& transformer, const QString& path);
  // The file's bytes; empty after an error box.
  QByteArray readTransformerFile(const QString& path);

  // Errors and versions.
  bool checkUnresolvedErrors();
  void createNewVersion();
  // Asks every pane shown in a dock to commit its pending edit; false when
  // a pane keeps invalid edits.
  bool commitPanes(bool* asked = nullptr);

  // Views.
  void showStartPage();
  void showEditor();
  void showDock(const QString& objectName);
  void showConfigurationDock();
  void showTransformerProperties();
  void hideDocks(bool remember);
  void restoreWindowState();
  void updateWindowTitle();
  void updateRecentFileActions();
  QSize sizeHint() const override;

public slots:
  void onParameterChanged();
  void startFile(const QString& path);
  void cleanup();
  void updateActionStates();
  void updatePortConfigDock();
  void onVersionSelected(int version, bool ask);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void buildMenusAndToolBar();
  void buildDocks();
  void buildStartPage();
  QDockWidget* dock(const QString& objectName) const;
  QWidget* paneOfDock(int index) const;
  void takeDefinition(const ui::xform::def::Transformer& transformer);
  void writeWindowState();
  void addRecentFile(const QString& path);

  QVEXApplicationOperationStack* stack_;
  QStackedWidget* central_;
  QVEXToolBar* toolBar_ = nullptr;
  QByteArray rememberedLayout_;
  QMenu* fileMenu_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QAction* newAction_ = nullptr;
  QAction* recentMarker_ = nullptr;
  QAction* openAction_ = nullptr;
  VxtEditorFileSaveAction* saveAction_ = nullptr;
  QList<QObject*> updatable_;
  QMenu* addParameterMenu_ = nullptr;
  VxtEditorVersionSelector* versionSelector_ = nullptr;
  QVEXStartPage* startPage_ = nullptr;
  QVEXRecentFileManager* recentFiles_ = nullptr;
  QString currentFile_;
  ui::xform::def::Transformer header_; // the transformer-level fields (no versions)
  QList<ui::xform::def::TransformerVersion> versions_;
  int currentVersion_ = -1;
  QSplitter* splitter_;
  VxtPortMgrWidget* portList_;
  QStackedWidget* configStack_;
  VxtExecutionParameters* execution_;
  VxtUpgradePropertiesWidget* upgrade_;
  VxtVersionInfoWidget* versionInfo_;
  QVEXGuiBuilderController* controller_;
  VxtGuiBuilderCallback* callback_;
  VxtGuiBuilderContext* context_;
  QList<RecentFileAction*> recentActions_;
  QList<QDockWidget*> docks_;
  bool checkingErrors_ = false;
};

// Shows "Cannot open file" with the reason.
void showFileOpenError(QWidget* parent, const QString& text);
// The argument with which the authoring program asks for a new definition.
inline constexpr char kNewTransformerArgument[] = "--new-transformer";
// Opens the first file argument (not an option) when it names a ".vxt" or
// ".vxtj" file; with kNewTransformerArgument begins a new definition instead.
void openCommandLineFiles(QWidget* window, int argc, char** argv);
// "description|patterns|..." into Qt's file dialog filter.
QString toQtFileFilter(const QString& filter);
