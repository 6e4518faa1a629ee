#pragma once
// How the definitions of one user parameter differ between two workspaces:
// four change flags and two lists of setting codes. The codes name the
// settings that changed for the definition editor, which highlights them
// (settings codes in its section 0, choice codes in its section 1); a code
// means something only together with the settings kind or choice kind it
// was recorded for.

#include "ui/condexpr.h"
#include "ui/param/def/parameter.h"

#include "tmk/ustring.h"

#include <QList>
#include <QString>

#include <optional>

namespace ui::wksp::diff {

struct DefinitionDifferences
{
  bool settingsChanged = false; // other settings kind, or any member of the kind
  bool choiceChanged = false;   // other choice kind, any choice member or entry
  bool extrasChanged = false;   // any member of the extras group
  bool kindChanged = false;     // the settings kinds differ
  QList<int> settingsCodes;     // in the order appended, repeats kept
  QList<int> choiceCodes;       // in the order appended, repeats kept
};

// The record for two definitions that are not equivalent: the three change
// flags, and when one of them is set the kind flag and the settings and
// choice codes. None when settings, choice settings and extras all agree.
std::optional<DefinitionDifferences> compareDefinitions(const ui::param::def::Parameter& before,
                                                        const ui::param::def::Parameter& after);

// Appends the settings codes of the before definition's settings kind (and,
// for numbers, choice code 0 when the choice entries differ). Nothing when
// the after definition's settings are of another kind.
void compareSettings(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after,
                     DefinitionDifferences& differences);

// Appends the choice codes of two choice settings of one kind; an unset
// choice settings reads as the default (user-defined choices).
void compareChoiceSettings(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after,
                           DefinitionDifferences& differences);

// The attribute-choice branch of compareChoiceSettings.
void compareAttributeSettings(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after,
                              QList<int>& choiceCodes);

// Appends `code` when the two texts differ (exact, case-sensitive).
void appendIfDifferent(const QString& before, const QString& after, QList<int>& codes, int code);

// Fills each slot that is still empty with the first left (and right)
// operand met in a depth-first, left-to-right walk of the term.
void collectConditionOperands(const ui::condexpr::Term& term, std::optional<tmk::ex::UString<>>& left,
                              std::optional<tmk::ex::UString<>>& right);

} // namespace ui::wksp::diff
