/*
 * Implements the undoable steps for the port list and for the editing panes. Port operations look
 * the list up again at each call, do nothing without one, and remember ports by identity or by
 * copy. Pane operations hold a pointer to their pane and swap between an old and a new state, the
 * new one being captured before the first redo. Undo expects the list to be as redo left it, since
 * recorded names and neighbours are looked up in it again.
 */
#include "vxtoperations.h"

#include "vxteditorwindow.h"
#include "vxtpanes.h"
#include "vxtportconfig.h"
#include "vxtportmgrwidget.h"

using ui::xform::def::InputPort;
using ui::xform::def::OutputPort;

namespace {
VxtPortMgrWidget* portList()
{
  VxtEditorWindow* window = VxtEditorWindow::instance();
  return window ? window->portList() : nullptr;
}

// An id with an empty name serves as the position before the first port of its kind; moving to the
// top passes it as the target.
VxtPortId emptyOfKind(bool input)
{
  VxtPortId id;
  id.input = input;
  return id;
}

void showDock(const QString& name)
{
  if (VxtEditorWindow* window = VxtEditorWindow::instance())
    window->showDock(name);
}
} // namespace

// ------------------------------------------------------------------ add

QVEXPortAddOperation::QVEXPortAddOperation(const QString& baseName, const VxtPortId& position, bool isInput,
                                           const QList<OutputPort::Attribute>& attributesToAdd)
    : position_(position), isInput_(isInput), attributesToAdd_(attributesToAdd)
{
  VxtPortMgrWidget* list = portList();
  // The unique name is settled once, here, so that a redo after an undo inserts the same name and
  // undo can find the port by it.
  name_ = list ? list->uniquePortName(baseName) : baseName;
}

void QVEXPortAddOperation::redo()
{
  VxtPortMgrWidget* list = portList();
  if (!list)
    return;
  if (isInput_) {
    list->insertPort(InputPort(name_), position_);
  } else {
    OutputPort port(name_);
    port.attributesAdded = attributesToAdd_;
    list->insertPort(port, position_);
  }
}

void QVEXPortAddOperation::undo()
{
  // The id is built from the name and kind alone, so later changes to the port's identity have to
  // be undone before this step is.
  if (VxtPortMgrWidget* list = portList())
    list->removePort(VxtPortId(name_, isInput_));
}

// ---------------------------------------------------------------- paste

QVEXPortPasteOperation::QVEXPortPasteOperation(const QList<InputPort>& ports, const VxtPortId& position)
    : inputPorts_(ports), position_(position), isInput_(true)
{}

QVEXPortPasteOperation::QVEXPortPasteOperation(const QList<OutputPort>& ports, const VxtPortId& position)
    : outputPorts_(ports), position_(position), isInput_(false)
{}

void QVEXPortPasteOperation::redo()
{
  VxtPortMgrWidget* list = portList();
  if (!list)
    return;
  // Works on a copy so that the requested position survives for the next redo. If that port is
  // gone but others of the kind exist, pasting goes after the last one; if there are none, it
  // starts at the front.
  VxtPortId pos = position_;
  const bool anyOfKind = isInput_ ? !list->inputPorts().isEmpty() : !list->outputPorts().isEmpty();
  const bool posFound = isInput_ ? list->hasInputPort(pos) : list->hasOutputPort(pos);
  if (anyOfKind && !posFound)
    pos = list->lastPortId(isInput_);
  else if (!anyOfKind)
    pos = emptyOfKind(isInput_);
  if (isInput_) {
    for (InputPort& stored : inputPorts_) {
      // The name is made unique against the current list and stored back, so undo removes the
      // names that were really inserted. Inserting before the next name is chosen also separates
      // two pasted ports that share a name.
      stored.name = list->uniquePortName(stored.name);
      list->insertPort(stored, pos);
      // Moving the position along keeps the pasted order: P and Q pasted after X give X, P, Q.
      pos = VxtPortId(stored);
    }
  } else {
    for (OutputPort& stored : outputPorts_) {
      stored.name = list->uniquePortName(stored.name);
      list->insertPort(stored, pos);
      pos = VxtPortId(stored);
    }
  }
}

void QVEXPortPasteOperation::undo()
{
  VxtPortMgrWidget* list = portList();
  if (!list)
    return;
  // Only the list of the pasted kind was filled by the constructor, so one of these loops has
  // nothing to do.
  for (const InputPort& p : std::as_const(inputPorts_))
    list->removePort(VxtPortId(p));
  for (const OutputPort& p : std::as_const(outputPorts_))
    list->removePort(VxtPortId(p));
}

// --------------------------------------------------------------- delete

QVEXPortDeleteOperation::QVEXPortDeleteOperation(const QList<VxtPortId>& ids)
{
  VxtPortMgrWidget* list = portList();
  if (!list)
    return;
  for (const VxtPortId& id : ids) {
    Record r;
    r.id = id;
    // The neighbour is recorded while the list is still complete. It may itself be one of the
    // ports to be deleted.
    r.previous = list->neighbourPortId(id);
    if (id.input) {
      const InputPort* p = list->inputPortById(id);
      // An id that matches no port leaves no record, so redo and undo both ignore it.
      if (!p)
        continue;
      r.port = *p;
    } else {
      const OutputPort* p = list->outputPortById(id);
      if (!p)
        continue;
      r.port = *p;
    }
    records_.append(r);
  }
}

void QVEXPortDeleteOperation::redo()
{
  VxtPortMgrWidget* list = portList();
  if (!list)
    return;
  // Runs from the last record to the first, the reverse of the order in which undo puts the ports
  // back.
  for (int i = records_.size() - 1; i >= 0; --i)
    list->removePort(records_[i].id);
}

void QVEXPortDeleteOperation::undo()
{
  VxtPortMgrWidget* list = portList();
  if (!list)
    return;
  // Forward order matters when neighbours were deleted together. With A, B, C and B and C deleted,
  // B returns after A first, and only then does C find B to follow. This relies on the ids having
  // been given in list order.
  for (const Record& r : std::as_const(records_)) {
    if (r.id.input)
      list->insertPort(std::get<InputPort>(r.port), r.previous);
    else
      list->insertPort(std::get<OutputPort>(r.port), r.previous);
  }
}

// ----------------------------------------------------------------- move

QVEXPortMoveOperation::QVEXPortMoveOperation(const QList<VxtPortId>& ids, int direction)
    : direction_(direction)
{
  VxtPortMgrWidget* list = portList();
  if (!list)
    return;
  // Stores each port with the one before it, prior to any move, so undo knows the old place. The
  // first id is treated as the topmost and the last as the lowest, so the ids should come in list
  // order.
  for (const VxtPortId& id : ids)
    records_.append({id, list->neighbourPortId(id)});
}

void QVEXPortMoveOperation::redo()
{
  VxtPortMgrWidget* list = portList();
  if (!list || records_.isEmpty())
    return;
  const bool input = records_.first().first.input;
  const auto moveBackwards = [&]() {
    // Each earlier record goes directly before the one handled before it.
    for (int i = records_.size() - 2; i >= 0; --i) {
      // An empty neighbour means the later port is at the front, and the record then goes to the
      // front ahead of it. If the neighbour is already the record in hand, it is in place, and
      // moving it would mean placing it after itself.
      const VxtPortId before = list->neighbourPortId(records_[i + 1].first);
      if (before.name == records_[i].first.name && !before.name.isEmpty())
        continue;
      list->movePortAfter(records_[i].first, before);
    }
  };
  const auto moveForwards = [&]() {
    // Each later record follows the one before it, which closes a scattered selection into one
    // block.
    for (int i = 1; i < records_.size(); ++i)
      list->movePortAfter(records_[i].first, records_[i - 1].first);
  };
  switch (direction_) {
  case QVEXApplicationOperation::Up: {
    const VxtPortId previous = list->neighbourPortId(records_.first().first);
    // Ports are placed after another one, so going up by one means following the port two places
    // above. In A, B, C, moving C up puts it after A and gives A, C, B. If nothing precedes the
    // first record, it stays at the front and the rest still close up behind it.
    const VxtPortId target = previous.name.isEmpty() ? emptyOfKind(input) : list->neighbourPortId(previous);
    list->movePortAfter(records_.first().first, target);
    moveForwards();
    break;
  }
  case QVEXApplicationOperation::Down: {
    // The last record goes first and the others gather before it. In A, B, C, D, moving A and B
    // down puts B after C and then A after C, giving C, A, B, D.
    const VxtPortId next = list->nextPortId(records_.last().first);
    if (!next.name.isEmpty())
      list->movePortAfter(records_.last().first, next);
    moveBackwards();
    break;
  }
  // In A, B, C, D, moving B and D to the top gives B, D, A, C.
  case QVEXApplicationOperation::Top:
    list->movePortAfter(records_.first().first, emptyOfKind(input));
    moveForwards();
    break;
  case QVEXApplicationOperation::Bottom: {
    // In A, B, C, D, moving A and C to the bottom puts C after D and then A before C, giving B, D,
    // A, C.
    const VxtPortId last = list->lastPortId(input);
    if (last.name != records_.last().first.name)
      list->movePortAfter(records_.last().first, last);
    moveBackwards();
    break;
  }
  default:
    break;
  }
}

void QVEXPortMoveOperation::undo()
{
  VxtPortMgrWidget* list = portList();
  if (!list)
    return;
  // Going front to back, each port's old neighbour is either one that was not moved or one already
  // put back. After B and C moved up in A, B, C, D, the list B, C, A, D becomes C, A, B, D and
  // then A, B, C, D.
  for (const auto& r : std::as_const(records_))
    list->movePortAfter(r.first, r.second);
}

// -------------------------------------------------------- configuration

QVEXPortConfigurationOperation::QVEXPortConfigurationOperation(const InputPort& port,
                                                               VxtInputPortConfigurationWidget* inputPane,
                                                               VxtOutputPortConfigurationWidget* outputPane)
    : inputPane_(inputPane), outputPane_(outputPane), before_(port), after_(InputPort())
{}

// after_ starts as an input port even here, so prepare must run before redo. Otherwise apply would
// ask for an input port in a variant that holds an output port, and std::get would throw.
QVEXPortConfigurationOperation::QVEXPortConfigurationOperation(const OutputPort& port,
                                                               VxtInputPortConfigurationWidget* inputPane,
                                                               VxtOutputPortConfigurationWidget* outputPane)
    : inputPane_(inputPane), outputPane_(outputPane), before_(port), after_(InputPort())
{}

InputPort QVEXPortConfigurationOperation::storedInputPort() const
{
  // For the other kind this returns an empty port instead of letting std::get throw.
  return storesInputPort() ? std::get<InputPort>(before_) : InputPort();
}

OutputPort QVEXPortConfigurationOperation::storedOutputPort() const
{
  return storesInputPort() ? OutputPort() : std::get<OutputPort>(before_);
}

VxtPortVariant QVEXPortConfigurationOperation::readPane() const
{
  if (storesInputPort()) {
    // Starting from a copy of the old port keeps whatever the pane does not write, so such parts
    // do not show up as changes.
    InputPort p = std::get<InputPort>(before_);
    inputPane_->writePort(p);
    return p;
  }
  OutputPort p = std::get<OutputPort>(before_);
  outputPane_->readPortFromTables(p);
  return p;
}

bool QVEXPortConfigurationOperation::hasChanges() const { return readPane() != before_; }

void QVEXPortConfigurationOperation::setOldInputPort(const InputPort& port)
{
  // A port of the other kind is ignored, which keeps the kind of before_ fixed for the life of the
  // operation.
  if (storesInputPort())
    before_ = port;
}

void QVEXPortConfigurationOperation::setOldOutputPort(const OutputPort& port)
{
  if (!storesInputPort())
    before_ = port;
}

void QVEXPortConfigurationOperation::prepare() { after_ = readPane(); }

void QVEXPortConfigurationOperation::apply(const VxtPortVariant& from, const VxtPortVariant& to)
{
  VxtPortMgrWidget* list = portList();
  if (!list)
    return;
  if (const auto* in = std::get_if<InputPort>(&to)) {
    // The list currently holds the port under the name in from. After a rename of A to B, redo
    // looks for A and undo looks for B. References to an input are renamed along with it, and
    // selection comes last because the new identity exists only after the replacement.
    const QString oldName = std::get<InputPort>(from).name;
    list->replaceInputPort(oldName, *in);
    list->renameInputReferences(oldName, in->name);
    list->selectPort(VxtPortId(*in));
  } else {
    const OutputPort& out = std::get<OutputPort>(to);
    list->replaceOutputPort(std::get<OutputPort>(from).name, out);
    list->selectPort(VxtPortId(out));
  }
}

void QVEXPortConfigurationOperation::redo() { apply(before_, after_); }

void QVEXPortConfigurationOperation::undo() { apply(after_, before_); }

// ---------------------------------------------------------------- panes

VxtExecutionParametersOperation::VxtExecutionParametersOperation(VxtExecutionParameters* pane,
                                                                 int featureHolding, const QString& text)
    : pane_(pane), oldFeatureHolding_(featureHolding), oldTemplate_(text)
{}

void VxtExecutionParametersOperation::setOldState(int featureHolding, const QString& text)
{
  oldFeatureHolding_ = featureHolding;
  oldTemplate_ = text;
}

void VxtExecutionParametersOperation::setNewState(int featureHolding, const QString& text)
{
  newFeatureHolding_ = featureHolding;
  newTemplate_ = text;
}

// Until this runs the new index is -1, which the pane would show as None, and the new template is
// empty.
void VxtExecutionParametersOperation::captureNewState()
{
  setNewState(pane_->featureHoldingIndex(), pane_->templateText());
}

bool VxtExecutionParametersOperation::hasChanges() const
{
  return pane_->featureHoldingIndex() != oldFeatureHolding_ || pane_->templateText() != oldTemplate_;
}

void VxtExecutionParametersOperation::apply(int featureHolding, const QString& text)
{
  pane_->setFeatureHoldingIndex(featureHolding);
  pane_->replaceTemplateText(text);
  // An operation applied from the stack changes what the pane shows, so the pending one must
  // restart from the same values. It is left alone when it is the operation being applied, since
  // it still needs its own old state for undo.
  if (VxtExecutionParametersOperation* pending = pane_->pendingOperation(); pending && pending != this)
    pending->setOldState(featureHolding, text);
  showDock(QStringLiteral("ExecutionParameters"));
}

void VxtExecutionParametersOperation::redo() { apply(newFeatureHolding_, newTemplate_); }

void VxtExecutionParametersOperation::undo() { apply(oldFeatureHolding_, oldTemplate_); }

VxtTransformerPropertiesOperation::VxtTransformerPropertiesOperation(
    VxtTransformerProperties* pane, const QStringList& aliases, const QStringList& categories,
    const QStringList& comments, const std::optional<ui::xform::def::DecorationInfo>& decoration)
    : pane_(pane), old_{aliases, categories, comments, decoration}
{}

void VxtTransformerPropertiesOperation::setOldState(
    const QStringList& aliases, const QStringList& categories, const QStringList& comments,
    const std::optional<ui::xform::def::DecorationInfo>& decoration)
{
  old_ = {aliases, categories, comments, decoration};
}

void VxtTransformerPropertiesOperation::setNewState(
    const QStringList& aliases, const QStringList& categories, const QStringList& comments,
    const std::optional<ui::xform::def::DecorationInfo>& decoration)
{
  new_ = {aliases, categories, comments, decoration};
}

void VxtTransformerPropertiesOperation::captureNewState()
{
  setNewState(pane_->aliases(), pane_->categories(), pane_->commentLines(), pane_->decoration());
}

bool VxtTransformerPropertiesOperation::hasChanges() const
{
  // The decoration is compared as an optional, so an absent one differs from one that is present
  // with default content.
  return pane_->aliases() != old_.aliases || pane_->categories() != old_.categories ||
         pane_->commentLines() != old_.comments || pane_->decoration() != old_.decoration;
}

void VxtTransformerPropertiesOperation::apply(const State& state)
{
  pane_->setProperties(state.aliases, state.categories, state.comments, state.decoration);
  if (VxtEditorWindow* window = VxtEditorWindow::instance())
    window->showTransformerProperties();
}

void VxtTransformerPropertiesOperation::redo() { apply(new_); }

void VxtTransformerPropertiesOperation::undo() { apply(old_); }

VxtUpgradePropertiesOperation::VxtUpgradePropertiesOperation(
    VxtUpgradePropertiesWidget* pane, const std::optional<ui::xform::def::UpgradeData>& before)
    : pane_(pane), old_(before)
{}

void VxtUpgradePropertiesOperation::captureNewState() { new_ = pane_->collectProperties(); }

bool VxtUpgradePropertiesOperation::hasChanges() const
{
  // Absent data and default data count as equal here, so a pane that returns an empty UpgradeData
  // for a version without any reports no change. Undo still hands the pane the original optional,
  // absent or not.
  const ui::xform::def::UpgradeData now = pane_->collectProperties().value_or(ui::xform::def::UpgradeData());
  return now != old_.value_or(ui::xform::def::UpgradeData());
}

void VxtUpgradePropertiesOperation::apply(const std::optional<ui::xform::def::UpgradeData>& data)
{
  pane_->setProperties(data);
  showDock(QStringLiteral("UpgradeProperties"));
}

void VxtUpgradePropertiesOperation::redo() { apply(new_); }

void VxtUpgradePropertiesOperation::undo() { apply(old_); }

VxtVersionInfoOperation::VxtVersionInfoOperation(VxtVersionInfoWidget* pane, const QStringList& whatChanged,
                                                 const std::optional<QString>& warning,
                                                 const QStringList& developerComments)
    : pane_(pane), old_{whatChanged, warning, developerComments}
{}

void VxtVersionInfoOperation::setOldState(const QStringList& whatChanged,
                                          const std::optional<QString>& warning,
                                          const QStringList& developerComments)
{
  old_ = {whatChanged, warning, developerComments};
}

void VxtVersionInfoOperation::setNewState(const QStringList& whatChanged,
                                          const std::optional<QString>& warning,
                                          const QStringList& developerComments)
{
  new_ = {whatChanged, warning, developerComments};
}

void VxtVersionInfoOperation::captureNewState()
{
  // Reads the pane as it is now, so it has to be called while the user's edits are still shown.
  setNewState(pane_->whatChangedLines(), pane_->upgradeWarningText(), pane_->developerCommentLines());
}

bool VxtVersionInfoOperation::hasChanges() const
{
  // An absent old warning is compared as an empty string, so having had no warning does not by
  // itself count as an edit.
  return pane_->whatChangedLines() != old_.whatChanged || pane_->developerCommentLines() != old_.developer ||
         pane_->upgradeWarningText() != old_.warning.value_or(QString());
}

void VxtVersionInfoOperation::apply(const State& state)
{
  // Both directions pass through here, and the dock is shown afterwards so that the user sees what
  // undo or redo altered.
  pane_->setVersionInfo(state.whatChanged, state.warning, state.developer);
  showDock(QStringLiteral("VersionInfo"));
}

void VxtVersionInfoOperation::redo() { apply(new_); }

void VxtVersionInfoOperation::undo() { apply(old_); }
