/*
 * Keeps the three texts of the version pane as an old and a new state and writes one of them back
 * on undo or redo. The new state comes from captureNewState(), which reads the pane, or from
 * setNewState(); until then it is empty and redo() would clear the editors.
 */
#include "vxtversioninfooperation.h"

#include "vxteditorwindow.h"
#include "vxtinputportconfigurationwidget.h"
#include "vxtoperationsupport.h"
#include "vxtoutputportconfigurationwidget.h"
#include "vxtportmgrwidget.h"
#include "vxtversioninfowidget.h"

VxtVersionInfoOperation::VxtVersionInfoOperation(VxtVersionInfoWidget* pane, const QStringList& whatChanged,
                                                 const std::optional<QString>& warning,
                                                 const QStringList& developerComments)
    : pane_(pane), old_{whatChanged, warning, developerComments}
{}

void VxtVersionInfoOperation::setOldState(const QStringList& whatChanged,
                                          const std::optional<QString>& warning,
                                          const QStringList& developerComments)
{
  old_ = {whatChanged, warning, developerComments};
}

void VxtVersionInfoOperation::setNewState(const QStringList& whatChanged,
                                          const std::optional<QString>& warning,
                                          const QStringList& developerComments)
{
  new_ = {whatChanged, warning, developerComments};
}

void VxtVersionInfoOperation::captureNewState()
{
  // The warning read from the pane is plain text, so an empty editor is stored as an empty warning
  // rather than as none.
  setNewState(pane_->whatChangedLines(), pane_->upgradeWarningText(), pane_->developerCommentLines());
}

bool VxtVersionInfoOperation::hasChanges() const
{
  // A missing warning is compared as empty text, because the editor cannot show the difference.
  // Otherwise a version without a warning would look edited.
  return pane_->whatChangedLines() != old_.whatChanged || pane_->developerCommentLines() != old_.developer ||
         pane_->upgradeWarningText() != old_.warning.value_or(QString());
}

void VxtVersionInfoOperation::apply(const State& state)
{
  // The pane also passes this state to its pending edit as the new base, so undoing does not
  // itself count as a change.
  pane_->setVersionInfo(state.whatChanged, state.warning, state.developer);
  VxtOperationSupport::showDock(QStringLiteral("VersionInfo"));
}

void VxtVersionInfoOperation::redo() { apply(new_); }

void VxtVersionInfoOperation::undo() { apply(old_); }
