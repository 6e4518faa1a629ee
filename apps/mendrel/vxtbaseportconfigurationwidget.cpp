/*
 * Builds and runs the fields that input and output port panes have in common. showBase loads a
 * port into the fields, typing refreshes the problem label through validateEdits, and readBase
 * writes the trimmed values back to a port. Changes to either name are passed on as portChanged,
 * except while a port is being loaded.
 */
#include "vxtbaseportconfigurationwidget.h"

#include "qvexext/qvexlineedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QString vxtnames::nameProblem(const QString& name, const QString& what)
{
  // The first problem found is returned, characters before length. An empty name passes here, as
  // validateEdits deals with that case, and a name of exactly kMaxNameLength passes too.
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
    : QScrollArea(parent), input_(input)
{
  // The pane scrolls as a whole: the fields, then what a pane adds below.
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto* container = new QWidget(this);
  fieldLayout_ = new QVBoxLayout(container);
  // The flag changes only the object names and the wording of messages; the name field of an input
  // pane is "qleInputPortName".
  const QString prefix = input ? QStringLiteral("qleInputPort") : QStringLiteral("qleOutputPort");
  nameEdit_ = new QVEXLineEdit(this);
  nameEdit_->setObjectName(prefix + QStringLiteral("Name"));
  displayNameEdit_ = new QVEXLineEdit(this);
  displayNameEdit_->setObjectName(prefix + QStringLiteral("DisplayName"));
  descriptionEdit_ = new QVEXLineEdit(this);
  descriptionEdit_->setObjectName(prefix + QStringLiteral("Description"));
  fieldLayout_->addWidget(new QLabel(tr("Execution Instance Identifier:"), container));
  fieldLayout_->addWidget(nameEdit_);
  fieldLayout_->addWidget(new QLabel(tr("Display Name:"), container));
  fieldLayout_->addWidget(displayNameEdit_);
  fieldLayout_->addWidget(new QLabel(tr("Description:"), container));
  fieldLayout_->addWidget(descriptionEdit_);
  problemLabel_ = new QLabel(container);
  problemLabel_->setObjectName(prefix + QStringLiteral("Problem"));
  problemLabel_->setStyleSheet(QStringLiteral("color: #c0392b"));
  problemLabel_->setWordWrap(true);
  problemLabel_->setTextFormat(Qt::PlainText);
  problemLabel_->hide();
  fieldLayout_->addWidget(problemLabel_);
  // The banner follows the names; the description is not shown on it.
  for (QLineEdit* edit : {nameEdit_, displayNameEdit_})
    connect(edit, &QLineEdit::textChanged, this, &VxtBasePortConfigurationWidget::portChanged);
  for (QLineEdit* edit : {nameEdit_, displayNameEdit_, descriptionEdit_})
    connect(edit, &QLineEdit::textEdited, this, [this] { refreshProblem(); });
  // The scroll area takes ownership of the container, which must already have its layout by now or
  // it would not show.
  setWidget(container);
}

QString VxtBasePortConfigurationWidget::validateEdits() const
{
  // A name of blanks counts as missing. The second check sees the text as typed, before the
  // trimming in readBase, so a tab at the end is still reported as a control character.
  if (nameEdit_->text().trimmed().isEmpty())
    return input_ ? tr("The input port needs a name.") : tr("The output port needs a name.");
  return vxtnames::nameProblem(nameEdit_->text(), input_ ? tr("input port name") : tr("output port name"));
}

std::optional<QString> VxtBasePortConfigurationWidget::optionalText(const QLineEdit* edit)
{
  // This is the counterpart of value_or in showBase: an absent value is shown as an empty field
  // and an empty field is read back as absent.
  const QString t = edit->text().trimmed();
  if (t.isEmpty())
    return std::nullopt;
  return t;
}

void VxtBasePortConfigurationWidget::refreshProblem()
{
  // The call is virtual, so the label also shows the problems a derived pane adds in its override.
  const QString problem = validateEdits();
  problemLabel_->setText(problem);
  problemLabel_->setVisible(!problem.isEmpty());
}

void VxtBasePortConfigurationWidget::showBase(const ui::xform::def::BasePort& port)
{
  // The blocker silences this widget's own signals, portChanged among them, until the function
  // returns; the line edits still emit theirs.
  const QSignalBlocker quiet(this); // showing a port is no edit of it
  loadedPortId_ = VxtPortId(port);
  nameEdit_->setText(port.name);
  displayNameEdit_->setText(port.displayName.value_or(QString()));
  descriptionEdit_->setText(port.description.value_or(QString()));
}

void VxtBasePortConfigurationWidget::revertNames(const ui::xform::def::BasePort& port)
{
  // Signals are not blocked here, so portChanged tells the banner about the restored names.
  nameEdit_->setText(port.name);
  displayNameEdit_->setText(port.displayName.value_or(QString()));
  refreshProblem();
}

void VxtBasePortConfigurationWidget::readBase(ui::xform::def::BasePort& port) const
{
  // Nothing is validated here, and members of the port other than these three stay as they are.
  port.name = nameEdit_->text().trimmed();
  port.displayName = optionalText(displayNameEdit_);
  port.description = optionalText(descriptionEdit_);
}
