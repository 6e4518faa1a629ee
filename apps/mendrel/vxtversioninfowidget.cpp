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
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/text.h"

#include <QGroupBox>
#include <QVBoxLayout>

VxtVersionInfoWidget::VxtVersionInfoWidget(QWidget* window) : QWidget(window)
{
  setObjectName(QStringLiteral("VxtVersionInfoWidget"));
  auto* layout = new QVBoxLayout(this);
  const auto group = [this, layout](const QString& title, const QString& name) {
    auto* box = new QGroupBox(title, this);
    auto* inner = new QVBoxLayout(box);
    auto* editor = new QVEXCodeEditor(0, box);
    editor->setObjectName(name);
    editor->setLineNumbersVisible(false);
    inner->addWidget(editor);
    layout->addWidget(box, 1);
    return editor;
  };
  whatChanged_ = group(tr("What Changed"), QStringLiteral("whatChanged"));
  warning_ = group(tr("Upgrade Warning (HTML markup supported)"), QStringLiteral("upgradeWarning"));
  developer_ = group(tr("Developer Comments"), QStringLiteral("developerComments"));
}

VxtVersionInfoWidget::~VxtVersionInfoWidget() { delete pending_; }

void VxtVersionInfoWidget::setVersionInfo(const QStringList& whatChanged,
                                          const std::optional<QString>& warning,
                                          const QStringList& developerComments)
{
  whatChanged_->setPlainText(whatChanged.join(QLatin1Char('\n')));
  warning_->setPlainText(warning.value_or(QString()));
  developer_->setPlainText(developerComments.join(QLatin1Char('\n')));
  if (pending_)
    pending_->setOldState(whatChanged, warning, developerComments);
}

void VxtVersionInfoWidget::loadVersion(const QStringList& whatChanged, const std::optional<QString>& warning,
                                       const QStringList& developerComments)
{
  delete pending_;
  pending_ = nullptr;
  setVersionInfo(whatChanged, warning, developerComments);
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

int VxtVersionInfoWidget::commitEdits(bool*)
{
  return VxtPaneSupport::commitPending(pending_, [this] {
    return new VxtVersionInfoOperation(this, whatChangedLines(), upgradeWarningText(),
                                       developerCommentLines());
  });
}
