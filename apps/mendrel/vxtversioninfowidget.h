/*
 * Declares the pane for a version's three free texts, which never reports an error. The line
 * getters return the present editor contents, and the pending edit compares these with its old
 * state.
 */
#pragma once
// An editing pane of the design window's docks: it holds one pending edit
// and pushes it onto the window's stack when the user leaves it with changes.

#include "vxtportid.h"

#include <QWidget>

#include <optional>

class QVEXCodeEditor;
class QVEXDisclosureGroupBox;
class VxtVersionInfoOperation;

class VxtVersionInfoWidget : public QWidget, public IVxtOperationWidget
{
  Q_OBJECT
public:
  explicit VxtVersionInfoWidget(QWidget* window);
  ~VxtVersionInfoWidget() override;

  // Starts a fresh pending edit for another version and discards the previous one.
  void loadVersion(const QStringList& whatChanged, const std::optional<QString>& warning,
                   const QStringList& developerComments);
  // Replaces the texts but keeps the pending edit, whose old state follows; undo and redo use
  // this.
  void setVersionInfo(const QStringList& whatChanged, const std::optional<QString>& warning,
                      const QStringList& developerComments);
  QStringList whatChangedLines() const;
  QString upgradeWarningText() const;
  QStringList developerCommentLines() const;

  QVEXCodeEditor* whatChangedEditor() const { return whatChanged_; }
  QVEXCodeEditor* warningEditor() const { return warning_; }
  QVEXCodeEditor* developerCommentsEditor() const { return developer_; }
  QVEXDisclosureGroupBox* developerCommentsGroup() const { return developerGroup_; }
  // Null until loadVersion() has run. The pane keeps ownership, so callers must not delete it.
  VxtVersionInfoOperation* pendingOperation() const { return pending_; }

  int commitEdits(bool* asked) override;
  QString errorText() const override { return {}; }

private:
  QVEXCodeEditor* whatChanged_;
  QVEXCodeEditor* warning_;
  QVEXCodeEditor* developer_;
  QVEXDisclosureGroupBox* developerGroup_;
  VxtVersionInfoOperation* pending_ = nullptr;
};
