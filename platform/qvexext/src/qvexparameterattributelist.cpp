/*
 * Edits a list of attribute names as encoded text, with a button that opens a selection dialog
 * over the names on offer. The line edit is the one place the value lives: editorValue() derives
 * it from the text, showValue() writes it there, and the dialog takes its preselection from it and
 * writes its result back. The first fill happens before textChanged is connected, so it does not
 * reach editorChanged() through that signal.
 */
#include "qvexparameterattributelist.h"

#include "qvexext/qvexselectiondialog.h"
#include "ui/param/def/iuicontext.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

#include <QLineEdit>
#include <QToolButton>

namespace def = ui::param::def;

QVEXParameterAttributeList::QVEXParameterAttributeList(ui::param::model::Parameter* parameter,
                                                       QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  createLabel();
  m_edit = new QLineEdit(this);
  setEditorWidget(m_edit);
  m_picker = new QToolButton(this);
  m_picker->setObjectName(QStringLiteral("pick_") + name());
  m_picker->setText(QStringLiteral("..."));
  m_picker->setToolTip(tr("Choose attributes"));
  setAuxiliaryControl(m_picker);
  refreshFromModel();
  connect(m_edit, &QLineEdit::textChanged, this, [this] { editorChanged(); });
  connect(m_picker, &QToolButton::clicked, this, [this] { runOwnDialog(this); });
}

// Shared with the attribute case of QVEXParameterChoice, so it works without a field. Names keep
// the order of their source, and empty or repeated ones are dropped; a null parameter gives an
// empty list.
QStringList QVEXParameterAttributeList::attributeNames(const ui::param::model::Parameter* parameter)
{
  QStringList names;
  if (!parameter)
    return names;
  const def::IUIContext* context = parameter->form() ? parameter->form()->context() : nullptr;
  if (context) {
    QList<vxw::AttributeDef> attributes;
    if (!context->getAttributeList(parameter->name(), parameter->definition(), attributes)) {
      // The first part of the config token may name an input: ROADS%X gives the tag ROADS. A tag
      // the context does not list as an input falls back to the context's general attribute list.
      const QString tag = parameter->guiType().getConfigToken().split(QLatin1Char('%')).value(0);
      if (!tag.isEmpty() && context->getInputTags().contains(tag))
        attributes = context->getInputAttributeList(tag);
      else
        attributes = context->getAttributeList();
    }
    for (const vxw::AttributeDef& a : std::as_const(attributes))
      if (!a.name.isEmpty() && !names.contains(a.name))
        names << a.name;
    if (names.isEmpty())
      names = context->getSourceAttributeNames();
  }
  if (const auto& choices = parameter->definition().choiceSettings; choices && choices->entries)
    for (const def::ChoiceElement& e : *choices->entries)
      if (const QString n = e.value.toString(); !n.isEmpty() && !names.contains(n))
        names << n;
  return names;
}

bool QVEXParameterAttributeList::runOwnDialog(QWidget* parent)
{
  if (isReadOnly())
    return false;
  const QStringList items = attributeNames(parameter());
  // The split also decodes, so the selection can be matched with the plain names in items; the
  // chosen names are encoded again below.
  const QStringList selected = ui::core::vexParsableTextDecodedSplit(editorValue(), QStringLiteral(" "));
  QStringList chosen;
  const QString title = parameter() ? parameter()->captionNoColon() : name();
  if (!QVEXSelectionDialog(items, selected, {}, title, false, true, false, true, chosen, parent))
    return false;
  QStringList encoded;
  for (const QString& n : std::as_const(chosen))
    encoded << ui::core::vexParsableTextEncode(n);
  showValue(encoded.join(QLatin1Char(' ')));
  editorChanged();
  return true;
}

QString QVEXParameterAttributeList::editorValue() const
{
  QStringList encoded;
  // Decoding first keeps a name already written as a<space>b from being encoded a second time.
  // Runs of blanks give no empty names.
  for (const QString& n : m_edit->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    encoded << ui::core::vexParsableTextEncode(ui::core::vexParsableTextDecode(n));
  return encoded.join(QLatin1Char(' '));
}

void QVEXParameterAttributeList::showValue(const QString& value)
{
  // Names are shown as stored: a blank inside a name stays encoded, so the
  // blank-separated list reads back the same.
  m_edit->setText(value);
}

void QVEXParameterAttributeList::applyReadOnly(bool readOnly)
{
  m_edit->setReadOnly(readOnly);
  m_picker->setEnabled(!readOnly);
}
