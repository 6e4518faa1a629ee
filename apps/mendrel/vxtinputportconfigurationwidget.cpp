/*
 * Extends the common port pane with an execution template identifier and checks that the resulting
 * identity is unused. Showing a port fills the base fields first and then the identifier, and
 * validation builds a temporary port from the editors to compare with the window's port list.
 */
#include "vxtinputportconfigurationwidget.h"

#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"

#include "qvexext/qvexlineedit.h"

#include <QLabel>
#include <QVBoxLayout>

void VxtInputPortConfigurationWidget::revertNames(const ui::xform::def::BasePort& port)
{
  VxtBasePortConfigurationWidget::revertNames(port);
  templateEdit_->setText(port.templateIdentifier());
  refreshProblem();
}

VxtInputPortConfigurationWidget::VxtInputPortConfigurationWidget(QWidget* parent)
    : VxtBasePortConfigurationWidget(true, parent)
{
  setObjectName(QStringLiteral("VxtInputPortConfigurationWidget"));
  templateEdit_ = new QVEXLineEdit(this);
  templateEdit_->setObjectName(QStringLiteral("qleInputPortTemplateName"));
  fieldLayout_->insertWidget(2, new QLabel(tr("Execution Template Identifier:"), widget()));
  fieldLayout_->insertWidget(3, templateEdit_);
  // textChanged also fires when code sets the text, while textEdited fires for user input alone.
  // That is why the methods that call setText refresh the problem themselves.
  connect(templateEdit_, &QLineEdit::textChanged, this, &VxtBasePortConfigurationWidget::portChanged);
  connect(templateEdit_, &QLineEdit::textEdited, this, [this] { refreshProblem(); });
  fieldLayout_->addStretch(1);
}

void VxtInputPortConfigurationWidget::setPort(const ui::xform::def::InputPort& port)
{
  showBase(port);
  templateEdit_->setText(port.executionTemplateId.value_or(QString()));
  refreshProblem();
  emit portChanged();
}

void VxtInputPortConfigurationWidget::writePort(ui::xform::def::InputPort& port) const
{
  readBase(port);
  port.executionTemplateId = optionalText(templateEdit_);
}

QString VxtInputPortConfigurationWidget::validateEdits() const
{
  QString problem = VxtBasePortConfigurationWidget::validateEdits();
  if (!problem.isEmpty())
    return problem;
  // Filling a fresh port gives the typed identity without touching the stored one.
  ui::xform::def::InputPort typed;
  writePort(typed);
  // Two inputs may share a name when their template identifiers differ: the
  // whole identity must be new.
  const VxtPortId id(typed);
  // An unchanged identity is skipped because the list would find the port itself. Inputs named A
  // with identifiers x and y can coexist; changing y to x is refused.
  if (id != loadedPortId_) {
    VxtEditorWindow* window = VxtEditorWindow::instance();
    if (window && window->portList()->hasInputPort(id))
      return tr("This input port already exists. Please change one of the name fields to be unique");
  }
  return {};
}
