#include "qvexext/qvexparameter.h"

#include "qvexext/qvexqueryview.h"
#include "qvexparameterfieldvalidator.h"
#include "qvexres/qvexresourcemanager.h"
#include "seams/calls.h"
#include "ui/param/def/form.h"
#include "ui/param/def/iuicontext.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/validatefields.h"
#include "vexuicore/safetextdocument.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace def = ui::param::def;

const QString QVEXParameter::kMenuButtonStyleSheet = QStringLiteral(
    "QToolButton { border: none; padding: 1px; } QToolButton::menu-indicator { image: none; }");

QVEXParameter::QVEXParameter(ui::param::model::Parameter* parameter, QWidget* parent)
    : QWidget(parent), m_parameter(parameter), m_name(parameter ? parameter->name() : QString())
{
  setObjectName(QStringLiteral("field_") + m_name);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  m_row = new QHBoxLayout;
  m_row->setContentsMargins(0, 0, 0, 0);
  m_row->setSpacing(4);
  column->addLayout(m_row);
  m_validator = new QVEXParameterFieldValidator(this);
}

QVEXParameter::~QVEXParameter()
{
  // The label lives in the view's layout, not in this widget.
  delete m_label;
}

ui::param::model::Parameter* QVEXParameter::parameter() const { return m_parameter; }

QLabel* QVEXParameter::messageLabel() const
{
  if (!m_message) {
    auto* self = const_cast<QVEXParameter*>(this);
    m_message = new QLabel(self);
    m_message->setObjectName(QStringLiteral("message_") + m_name);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #c0392b;"));
    m_message->setVisible(false);
    static_cast<QVBoxLayout*>(self->layout())->addWidget(m_message);
  }
  return m_message;
}

void QVEXParameter::setView(QVEXQueryView* view) { m_view = view; }

QVEXQueryView* QVEXParameter::view() const { return m_view; }

void QVEXParameter::createLabel()
{
  if (m_label || !m_parameter)
    return;
  m_label = new QLabel(m_parameter->captionAddColon());
  m_label->setObjectName(QStringLiteral("label_") + m_name);
  // The prompt comes from a definition file: shown as written.
  m_label->setTextFormat(Qt::PlainText);
  if (m_parameter->form())
    m_label->setToolTip(ui::core::plainToolTip(m_parameter->form()->toolTip(m_name, {})));
}

void QVEXParameter::setEditorWidget(QWidget* editor)
{
  m_editor = editor;
  if (editor->objectName().isEmpty())
    editor->setObjectName(m_name);
  m_row->insertWidget(0, editor, 1);
  if (m_label)
    m_label->setBuddy(editor);
}

void QVEXParameter::setAuxiliaryControl(QWidget* control)
{
  m_auxiliary = control;
  m_row->addWidget(control);
}

QString QVEXParameter::value() const { return editorValue(); }

void QVEXParameter::setToValue(const QString& value)
{
  m_loading = true;
  showValue(value);
  m_loading = false;
  validate();
  commitValue(value);
}

void QVEXParameter::refreshFromModel()
{
  if (!m_parameter)
    return;
  m_loading = true;
  showValue(m_parameter->storedValue());
  m_loading = false;
  validate();
}

ui::param::model::Validator* QVEXParameter::getValidator() const { return m_validator; }

void QVEXParameter::addValidator(ui::param::model::Validator* validator)
{
  if (!validator || m_extraValidators.contains(validator))
    return;
  m_extraValidators << validator;
  if (m_view && m_view->validator())
    m_view->validator()->add(validator);
  connect(validator, &ui::param::model::Validator::validityChanged, this, [this] { validate(); });
  validate();
}

void QVEXParameter::setValueCheck(ValueCheck check)
{
  m_valueCheck = std::move(check);
  validate();
}

void QVEXParameter::removeValidator(ui::param::model::Validator* validator)
{
  if (!m_extraValidators.removeAll(validator))
    return;
  if (m_view && m_view->validator())
    m_view->validator()->remove(validator);
  disconnect(validator, nullptr, this, nullptr);
  validate();
}

void QVEXParameter::validate()
{
  m_validator->validate();
  updateMessage();
}

bool QVEXParameter::isValid() const { return m_validator->isValid(); }

void QVEXParameter::updateMessage()
{
  const QString message = m_validator->isValid() ? QString() : m_validator->message();
  if (message.isEmpty() && !m_message)
    return;
  messageLabel()->setText(message);
  m_message->setVisible(!message.isEmpty());
}

bool QVEXParameter::required() const { return m_parameter && !m_parameter->optional(); }

bool QVEXParameter::check(const QString& value, QString& message) const
{
  if (required() && value.trimmed().isEmpty()) {
    message = tr("A value is required.");
    return false;
  }
  return true;
}

void QVEXParameter::setHidden(bool hidden)
{
  QWidget::setHidden(hidden);
  if (m_label)
    m_label->setHidden(hidden);
}

void QVEXParameter::setReadOnly(bool readOnly)
{
  m_readOnly = readOnly;
  applyReadOnly(readOnly);
  validate();
}

void QVEXParameter::applyReadOnly(bool readOnly)
{
  if (m_editor)
    m_editor->setEnabled(!readOnly);
  if (m_auxiliary)
    m_auxiliary->setEnabled(!readOnly);
}

void QVEXParameter::styleValue(const QColor& colour)
{
  m_styledValue = colour;
  platform::seams::Calls::record(QStringLiteral("qvexext"), QStringLiteral("styleValue"),
                                 {m_name, colour.name(QColor::HexArgb)});
  applyValueStyle(colour);
}

void QVEXParameter::applyValueStyle(const QColor& colour)
{
  if (!m_editor)
    return;
  // The comparison colours are pale backgrounds: as a text colour they
  // would all but hide the value. The field (and a check box's box) is
  // filled with the colour instead.
  if (!colour.isValid()) {
    m_editor->setPalette(QPalette());
    m_editor->setAutoFillBackground(false);
    return;
  }
  QPalette palette = m_editor->palette();
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
    palette.setColor(role, colour);
  m_editor->setPalette(palette);
  m_editor->setAutoFillBackground(true);
}

void QVEXParameter::highlightLabel(const QColor& colour)
{
  if (m_label)
    m_label->setStyleSheet(colour.isValid() ? QStringLiteral("background-color: %1;").arg(colour.name())
                                            : QString());
}

bool QVEXParameter::runOwnDialog(QWidget*) { return false; }

void QVEXParameter::editorChanged()
{
  if (m_loading)
    return;
  validate();
  commitValue(editorValue());
}

void QVEXParameter::commitValue(const QString& value)
{
  if (m_loading || !m_parameter || m_readOnly)
    return;
  if (m_parameter->storedValue() == value)
    return;
  m_committing = true;
  m_parameter->setValue(value);
  m_committing = false;
  emit valueChanged(value);
}

void QVEXParameter::addUserParameterButtonIfAccepted()
{
  if (!m_parameter || m_parameter->literalOnly() || !m_parameter->form())
    return;
  const def::IUIContext* context = m_parameter->form()->context();
  if (!context || !(context->getSupportedValueTypes(m_name) & def::Parameter::kParameterReference))
    return;
  m_userParameterButton = new QToolButton(this);
  m_userParameterButton->setObjectName(QStringLiteral("userParameterButton_") + m_name);
  m_userParameterButton->setIcon(icon(2));
  m_userParameterButton->setToolTip(tr("User Parameter"));
  m_userParameterButton->setStyleSheet(kMenuButtonStyleSheet);
  // The menu is made on first use: most fields never open it.
  connect(m_userParameterButton, &QToolButton::clicked, this, [this] {
    m_userParameterButton->setMenu(userParameterMenu());
    m_userParameterButton->setPopupMode(QToolButton::InstantPopup);
    m_userParameterButton->showMenu();
  });
  m_row->addWidget(m_userParameterButton);
}

QMenu* QVEXParameter::userParameterMenu()
{
  if (!m_userParameterButton)
    return nullptr;
  if (m_userParameterMenu)
    return m_userParameterMenu;
  const def::IUIContext* context =
      m_parameter && m_parameter->form() ? m_parameter->form()->context() : nullptr;
  auto* menu = new QMenu(m_userParameterButton);
  menu->setObjectName(QStringLiteral("userParameterMenu"));
  m_userParameterMenu = menu;
  // Filled when shown: the user parameters may change while the form is open.
  connect(menu, &QMenu::aboutToShow, this, [this, menu, context] {
    menu->clear();
    const def::Form* userForm = context ? context->getUserParameterForm() : nullptr;
    if (userForm) {
      for (const QString& name : userForm->parameterNames()) {
        const def::Parameter* p = userForm->findParameterDefinition(name);
        if (!p || name.startsWith(QLatin1String("__")) || p->settings.index() == def::kGroupKind ||
            p->settings.index() == def::kMessageKind)
          continue;
        QAction* action = menu->addAction(name, this, [this, name] { insertReference(name); });
        action->setObjectName(QStringLiteral("reference_") + name);
      }
    }
    if (!menu->isEmpty())
      menu->addSeparator();
    QAction* create =
        menu->addAction(tr("Create User Parameter..."), this, [this] { createUserParameterFromField(); });
    create->setObjectName(QStringLiteral("createUserParameter"));
  });
  return menu;
}

void QVEXParameter::insertReference(const QString& name)
{
  if (m_readOnly)
    return;
  setToValue(QStringLiteral("$(%1)").arg(name));
}

void QVEXParameter::createUserParameterFromField()
{
  if (!m_parameter || !m_parameter->form() || m_readOnly)
    return;
  const def::IUIContext* context = m_parameter->form()->context();
  if (!context)
    return;
  QStringList reserved;
  if (const def::Form* userForm = context->getUserParameterForm())
    reserved = userForm->parameterNames();
  const QSet<QString> taken(reserved.begin(), reserved.end());
  // The field's definition, its current value as default, under a free name.
  def::Parameter proposal = m_parameter->definition();
  QString name = m_name;
  for (int n = 2; taken.contains(name); ++n)
    name = m_name + QLatin1Char('_') + QString::number(n);
  proposal.name = name;
  if (proposal.guiType)
    proposal.guiType->setName(name);
  const QString current = editorValue();
  if (!current.isEmpty())
    proposal.defaultValue = QVariant(current);
  if (!context->createUserParameter(this, proposal, reserved))
    return;
  insertReference(proposal.name);
}

QString QVEXParameter::iconPath(int kind)
{
  switch (kind) {
  case 3:
    return QVEXResourceManager::getResource(qvexres::Icon::kUserParameterPublished);
  case 4:
    return QVEXResourceManager::getResource(qvexres::Icon::kDeploymentParameter);
  case 6:
    return QVEXResourceManager::getResource(qvexres::Icon::kVessenParameter);
  default:
    return QVEXResourceManager::getResource(qvexres::Icon::kUserParameter);
  }
}

QIcon QVEXParameter::icon(int kind)
{
  switch (kind) {
  case 3:
    return QVEXResourceManager::getResourceIcon(qvexres::Icon::kUserParameterPublished);
  case 4:
    return QVEXResourceManager::getResourceIcon(qvexres::Icon::kDeploymentParameter);
  case 5:
    return QVEXResourceManager::getResourceIcon(qvexres::Icon::kVessenParameter);
  default:
    return QVEXResourceManager::getResourceIcon(qvexres::Icon::kUserParameter);
  }
}
