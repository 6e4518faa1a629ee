#include "vxtbaseportconfigurationwidget.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QString vxtnames::nameProblem(const QString& name, const QString& what)
{
  for (const QChar c : name) {
    if (c.category() == QChar::Other_Control)
      return QObject::tr("The %1 must not contain control characters.").arg(what);
    if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('|') || c == QLatin1Char('"') ||
        c == QLatin1Char('%'))
      return QObject::tr("The %1 must not contain the separators , ; | % or \".").arg(what);
  }
  if (name.size() > kMaxNameLength)
    return QObject::tr("The %1 must not be longer than %2 characters.").arg(what).arg(kMaxNameLength);
  return {};
}

VxtBasePortConfigurationWidget::VxtBasePortConfigurationWidget(bool input, QWidget* parent)
    : QWidget(parent), input_(input)
{
  auto* layout = new QVBoxLayout(this);
  fields_ = new QFormLayout;
  layout->addLayout(fields_);
  const QString prefix = input ? QStringLiteral("qleInputPort") : QStringLiteral("qleOutputPort");
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(prefix + QStringLiteral("Name"));
  displayNameEdit_ = new QLineEdit(this);
  displayNameEdit_->setObjectName(prefix + QStringLiteral("DisplayName"));
  descriptionEdit_ = new QLineEdit(this);
  descriptionEdit_->setObjectName(prefix + QStringLiteral("Description"));
  problemLabel_ = new QLabel(this);
  problemLabel_->setObjectName(prefix + QStringLiteral("Problem"));
  problemLabel_->setStyleSheet(QStringLiteral("color: #c0392b"));
  problemLabel_->setWordWrap(true);
  problemLabel_->setTextFormat(Qt::PlainText);
  problemLabel_->hide();
  fields_->addRow(tr("Execution Instance Identifier:"), nameEdit_);
  fields_->addRow(QString(), problemLabel_);
  fields_->addRow(tr("Display Name:"), displayNameEdit_);
  fields_->addRow(tr("Description:"), descriptionEdit_);
  for (QLineEdit* edit : {nameEdit_, displayNameEdit_, descriptionEdit_})
    connect(edit, &QLineEdit::textEdited, this, [this] {
      refreshProblem();
      emit edited();
    });
}

QString VxtBasePortConfigurationWidget::validateEdits() const
{
  if (nameEdit_->text().trimmed().isEmpty())
    return input_ ? tr("The input port needs a name.") : tr("The output port needs a name.");
  return vxtnames::nameProblem(nameEdit_->text(), input_ ? tr("input port name") : tr("output port name"));
}

std::optional<QString> VxtBasePortConfigurationWidget::optionalText(const QLineEdit* edit)
{
  const QString t = edit->text().trimmed();
  if (t.isEmpty())
    return std::nullopt;
  return t;
}

void VxtBasePortConfigurationWidget::refreshProblem()
{
  const QString problem = validateEdits();
  problemLabel_->setText(problem);
  problemLabel_->setVisible(!problem.isEmpty());
}

void VxtBasePortConfigurationWidget::showBase(const ui::xform::def::BasePort& port)
{
  loadedPortId_ = VxtPortId(port);
  nameEdit_->setText(port.name);
  displayNameEdit_->setText(port.displayName.value_or(QString()));
  descriptionEdit_->setText(port.description.value_or(QString()));
}

void VxtBasePortConfigurationWidget::revertNames(const ui::xform::def::BasePort& port)
{
  nameEdit_->setText(port.name);
  displayNameEdit_->setText(port.displayName.value_or(QString()));
  refreshProblem();
}

void VxtBasePortConfigurationWidget::readBase(ui::xform::def::BasePort& port) const
{
  port.name = nameEdit_->text().trimmed();
  port.displayName = optionalText(displayNameEdit_);
  port.description = optionalText(descriptionEdit_);
}
