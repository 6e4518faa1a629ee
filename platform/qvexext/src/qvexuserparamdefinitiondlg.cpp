#include "qvexext/qvexuserparamdefinitiondlg.h"

#include "qvexext/qvexenablewhenvalid.h"
#include "qvexext/qvexparameterdefinitioneditor.h"
#include "scripting.h"
#include "ui/param/model/form.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace def = ui::param::def;

QVEXUserParamDefinitionDlg::QVEXUserParamDefinitionDlg(QWidget* parent, def::Parameter& definition,
                                                       const QSet<QString>& invalidNames,
                                                       const def::IUIContext* context)
    : QVEXDialog(parent), invalidNames_(invalidNames), accepted_(definition)
{
  setObjectName(QStringLiteral("userParamDefinitionDlg"));
  setWindowTitle(tr("User Parameter Definition"));
  setResizable(true);
  auto* layout = new QVBoxLayout(this);
  editor_ = new QVEXParameterDefinitionEditor(context, this);
  editor_->setDefinition(definition, true, invalidNames);
  layout->addWidget(editor_, 1);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QVEXUserParamDefinitionDlg::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);
  new QVEXEnableWhenValid(buttons_->button(QDialogButtonBox::Ok), editor_->validator());
  resize(520, 560);
}

void QVEXUserParamDefinitionDlg::getDefinition(def::Parameter& definition) const { definition = accepted_; }

void QVEXUserParamDefinitionDlg::accept() { done(QDialog::Accepted); }

void QVEXUserParamDefinitionDlg::done(int result)
{
  if (result == QDialog::Accepted) {
    if (!editor_->nameProblem().isEmpty())
      return; // the message stands beside the name
    accepted_ = editor_->getDefinition();
  }
  QVEXDialog::done(result);
}

void QVEXUserParamDefinitionDlg::describeScriptedCall(platform::seams::DialogRecord& record) const
{
  record.kind = QStringLiteral("userparamdefinition");
  record.texts << editor_->originalDefinition().toGuiLine(true);
  QStringList invalid(invalidNames_.cbegin(), invalidNames_.cend());
  invalid.sort();
  record.extra.insert(QStringLiteral("invalidNames"), invalid);
}

int QVEXUserParamDefinitionDlg::scriptedResultCode(const QVariant& answer)
{
  if (answer.typeId() != QMetaType::QString)
    return QVEXDialog::scriptedResultCode(answer);
  // The answer is the definition's GUI line, optionally after its default line.
  const QStringList lines = answer.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QStringList rejected;
  const def::Form form = ui::param::model::Form::definitionFromLines(lines, &rejected);
  QString problem;
  if (form.parameters.size() != 1 || !rejected.isEmpty()) {
    problem = tr("The definition line could not be read.");
  } else {
    const def::Parameter& p = form.parameters.first().parameter();
    static const QRegularExpression identifier(QStringLiteral("\\A[A-Za-z0-9_]+\\z"));
    if (!identifier.match(p.name).hasMatch())
      problem = tr("A parameter name may hold only letters, digits and underscores.");
    else if (invalidNames_.contains(p.name))
      problem = tr("The name '%1' is already used by another parameter.").arg(p.name);
    else
      editor_->setDefinition(p, true, invalidNames_);
  }
  if (!problem.isEmpty()) {
    platform::seams::DialogScript::note(
        qvexext::detail::makeRecord(QStringLiteral("userparamdefinitionrefused"), parentWidget(),
                                    windowTitle(), {problem, answer.toString()}));
    return QDialog::Rejected;
  }
  return QDialog::Accepted;
}
