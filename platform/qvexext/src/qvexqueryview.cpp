#include "qvexext/qvexqueryview.h"

#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterchoice.h"
#include "qvexext/qvexparameterfactory.h"
#include "qvexext/qvexparametergroup.h"
#include "qvexext/qvexparameterguilinetable.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexlog/qvexlogmanager.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/validatefields.h"
#include "ui/param/model/validator.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMutex>
#include <QSet>
#include <QVBoxLayout>

namespace def = ui::param::def;
using def::guitype::Type;
using ui::param::model::Parameter;

void QVEXQueryViewStyleHook::styleParameter(const QString&, const QColor&) {}

namespace {

// Each problem line is logged once per process, however often its form opens.
bool firstTimeSeen(const QString& line)
{
  static QMutex mutex;
  static QSet<QString> seen;
  QMutexLocker lock(&mutex);
  if (seen.contains(line))
    return false;
  seen.insert(line);
  return true;
}

// The name a rejected GUI line would have defined ("" when none is readable).
QString nameInLine(const QString& line)
{
  const QStringList tokens = line.simplified().split(QLatin1Char(' '));
  int at = tokens.value(0) == QLatin1String("GUI") ? 1 : 0;
  static const QStringList flags{QStringLiteral("OPTIONAL"), QStringLiteral("NO_EDIT"),
                                 QStringLiteral("LITERAL"), QStringLiteral("PRIVATE")};
  while (at < tokens.size() && flags.contains(tokens.at(at)))
    ++at;
  return tokens.value(at + 1);
}

} // namespace

QVEXQueryView::QVEXQueryView(ui::param::model::Form* form, QWidget* parent, QVEXFormatPrompt* formatPrompt,
                             QVEXQueryDialog* dialog, bool populateNow)
    : QScrollArea(parent), m_form(form), m_dialog(dialog), m_formatPrompt(formatPrompt)
{
  setObjectName(QStringLiteral("QVEXQueryView"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_validator = new ui::param::model::ValidateFields(this);
  if (form && !form->parent())
    form->setParent(this);
  if (form) {
    connect(form, &ui::param::model::Form::parameterValueChanged, this, &QVEXQueryView::formValueChanged);
    connect(form, &ui::param::model::Form::valuesChanged, this, [this] {
      applyActiveChoices();
      syncVisibility();
    });
    connect(form, &ui::param::model::Form::definitionChanged, this, &QVEXQueryView::updateFromQuery);
  }
  if (populateNow)
    populate();
}

QVEXQueryView::~QVEXQueryView()
{
  if (m_form)
    disconnect(m_form, nullptr, this, nullptr);
}

void QVEXQueryView::populate()
{
  m_contents = new QWidget;
  m_contents->setObjectName(QStringLiteral("queryViewContents"));
  auto* column = new QVBoxLayout(m_contents);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(6);
  noteDefinitionProblems();
  if (!m_problems.isEmpty()) {
    m_warning = new QLabel(m_contents);
    m_warning->setObjectName(QStringLiteral("definitionWarnings"));
    m_warning->setWordWrap(true);
    m_warning->setTextFormat(Qt::RichText);
    m_warning->setStyleSheet(
        QStringLiteral("QLabel { background: #fff4d6; border: 1px solid #d9a400; padding: 4px; }"));
    QStringList items;
    for (const QString& line : std::as_const(m_problems))
      items << QStringLiteral("<li><tt>%1</tt></li>").arg(line.toHtmlEscaped());
    m_warning->setText(tr("Some parameter definitions could not be read. Their values are kept as "
                          "they are; unknown types are edited as text:<ul>%1</ul>")
                           .arg(items.join(QString())));
    column->addWidget(m_warning);
  }
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  grid->setColumnStretch(1, 1);
  column->addLayout(grid);
  column->addStretch(1);
  if (m_form)
    addFields(m_form->rootParameterNames(), grid, m_contents);
  setWidget(m_contents);
  applyActiveChoices();
  syncVisibility();
  if (m_readOnly)
    setReadOnly(true);
}

void QVEXQueryView::clearFields()
{
  for (QVEXParameter* field : std::as_const(m_parameters))
    m_validator->remove(field->getValidator());
  m_parameters.clear();
  m_byName.clear();
  m_lastActive.clear();
  m_warning = nullptr;
  delete takeWidget();
  m_contents = nullptr;
}

void QVEXQueryView::noteDefinitionProblems()
{
  m_problems.clear();
  if (!m_form)
    return;
  // A dialog shows a working copy: the lines it could not read are its form's.
  const ui::param::model::Form* source = m_dialog && m_dialog->form() ? m_dialog->form() : m_form.data();
  m_problems = source->rejectedLines();
  for (const QString& name : m_form->parameterNames()) {
    const Parameter* p = m_form->parameterByName(name, true);
    if (p && !p->type().isEmpty() && !Type::knownTypes().contains(p->type()))
      m_problems << p->guiType().getAsString();
  }
  for (const QString& line : std::as_const(m_problems)) {
    if (!firstTimeSeen(line))
      continue;
    QVEXLogManager::instance()->logWarning(tr("Parameter definition not understood: %1").arg(line));
  }
}

void QVEXQueryView::addFields(const QStringList& names, QGridLayout* layout, QWidget* parent)
{
  for (const QString& name : names) {
    Parameter* p = m_form->parameterByName(name, true);
    if (!p)
      continue;
    QVEXParameter* field = QVEXParameterFactory::createParameter(p, parent);
    if (!field)
      continue;
    addField(field, layout);
    if (auto* group = qobject_cast<QVEXParameterGroup*>(field))
      addFields(p->memberNames(), group->getGroupLayout(), group->getGroupLayout()->parentWidget());
  }
}

void QVEXQueryView::addField(QVEXParameter* field, QGridLayout* layout)
{
  const int row = layout->rowCount();
  if (QLabel* label = field->label()) {
    label->setParent(layout->parentWidget());
    layout->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(field, row, 1);
  } else {
    layout->addWidget(field, row, 0, 1, 2);
  }
  field->setView(this);
  m_parameters << field;
  m_byName.insert(field->name(), field);
  for (const auto& [widget, style] : field->customEditors())
    registerCustomParameter(field->name(), widget, style);
  m_validator->add(field->getValidator());
  if (auto* group = qobject_cast<QVEXParameterGroup*>(field))
    connect(group, &QVEXParameterGroup::activeChanged, this, [this] { revalidateAll(); });
}

void QVEXQueryView::formValueChanged(const QString& name, const QString& value)
{
  QVEXParameter* field = m_byName.value(name);
  if (field && !field->isCommitting() && !m_quiet && m_form)
    if (const Parameter* p = m_form->parameterByName(name, true); p && field->value() != p->storedValue())
      field->refreshFromModel();
  emit parameterChanged(name, value);
}

void QVEXQueryView::applyActiveChoices()
{
  if (!m_form)
    return;
  for (QVEXParameter* field : std::as_const(m_parameters)) {
    auto* choice = qobject_cast<QVEXParameterChoice*>(field);
    if (!choice || choice->activatedGroups().isEmpty() || !choice->parameter())
      continue;
    const QString current = choice->parameter()->value();
    const bool changed =
        m_lastActive.value(choice->name()) != current || !m_lastActive.contains(choice->name());
    m_lastActive.insert(choice->name(), current);
    const QHash<QString, QString> groups = choice->activatedGroups();
    const QSet<QString> enabling = choice->enablingValues();
    const auto chosenEntry = groups.constFind(current);
    QSet<QString> done;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
      const QString& name = it.value();
      if (done.contains(name))
        continue;
      done.insert(name);
      Parameter* group = m_form->parameterByName(name, true);
      if (!group)
        continue;
      // The chosen entry switches the group on ("++") or off (a plain
      // name). An entry that does not name it leaves it off when some entry
      // must switch it on, else on: a custom colour field shows unless a
      // palette colour is chosen; an advanced group only for its entry.
      const bool namedByChosen = chosenEntry != groups.cend() && chosenEntry.value() == name;
      bool shown = namedByChosen && enabling.contains(current);
      if (!namedByChosen) {
        bool optIn = false;
        for (auto other = groups.cbegin(); other != groups.cend() && !optIn; ++other)
          optIn = other.value() == name && enabling.contains(other.key());
        shown = !optIn;
      }
      // Only a change: hiding a group re-evaluates the whole form's rules.
      if (group->hiddenForAnyReason(Parameter::kOwner) != !shown)
        group->setHidden(!shown, Parameter::kOwner);
      if (shown && namedByChosen && changed && choice->openedGroups().contains(name))
        if (auto* groupField = qobject_cast<QVEXParameterGroup*>(m_byName.value(name)))
          groupField->setIsOpen(true);
    }
  }
}

void QVEXQueryView::syncVisibility()
{
  if (!m_form || m_syncing)
    return;
  m_syncing = true;
  const auto valueOf = [this](const QString& n) {
    const Parameter* p = m_form->parameterByName(n, true);
    return p ? p->value() : QString();
  };
  // Members before their groups, so that a group sees whether any member shows.
  for (auto it = m_parameters.crbegin(); it != m_parameters.crend(); ++it) {
    QVEXParameter* field = *it;
    const Parameter* p = field->parameter();
    if (!p)
      continue;
    bool hidden = p->hidden();
    if (auto* group = qobject_cast<QVEXParameterGroup*>(field))
      hidden = !group->isGroupForcedVisible() &&
               (hidden || (!p->memberNames().isEmpty() && !group->hasVisibleMembers()));
    if (field->isHidden() != hidden)
      field->setHidden(hidden);
    // A rule may show a field read-only.
    const def::Parameter& d = p->definition();
    const bool ruleReadOnly =
        (d.condition && d.condition->evaluate(valueOf) == def::VisibilityProperty::kShownReadOnly) ||
        (!d.condition && d.visibility && d.visibility->state == def::VisibilityProperty::kShownReadOnly);
    if (field->isReadOnly() != (m_readOnly || ruleReadOnly))
      field->setReadOnly(m_readOnly || ruleReadOnly);
  }
  m_syncing = false;
  revalidateAll();
}

void QVEXQueryView::revalidateAll()
{
  for (QVEXParameter* field : std::as_const(m_parameters))
    field->validate();
}

void QVEXQueryView::setReadOnly(bool readOnly)
{
  m_readOnly = readOnly;
  for (QVEXParameter* field : std::as_const(m_parameters))
    field->setReadOnly(readOnly);
  if (!readOnly)
    syncVisibility();
}

void QVEXQueryView::commitViewChanges()
{
  for (QVEXParameter* field : std::as_const(m_parameters))
    if (auto* table = qobject_cast<QVEXParameterGuiLineTable*>(field))
      table->forceEditCommit();
}

void QVEXQueryView::queryValues(bool includeHidden, QHash<QString, QString>& values,
                                QHash<QString, QString>& annotations) const
{
  if (!m_form)
    return;
  const QHash<QString, QString> own = m_form->toDict(includeHidden);
  for (auto it = own.cbegin(); it != own.cend(); ++it)
    values.insert(it.key(), it.value());
  // A parameter whose line could not be read keeps its stored value.
  const ui::param::model::Form* source = m_dialog && m_dialog->form() ? m_dialog->form() : m_form.data();
  const QHash<QString, QString> macros = source->defaultMacroValues();
  for (const QString& line : source->rejectedLines()) {
    const QString name = nameInLine(line);
    if (!name.isEmpty() && macros.contains(name) && !values.contains(name))
      values.insert(name, macros.value(name));
  }
  const auto notes = m_form->annotations();
  for (auto it = notes.cbegin(); it != notes.cend(); ++it)
    if (m_form->parameterByName(it.key(), true))
      annotations.insert(it.key(), it.value().text);
}

void QVEXQueryView::setQueryValues(const QHash<QString, QString>& values, bool updateWidgets)
{
  if (!m_form)
    return;
  // Without updateWidgets the fields keep showing what they show.
  const bool wasQuiet = m_quiet;
  m_quiet = !updateWidgets;
  m_form->beginBatchUpdate();
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    if (Parameter* p = m_form->parameterByName(it.key(), true))
      p->setValue(it.value());
  m_form->endBatchUpdate();
  m_quiet = wasQuiet;
}

QVEXStringPairList QVEXQueryView::helpContexts() const
{
  return m_form ? m_form->helpContexts() : QVEXStringPairList();
}

QVEXParameter* QVEXQueryView::parameterNamed(const QString& name) const { return m_byName.value(name); }

QVEXParameterGroup* QVEXQueryView::parameterGroupNamed(const QString& name) const
{
  return qobject_cast<QVEXParameterGroup*>(m_byName.value(name));
}

QList<QPair<QWidget*, std::function<void(const QString&, const QColor&)>>>
QVEXQueryView::customParametersNamed(const QString& name) const
{
  QList<QPair<QWidget*, std::function<void(const QString&, const QColor&)>>> found;
  for (const auto& [widget, style] : m_custom.value(name))
    if (widget) // the widgets of rebuilt fields are gone
      found.append({widget.data(), style});
  return found;
}

void QVEXQueryView::registerCustomParameter(const QString& name, QWidget* widget,
                                            std::function<void(const QString&, const QColor&)> style)
{
  if (!widget)
    return;
  auto& entries = m_custom[name];
  entries.removeIf([](const auto& entry) { return entry.first.isNull(); });
  entries.append({QPointer<QWidget>(widget), std::move(style)});
}

void QVEXQueryView::setHorizontalScroll(Qt::ScrollBarPolicy policy) { setHorizontalScrollBarPolicy(policy); }

void QVEXQueryView::conserveHorizontalSpace()
{
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (QVEXParameter* field : std::as_const(m_parameters))
    if (field->label())
      field->label()->setWordWrap(true);
}

void QVEXQueryView::updateFromQuery()
{
  clearFields();
  populate();
}

void QVEXQueryView::updateLimitHeight()
{
  if (!m_contents)
    return;
  const int wanted = m_contents->sizeHint().height() + 2 * frameWidth();
  setMaximumHeight(std::max(wanted, 40));
}

void QVEXQueryView::openTopLevelDisclosureGroups()
{
  if (!m_form)
    return;
  for (const QString& name : m_form->rootParameterNames())
    if (QVEXParameterGroup* group = parameterGroupNamed(name); group && group->isExpandable())
      group->setIsOpen(true);
}

void QVEXQueryView::closeTopLevelDisclosureGroups()
{
  if (!m_form)
    return;
  for (const QString& name : m_form->rootParameterNames())
    if (QVEXParameterGroup* group = parameterGroupNamed(name); group && group->isExpandable())
      group->setIsOpen(false);
}

QString QVEXQueryView::firstProblem() const
{
  for (QVEXParameter* field : m_parameters) {
    if (field->isValid() || !field->getValidator())
      continue;
    const QString prompt = field->parameter() ? field->parameter()->captionNoColon() : field->name();
    return QStringLiteral("%1: %2").arg(prompt, field->getValidator()->message());
  }
  return QString();
}

QVEXParameter* QVEXQueryView::currentParameter() const
{
  QWidget* focus = QApplication::focusWidget();
  if (!focus)
    return nullptr;
  // The innermost field holding the focus (groups hold their members).
  for (auto it = m_parameters.crbegin(); it != m_parameters.crend(); ++it)
    if ((*it)->isAncestorOf(focus) && !qobject_cast<QVEXParameterGroup*>(*it))
      return *it;
  return nullptr;
}
