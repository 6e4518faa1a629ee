/*
 * Lets a single outer parameter be edited through a whole nested form. The constructor builds a
 * model form from the given lines, notes its starting values as defaults and lays a query view
 * over it. The field's value is one text, a quoted list of names and values in turn. showValue
 * unpacks that text into the inner view, and editorValue packs the inner form's values again after
 * the view reports a change.
 */
#include "qvexext/qvexparameterinnerform.h"

#include "qvexext/qvexqueryview.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

#include <QFrame>

QVEXParameterInnerForm::QVEXParameterInnerForm(ui::param::model::Parameter* parameter,
                                               const QStringList& lines, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  createLabel();
  const ui::param::def::IUIContext* context =
      parameter && parameter->form() ? parameter->form()->context() : nullptr;
  m_form = new ui::param::model::Form(lines, context);
  // Taken before a stored value reaches the form, because showValue falls back on these defaults.
  m_defaults = m_form->toDict(true);
  m_inner = new QVEXQueryView(m_form, this);
  m_inner->setObjectName(QStringLiteral("innerView_") + name());
  m_inner->setFrameShape(QFrame::StyledPanel);
  // The nested fields show whole: the outer view scrolls.
  m_inner->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fitInnerView();
  setEditorWidget(m_inner);
  refreshFromModel();
  // Connected after the first fill, so that filling the fields here is not taken for an edit.
  connect(m_inner, &QVEXQueryView::parameterChanged, this, [this] { editorChanged(); });
}

void QVEXParameterInnerForm::fitInnerView()
{
  if (QWidget* contents = m_inner->widget()) {
    contents->adjustSize();
    // The frame takes room above and below: a content hint of 120 with a frame width of 1 gives
    // 122. Equal minimum and maximum then fix the height.
    m_inner->setMinimumHeight(contents->sizeHint().height() + 2 * m_inner->frameWidth());
    m_inner->setMaximumHeight(m_inner->minimumHeight());
  }
}

QHash<QString, QString> QVEXParameterInnerForm::innerValues() const { return m_form->toDict(true); }

// Names listed in order come first and the others follow sorted, since a QHash has no fixed order
// and equal values should give equal text. With order B, A and the values A=1, B=2, C=3 the pairs
// are B,2,A,1,C,3.
QString QVEXParameterInnerForm::joinValues(const QHash<QString, QString>& values, const QStringList& order)
{
  QStringList pairs;
  QStringList names;
  for (const QString& name : order)
    if (values.contains(name))
      names << name;
  QStringList rest;
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    if (!names.contains(it.key()))
      rest << it.key();
  rest.sort();
  names << rest;
  for (const QString& name : std::as_const(names))
    pairs << name << values.value(name);
  // Every element quoted: an empty value keeps its place.
  return ui::core::listToSdfString(pairs, QStringLiteral(","), 1);
}

QHash<QString, QString> QVEXParameterInnerForm::splitValues(const QString& value)
{
  QHash<QString, QString> values;
  const QStringList pairs = ui::core::sdfStringToList(value);
  // A last name without a value is dropped, and a name that occurs twice keeps its later value.
  for (int i = 0; i + 1 < pairs.size(); i += 2)
    values.insert(pairs.at(i), pairs.at(i + 1));
  return values;
}

QString QVEXParameterInnerForm::editorValue() const
{
  return joinValues(m_form->toDict(true), m_form->parameterNames());
}

void QVEXParameterInnerForm::showValue(const QString& value)
{
  // A value names only what it holds: the other fields show their defaults.
  QHash<QString, QString> values = m_defaults;
  // Names unknown to the inner form are passed over, so the view gets just the fields it can show.
  const QHash<QString, QString> stored = splitValues(value);
  for (auto it = stored.cbegin(); it != stored.cend(); ++it)
    if (m_form->parameterByName(it.key()))
      values.insert(it.key(), it.value());
  m_inner->setQueryValues(values);
}

void QVEXParameterInnerForm::applyReadOnly(bool readOnly) { m_inner->setReadOnly(readOnly); }

// The inner fields check their own values; the field is valid while they
// are, so that a form's OK waits for them too.
bool QVEXParameterInnerForm::check(const QString&, QString& message) const
{
  message = m_inner ? m_inner->firstProblem() : QString();
  return message.isEmpty();
}
