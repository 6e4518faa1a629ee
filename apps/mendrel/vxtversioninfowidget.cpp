/*
 * Edits the change notes, the upgrade warning and the developer comments of one version in three
 * text editors. loadVersion() fills them and starts a pending edit from what they then hold;
 * commitEdits() passes that edit on together with a way to make the next one. Undo and redo come
 * back in through setVersionInfo().
 */
#include "vxtversioninfowidget.h"

#include "vxtconstants.h"
#include "vxteditorwindow.h"
#include "vxtexecutionparametersoperation.h"
#include "vxtpanesupport.h"
#include "vxttransformerpropertiesoperation.h"
#include "vxtupgradepropertiesoperation.h"
#include "vxtversioninfooperation.h"

#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexchoicedelegate.h"
#include "qvexext/qvexcodeeditor.h"
#include "qvexext/qvexdisclosuregroupbox.h"
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/text.h"

#include <QGroupBox>
#include <QVBoxLayout>

VxtVersionInfoWidget::VxtVersionInfoWidget(QWidget* window) : QWidget(window)
{
  setObjectName(QStringLiteral("VxtVersionInfoWidget"));
  auto* layout = new QVBoxLayout(this);
  layout->setAlignment(Qt::AlignTop);
  // Builds one titled box with its editor, adds it to the pane and returns the editor. The equal
  // stretch lets the boxes share the height.
  const auto group = [this, layout](QGroupBox* box, const QString& name) {
    auto* inner = new QVBoxLayout(box);
    auto* editor = new QVEXCodeEditor(0, this);
    editor->setObjectName(name);
    editor->setLineNumbersVisible(false);
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Blanks at line ends are neither saved nor a change.
    editor->setTrimWhitespace(true);
    inner->addWidget(editor);
    layout->addWidget(box, 1);
    return editor;
  };
  whatChanged_ = group(new QGroupBox(tr("What Changed"), this), QStringLiteral("whatChanged"));
  warning_ = group(new QGroupBox(tr("Upgrade Warning (HTML markup supported)"), this),
                   QStringLiteral("upgradeWarning"));
  developerGroup_ = new QVEXDisclosureGroupBox(tr("Developer Comments"), this);
  developer_ = group(developerGroup_, QStringLiteral("developerComments"));
  // Closed after its editor has been added, so the developer comments start folded away.
  developerGroup_->setIsOpen(false);
}

// The edit still pending belongs to the pane.
VxtVersionInfoWidget::~VxtVersionInfoWidget() { delete pending_; }

void VxtVersionInfoWidget::setVersionInfo(const QStringList& whatChanged,
                                          const std::optional<QString>& warning,
                                          const QStringList& developerComments)
{
  whatChanged_->setTextLines(whatChanged);
  developer_->setTextLines(developerComments);
  warning_->setText(warning.value_or(QString()));
  // Moves the base for hasChanges() to the texts just shown. During loadVersion() there is no
  // pending edit, so this is skipped.
  if (pending_)
    pending_->setOldState(whatChanged, warning, developerComments);
}

void VxtVersionInfoWidget::loadVersion(const QStringList& whatChanged, const std::optional<QString>& warning,
                                       const QStringList& developerComments)
{
  // Dropped and reset before the editors are filled, so that setVersionInfo() does not touch a
  // deleted edit.
  delete pending_;
  pending_ = nullptr;
  setVersionInfo(whatChanged, warning, developerComments);
  // Created after filling, with the lines read back from the editors. hasChanges() reads them the
  // same way, so a difference made by the editor itself is not taken for a user's edit.
  pending_ = new VxtVersionInfoOperation(this, whatChangedLines(), warning, developerCommentLines());
}

QStringList VxtVersionInfoWidget::whatChangedLines() const
{
  return VxtPaneSupport::editorLines(whatChanged_->text());
}

QString VxtVersionInfoWidget::upgradeWarningText() const { return warning_->text(); }

QStringList VxtVersionInfoWidget::developerCommentLines() const
{
  return VxtPaneSupport::editorLines(developer_->text());
}

// These texts have no invalid form, so no question is asked and the flag is left unchanged.
int VxtVersionInfoWidget::commitEdits(bool*)
{
  return VxtPaneSupport::commitPending(pending_, [this] {
    return new VxtVersionInfoOperation(this, whatChangedLines(), upgradeWarningText(),
                                       developerCommentLines());
  });
}
