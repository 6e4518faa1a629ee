#pragma once
// The form in which the user edits one user parameter's default value: the
// parameter's own definition, preceded by the parameters it depends on, so
// that the form works on its own; and the renaming of the parameters a
// definition refers to.

#include <QHash>
#include <QString>

class GlobalParameterMgr;

namespace ui::param::def {
struct Form;
struct Parameter;
} // namespace ui::param::def

// Appends to `form` the dependencies of a dynamic object browser, hidden
// text parameters standing for the literal values the definition refers to,
// then the definition itself (shown); fills the start values and the title.
void editUserParameterDefault(GlobalParameterMgr& manager, const QString& name, ui::param::def::Form& form,
                              QHash<QString, QString>& startValues,
                              const ui::param::def::Parameter& definition);

// Renames the references to `oldName` in a table's columns or a reader-value
// choice; true when one was changed.
bool renameParameterInDefinition(ui::param::def::Parameter& parameter, const QString& oldName,
                                 const QString& newName);
