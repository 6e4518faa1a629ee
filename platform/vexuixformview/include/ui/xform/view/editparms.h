#pragma once
// The transformer parameter editor: shows a transformer's parameter form in
// a modal dialog titled with the transformer's name and writes the values
// back into the definition only when the user accepts. Used by the dialog
// editor of the authoring program for one transformer at a time.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/param/def/paramholder.h"

class TransformerCfg;
namespace ui::param::def {
class IUIContext;
}
namespace vex::v1_1 {
class ISession;
}

namespace ui::xform::view {

struct EditParamsInput
{
  WId parentWindow = 0;
  vex::v1_1::ISession* session = nullptr;
  QStringList parameterNames;
  ui::param::def::IUIContext* context = nullptr;
  // The definition edited in place (its parameter values).
  TransformerCfg* current = nullptr;
  // Upgrade only: the definition before the upgrade and its context.
  TransformerCfg* saved = nullptr;
  ui::param::def::IUIContext* savedContext = nullptr;
  QString text;
};

struct EditParamsOutput
{
  // User parameters the user created from the form's fields.
  QList<ui::param::def::ParamHolder> createdParameters;
  // Item renames the form reports (kept by the caller's edit operation).
  QHash<QString, QString> map1;
  QHash<QString, QString> map2;
};

// 0 accepted, 1 cancelled, 2 needs review, anything else not applied.
// `single` is false when the caller edits many transformers silently.
int editParms(const EditParamsInput& input, EditParamsOutput& output, bool single);

// What a scripted answer of kind "editparms" receives as its dialog object:
// the input and output of the call. The callback may change parameter
// values of `input->current`, set its definitionReplaced flag or fill the
// output; its value (or the answer's value) is the result.
class EditParamsRequest : public QObject
{
  Q_OBJECT
public:
  EditParamsRequest(const EditParamsInput* input, EditParamsOutput* output, bool single)
      : input(input), output(output), single(single)
  {}
  const EditParamsInput* input;
  EditParamsOutput* output;
  bool single;
};

} // namespace ui::xform::view
