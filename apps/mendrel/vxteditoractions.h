/*
 * Declares the design window's commands as small classes over one shared base, plus a dock toggle,
 * a layout reset and a version selector widget. Control reaches a command in two ways:
 * updateState() is polled and settles the enabled state, and onTriggered() does the work when the
 * command fires. A command with an empty updateState() keeps whatever enabled state it has, so a
 * condition it depends on has to be tested in onTriggered(). Some classes store a value given at
 * construction, such as a kind or a direction, so that one class can serve several commands.
 */
#pragma once
// The commands of the design window. Each is built once by the window with
// the window as parent, polled through IVEXUpdatableAction for its enabled
// state, and acts through VxtEditorWindow::instance().

#include "ui/xform/def/transformer.h"

#include "qvexext/qvexabstracttoggledaction.h"
#include "qvexext/qvexabstracttriggeredaction.h"
#include "qvexext/qvexstockactions.h"

#include <QWidget>

class QComboBox;
class QDockWidget;
class VxtEditorWindow;

// Base of the commands: the start-page gate and setEnabled only on change.
class VxtEditorAction : public QVEXAbstractTriggeredAction
{
public:
  using QVEXAbstractTriggeredAction::QVEXAbstractTriggeredAction;

protected:
  // Polling repeats the same answer many times; comparing first means that a second call with the
  // same value touches nothing.
  void setEnabledState(bool enabled)
  {
    if (isEnabled() != enabled)
      setEnabled(enabled);
  }
  // Can be null, so commands that may run without a window test the result before using it.
  static VxtEditorWindow* window();
  static bool editorShown();
};

class VxtEditorFileNewAction : public VxtEditorAction
{
public:
  explicit VxtEditorFileNewAction(QObject* parent);
  void updateState() override {}
  void onTriggered() override;
};

// Tools > Options: the family's options dialog with the paths and the two
// named-connection pages.
class VxtEditorToolsOptionsAction : public VxtEditorAction
{
public:
  explicit VxtEditorToolsOptionsAction(QObject* parent);
  void onTriggered() override;
};

class VxtEditorFileOpenAction : public VxtEditorAction
{
public:
  explicit VxtEditorFileOpenAction(QObject* parent);
  void updateState() override {}
  void onTriggered() override;
};

// Enabled state depends on the window's file and undo stack as well as on saved_, which is why
// this command is also told about saves and stack changes directly.
class VxtEditorFileSaveAction : public VxtEditorAction
{
public:
  explicit VxtEditorFileSaveAction(QObject* parent);
  // Reporting a save disables the command at once, without waiting for the next poll.
  void setSaved(bool saved);
  bool isSaved() const { return saved_; }
  // For use when the operation stack changes: it drops the saved mark and enables the command
  // without looking at the window.
  void updateStateOnStackChange();
  void updateState() override;
  void onTriggered() override;

private:
  // Stays false until setSaved(true); a stack change, or a poll that finds an unnamed or .vxt
  // file, puts it back to false.
  bool saved_ = false;
};

class VxtEditorFileSaveAsAction : public VxtEditorAction
{
public:
  explicit VxtEditorFileSaveAsAction(QObject* parent);
  void updateState() override { setEnabledState(editorShown()); }
  void onTriggered() override;
};

class VxtEditorJsonConversionAction : public VxtEditorAction
{
public:
  explicit VxtEditorJsonConversionAction(QObject* parent);
  void updateState() override {}
  void onTriggered() override;
};

class VxtEditorPreviewAction : public VxtEditorAction
{
public:
  explicit VxtEditorPreviewAction(QObject* parent);
  void updateState() override { setEnabledState(editorShown()); }
  void onTriggered() override;
};

class VXTEditorInsertPortMenuAction : public VxtEditorAction
{
public:
  VXTEditorInsertPortMenuAction(bool input, QObject* parent);
  void updateState() override {}
  void onTriggered() override;

private:
  // Decides the icon, the text and the kind of port that is added.
  bool input_;
};

class VXTEditorRejectedPortAction : public VxtEditorAction
{
public:
  explicit VXTEditorRejectedPortAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

// Opens a menu (the port menu or the Add Parameter menu) under its button.
class VXTEditorMenuOpenerAction : public VxtEditorAction
{
public:
  VXTEditorMenuOpenerAction(qvexres::Icon icon, const QString& text, const QString& id, QObject* parent);
  void updateState() override { setEnabledState(editorShown()); }
  void onTriggered() override {}
};

class VXTEditorDeleteAction : public VxtEditorAction
{
public:
  explicit VXTEditorDeleteAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

class VXTEditorMoveAction : public VxtEditorAction
{
public:
  VXTEditorMoveAction(int moveType, QObject* parent);
  void updateState() override;
  void onTriggered() override;

private:
  // 1 is up, 2 is down, 4 is top, and the constructor treats any other value as bottom. The value
  // is also tested as a bit mask against the moves allowed for parameters, so it has to keep
  // matching those bits.
  int moveType_;
};

// Cut (0), copy (1) and paste (2).
class VXTEditorClipboardAction : public VxtEditorAction
{
public:
  VXTEditorClipboardAction(int kind, QObject* parent);
  void updateState() override;
  void onTriggered() override;

private:
  // Pass only 0, 1 or 2: the constructor and onTriggered() take any other value as paste, while
  // updateState() tests for exactly 2.
  int kind_;
};

class VXTEditorUndoAction : public VxtEditorAction
{
public:
  VXTEditorUndoAction(bool redo, QObject* parent);
  void updateState() override;
  void onTriggered() override;

private:
  bool redo_;
};

class VxtEditorStartpageAction : public VxtEditorAction
{
public:
  explicit VxtEditorStartpageAction(QObject* parent);
  void updateState() override { setEnabledState(editorShown()); }
  void onTriggered() override;
};

class VXTEditorNewVersionAction : public VxtEditorAction
{
public:
  explicit VXTEditorNewVersionAction(QObject* parent);
  void updateState() override { setEnabledState(editorShown()); }
  void onTriggered() override;
};

class VXTEditorAboutAction : public VxtEditorAction
{
public:
  explicit VXTEditorAboutAction(QObject* parent);
  void updateState() override {}
  void onTriggered() override;
};

// Opens a documentation page in the desktop's browser.
class VxtEditorLinkAction : public VxtEditorAction
{
public:
  VxtEditorLinkAction(const QString& text, const QString& tip, const QString& id, const QString& url,
                      QObject* parent);
  void updateState() override {}
  void onTriggered() override;

private:
  QString url_;
};

class VxtEditorResetWindowAction : public QVEXResetWindowsAction
{
public:
  explicit VxtEditorResetWindowAction(QObject* parent) : QVEXResetWindowsAction(parent) {}
  void resetWindows() override;
  void updateState() override {}
};

class VxtEditorViewDockWidgetAction : public QVEXAbstractToggledAction
{
public:
  VxtEditorViewDockWidgetAction(QDockWidget* dock, QObject* parent);
  void updateState() override;
  void onToggled(bool checked) override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // A plain pointer: nothing in this class declaration clears it if the dock is destroyed before
  // the action.
  QDockWidget* dock_;
};

// The slot takes a combo box index while the signal carries a version number, so the two must not
// be interchanged.
class VxtEditorVersionSelector : public QWidget
{
  Q_OBJECT
public:
  explicit VxtEditorVersionSelector(QWidget* parent);
  void setVersions(const QList<ui::xform::def::TransformerVersion>& versions, int current);
  void setCurrentVersionSilently(int version);
  QComboBox* comboBox() const { return combo_; }

signals:
  void versionSelected(int version, bool promptSave);

public slots:
  void onVersionSelected(int index);

private:
  QComboBox* combo_;
};
