/*
 * Turns the document's parameters into the text of a two-line form and lets the base query dialog
 * run it. The entry list is built first, then encoded into a GUI line with a default, and after
 * acceptance the choice is read back from the form under the same parameter name.
 */
#include "selectfromparameterlistdialog.h"

#include "dovparameters.h"
#include "ui/param/model/form.h"
#include "vexuicore/text.h"

namespace {

const QString kSelectParameter = QStringLiteral("SELECT_PARAMETER");
const QString kSeparator = QStringLiteral("-----");

ui::param::model::Form* buildParameterChoiceForm(const QList<int>& kinds, const QString& title,
                                                 const QString& label, GlobalParameterMgr* parameters)
{
  const QStringList entries = SelectFromParameterListDialog::choiceEntries(kinds, parameters);
  QString first;
  // Stays empty when there are only separators, that is, when no parameter matches the kinds.
  for (const QString& entry : entries)
    if (entry != kSeparator) {
      first = entry;
      break;
    }
  QString gui = QStringLiteral("GUI CHOICE_ENCODED ") + kSelectParameter + QLatin1Char(' ');
  for (const QString& entry : entries)
    gui += ui::core::vexParsableTextEncode(entry) + QLatin1Char('%');
  // Overwrites the '%' after the last entry, which ends the list. With entries needing no
  // encoding, "-----%A%" becomes "-----%A " and the label follows. The list is never empty, since
  // choiceEntries() starts with a separator.
  gui[gui.size() - 1] = QLatin1Char(' ');
  gui += QLatin1Char(' ') + label;
  // The first parameter is offered, so that OK means a choice.
  const QStringList lines{QStringLiteral("DEFAULT_MACRO ") + kSelectParameter + QLatin1Char(' ') +
                              ui::core::vexParsableTextEncode(first),
                          gui};
  auto* form = new ui::param::model::Form(lines, nullptr);
  form->setTitle(title);
  return form;
}

} // namespace

QStringList SelectFromParameterListDialog::choiceEntries(const QList<int>& kinds,
                                                         GlobalParameterMgr* parameters)
{
  // The leading separator is present even without a parameter manager. Each later group closes
  // with its own only if it added names, so two separators never stand side by side.
  QStringList entries{kSeparator};
  if (!parameters)
    return entries;
  if (kinds.contains(DeploymentParameterKind)) {
    const QStringList names = parameters->getParameters(DeploymentParameterKind);
    entries += names;
    if (!names.isEmpty())
      entries.append(kSeparator);
  }
  if (kinds.contains(UserParameterKind)) {
    // Records of this kind may all be skipped below, so the separator depends on a name having
    // been added.
    bool added = false;
    for (const GlobalParameterRecord& record : parameters->records()) {
      if (record.kind != UserParameterKind)
        continue;
      // A group is walked into; only its members hold values.
      if (record.isGroup || record.guiLine.contains(QLatin1String(" MESSAGE ")))
        continue;
      entries.append(record.name);
      added = true;
    }
    if (added)
      entries.append(kSeparator);
  }
  if (kinds.contains(1))
    entries += parameters->getParameters(1);
  return entries;
}

SelectFromParameterListDialog::SelectFromParameterListDialog(const QList<int>& kinds, const QString& title,
                                                             const QString& label, const QString& helpContext,
                                                             GlobalParameterMgr* parameters, QString* result,
                                                             QWidget* parent)
    : QVEXQueryDialog(buildParameterChoiceForm(kinds, title, label, parameters), parent), m_result(result)
{
  // The base edits a copy of the form; the one built here stays with the
  // dialog.
  form()->setParent(this);
  setWindowTitle(title);
  setHelpContext(helpContext);
}

SelectFromParameterListDialog::~SelectFromParameterListDialog() = default;

int SelectFromParameterListDialog::exec()
{
  const int result = QVEXQueryDialog::exec();
  // On refusal the caller's string keeps its value. The string is held by pointer and must outlive
  // this call.
  if (result == QDialog::Accepted && m_result)
    *m_result = form()->toDict(false).value(kSelectParameter);
  return result;
}
