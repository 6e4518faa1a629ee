/*
 * Shows the ports of one transformer version as a column of selectable banners and turns commands
 * and pane edits into operations. inputs_ and outputs_ hold the ports, inputFrames_ and
 * outputFrames_ their frames at the same indices, and the column holds the header, the inputs,
 * then the outputs. Selecting a port's frame fills the matching pane and creates pending_, the
 * edit that commitEdits() later hands to the window's operation stack; delete and paste use the
 * same stack. Insertions and removals between beginBatch() and endBatch() put off layout,
 * selection and signals until the outermost end.
 */
#include "vxtportmgrwidget.h"

#include "qvexportconfigurationoperation.h"
#include "qvexportdeleteoperation.h"
#include "qvexportpasteoperation.h"
#include "qvexselectionframe.h"
#include "vxtclipboardports.h"
#include "vxtconstants.h"
#include "vxteditorwindow.h"
#include "vxtinputportconfigurationwidget.h"
#include "vxtoutputportconfigurationwidget.h"
#include "vxtportconfigurationheader.h"
#include "vxtportconfigurationport.h"
#include "vxttransformerproperties.h"

#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexqueryview.h"
#include "qvexext/qvexutils.h"
#include "vexuicore/jsonstreamer.h"
#include "vexuicore/names.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using ui::xform::def::InputPort;
using ui::xform::def::OutputPort;

// ------------------------------------------------------------- port list

VxtPortMgrWidget::VxtPortMgrWidget(QWidget* window) : QScrollArea(window)
{
  setObjectName(QStringLiteral("VxtPortMgrWidget"));
  setWidgetResizable(true);
  setMinimumWidth(getTextWidthForWidget(QStringLiteral("ReasonableSizedXFormername"), this));
  content_ = new QWidget(this);
  column_ = new QVBoxLayout(content_);
  column_->setSpacing(0);
  // The stretch stays last and takes the spare height, so a short list keeps to the top. Frames go
  // in before it at explicit indices.
  column_->addStretch(1);
  QVEXSelectionFrame::applyHoverColour(content_);
  headerBanner_ = new VxtPortConfigurationHeader(this);
  header_ = new QVEXSelectionFrame(content_, headerBanner_, this, nullptr);
  header_->setObjectName(QStringLiteral("transformerBanner"));
  insertFrame(header_, 0);
  setWidget(content_);

  properties_ = new VxtTransformerProperties(false, window);
  configStack_ = new QStackedWidget(window);
  configStack_->setObjectName(QStringLiteral("portConfigurationStack"));
  inputPane_ = new VxtInputPortConfigurationWidget(configStack_);
  outputPane_ = new VxtOutputPortConfigurationWidget(configStack_);
  // Page 0 is the input pane and page 1 the output pane; showPortInPane() switches by these
  // numbers.
  configStack_->addWidget(inputPane_);
  configStack_->addWidget(outputPane_);
  connect(inputPane_, &VxtBasePortConfigurationWidget::portChanged, this,
          &VxtPortMgrWidget::onPortNameChanged);
  connect(outputPane_, &VxtBasePortConfigurationWidget::portChanged, this,
          &VxtPortMgrWidget::onPortNameChanged);
  // An insertion, removal or move can change which banner is last, so the outlines are redone
  // after each change of the list.
  connect(this, &VxtPortMgrWidget::portListChanged, this, &VxtPortMgrWidget::outlineAndRoundBanners);
}

// pending_ is owned through a plain pointer until commitEdits() passes it to the operation stack,
// so whatever is left is deleted here.
VxtPortMgrWidget::~VxtPortMgrWidget() { delete pending_; }

QVEXSelectionFrame* VxtPortMgrWidget::makeFrame(bool input, const QString& text)
{
  auto* banner = new VxtPortConfigurationPort(this, this, input);
  banner->setText(text);
  auto* frame = new QVEXSelectionFrame(content_, banner, this, banner);
  frame->setObjectName(input ? QStringLiteral("inputPortFrame") : QStringLiteral("outputPortFrame"));
  // Hidden until it comes near the view, its place in the list kept.
  QSizePolicy policy = frame->sizePolicy();
  // Without this a hidden frame would take no height, and the index arithmetic of
  // revealFramesInView() would not match the real positions.
  policy.setRetainSizeWhenHidden(true);
  frame->setSizePolicy(policy);
  frame->hide();
  return frame;
}

// Shows the frames within about one view height above and below the visible part. Frames already
// shown stay shown, so scrolling back costs nothing more. During a batch it does nothing;
// endBatch() gets here through emitPortListChanged().
void VxtPortMgrWidget::revealFramesInView()
{
  if (batch_ > 0 || (inputFrames_.isEmpty() && outputFrames_.isEmpty()))
    return;
  // Every port frame has the same height and they follow the header
  // without spacing, so the frames of a stretch of the list are found by
  // their index, before any layout has placed them.
  const QVEXSelectionFrame* any = inputFrames_.isEmpty() ? outputFrames_.first() : inputFrames_.first();
  const int rowHeight = std::max(1, any->sizeHint().height());
  const int firstTop = column_->contentsMargins().top() + header_->sizeHint().height();
  const int viewTop = verticalScrollBar()->value();
  const int viewHeight = std::max(viewport()->height(), rowHeight);
  // With rows of 30, firstTop 40, viewTop 600 and a view height of 300, from is 260 / 30 = 8 and
  // to is 1160 / 30 = 38. Near the top the first value turns negative and is raised to 0.
  const int from = std::max(0, (viewTop - viewHeight - firstTop) / rowHeight);
  const int to = (viewTop + 2 * viewHeight - firstTop) / rowHeight;
  const int inputs = int(inputFrames_.size());
  // Each frame shown would lay the whole list out again at once; their
  // places are kept, so the list is laid out once, afterwards.
  const bool wasEnabled = column_->isEnabled();
  column_->setEnabled(false);
  for (int i = from; i <= to; ++i) {
    QVEXSelectionFrame* frame = i < inputs ? inputFrames_.value(i) : outputFrames_.value(i - inputs);
    // value() gives null past the last output, which ends the loop when the range reaches beyond
    // the list.
    if (!frame)
      break;
    if (frame->isHidden())
      frame->show();
  }
  column_->setEnabled(wasEnabled);
}

void VxtPortMgrWidget::resizeEvent(QResizeEvent* event)
{
  QScrollArea::resizeEvent(event);
  revealFramesInView();
}

// The base class moves the content first; the frames that the new scroll position brings near are
// then shown.
void VxtPortMgrWidget::scrollContentsBy(int dx, int dy)
{
  QScrollArea::scrollContentsBy(dx, dy);
  revealFramesInView();
}

// The index counts the whole column, where the header is 0, the inputs start at 1 and the outputs
// follow them.
void VxtPortMgrWidget::insertFrame(QVEXSelectionFrame* frame, int layoutIndex)
{
  column_->insertWidget(layoutIndex, frame);
  connect(frame, &QVEXSelectionFrame::selected, this, &VxtPortMgrWidget::onFrameSelected);
}

void VxtPortMgrWidget::destroyFrame(QVEXSelectionFrame* frame)
{
  column_->removeWidget(frame);
  delete frame;
}

void VxtPortMgrWidget::setBannerText(const QString& name) { headerBanner_->setText(name); }

// Replaces the whole list with the ports of one version. The pending edit goes first, uncommitted,
// since it belongs to a port of the old list; a caller that wants to keep it must commit before
// loading.
void VxtPortMgrWidget::loadVersionPorts(const ui::xform::def::Transformer& transformer, int version)
{
  delete pending_;
  pending_ = nullptr;
  content_->setUpdatesEnabled(false);
  qDeleteAll(inputFrames_);
  qDeleteAll(outputFrames_);
  inputFrames_.clear();
  outputFrames_.clear();
  inputs_.clear();
  outputs_.clear();
  headerBanner_->setText(transformer.name);
  header_->setSelectionState(false, false);
  properties_->loadTransformer(transformer);
  // When no version has the number, both lists stay empty and only the header remains.
  for (const auto& v : transformer.versions) {
    if (v.number != version)
      continue;
    inputs_ = v.inputPorts;
    outputs_ = v.outputPorts;
    break;
  }
  // Column index 0 belongs to the header. One counter runs through both loops, which puts the
  // outputs directly below the inputs.
  int at = 1;
  for (const InputPort& p : std::as_const(inputs_)) {
    QVEXSelectionFrame* frame = makeFrame(true, p.displayText());
    inputFrames_.append(frame);
    insertFrame(frame, at++);
  }
  for (const OutputPort& p : std::as_const(outputs_)) {
    QVEXSelectionFrame* frame = makeFrame(false, p.displayText());
    outputFrames_.append(frame);
    insertFrame(frame, at++);
  }
  content_->setUpdatesEnabled(true);
  emitPortListChanged();
}

void VxtPortMgrWidget::updateOutputPortPane(const QStringList& parameterNames)
{
  outputPane_->setParameterNames(parameterNames);
}

void VxtPortMgrWidget::refreshInputPortNames()
{
  QStringList names;
  for (const InputPort& p : std::as_const(inputs_))
    names << p.name;
  outputPane_->setInputPortNames(names);
}

// Ends each change of the list: shows new frames near the view, gives the output pane the current
// input names, and only then tells the listeners, who thus find the pane up to date.
void VxtPortMgrWidget::emitPortListChanged()
{
  revealFramesInView();
  QStringList in, out;
  for (const InputPort& p : std::as_const(inputs_))
    in << p.name;
  for (const OutputPort& p : std::as_const(outputs_))
    out << p.name;
  outputPane_->setInputPortNames(in);
  emit portListChanged(in, out);
}

QList<QVEXSelectionFrame*> VxtPortMgrWidget::frames() const
{
  QList<QVEXSelectionFrame*> all{header_};
  all << inputFrames_ << outputFrames_;
  return all;
}

// Gives the selected frames in column order, the header included. With primaryFirst the primary
// frame is taken out of its place and put at the front; the others keep their order.
QList<QVEXSelectionFrame*> VxtPortMgrWidget::selectedFrames(bool primaryFirst) const
{
  QList<QVEXSelectionFrame*> out;
  for (QVEXSelectionFrame* f : frames())
    if (f->inSelection())
      out << f;
  if (primaryFirst)
    if (QVEXSelectionFrame* p = primaryFrame(); p && out.removeOne(p))
      out.prepend(p);
  return out;
}

QVEXSelectionFrame* VxtPortMgrWidget::primaryFrame() const
{
  for (QVEXSelectionFrame* f : frames())
    if (f->isPrimarySelection())
      return f;
  return nullptr;
}

// Finds the port through the frame's index in its list. The header, a null frame and a frame in
// neither list all give an empty id, so callers can pass primaryFrame() unchecked.
VxtPortId VxtPortMgrWidget::portIdOf(const QVEXSelectionFrame* frame) const
{
  if (!frame || frame->isHeader())
    return {};
  if (frame->isInput()) {
    const int i = inputFrames_.indexOf(const_cast<QVEXSelectionFrame*>(frame));
    return i < 0 ? VxtPortId() : VxtPortId(inputs_[i]);
  }
  const int i = outputFrames_.indexOf(const_cast<QVEXSelectionFrame*>(frame));
  return i < 0 ? VxtPortId() : VxtPortId(outputs_[i]);
}

QString VxtPortMgrWidget::portNameOf(const QVEXSelectionFrame* frame) const { return portIdOf(frame).name; }

int VxtPortMgrWidget::layoutIndexOf(const VxtPortId& id) const
{
  QVEXSelectionFrame* frame = frameOf(id);
  return frame ? column_->indexOf(frame) : -1;
}

// A port is found by its whole identity: two inputs may share a name when
// their template identifiers differ.
int VxtPortMgrWidget::indexOf(const VxtPortId& id) const
{
  // The kind picks the list to search. Since name and display name are part of the identity, an id
  // taken before a rename no longer finds the port afterwards.
  if (id.input) {
    for (int i = 0; i < inputs_.size(); ++i)
      if (VxtPortId(inputs_[i]) == id)
        return i;
  } else {
    for (int i = 0; i < outputs_.size(); ++i)
      if (VxtPortId(outputs_[i]) == id)
        return i;
  }
  return -1;
}

QVEXSelectionFrame* VxtPortMgrWidget::frameOf(const VxtPortId& id) const
{
  // The index found among the ports is used on the frames, so every change must keep the two lists
  // of a kind in step.
  const int i = indexOf(id);
  if (i < 0)
    return nullptr;
  return id.input ? inputFrames_[i] : outputFrames_[i];
}

bool VxtPortMgrWidget::hasInputPort(const VxtPortId& id) const { return id.input && indexOf(id) >= 0; }

bool VxtPortMgrWidget::hasOutputPort(const VxtPortId& id) const { return !id.input && indexOf(id) >= 0; }

const InputPort* VxtPortMgrWidget::inputPortById(const VxtPortId& id) const
{
  // The pointer returned leads into the list itself and must not be kept across an insertion,
  // removal or move. An id of the other kind gives null.
  const int i = id.input ? indexOf(id) : -1;
  return i < 0 ? nullptr : &inputs_[i];
}

const OutputPort* VxtPortMgrWidget::outputPortById(const VxtPortId& id) const
{
  const int i = id.input ? -1 : indexOf(id);
  return i < 0 ? nullptr : &outputs_[i];
}

QString VxtPortMgrWidget::uniquePortName(const QString& base) const
{
  // Later requests of a batch use the kept set. insertPort() adds each new name to it, so two
  // ports pasted in one batch do not get the same name.
  if (batch_ > 0 && batchNames_)
    return ui::core::findNewName(base, *batchNames_, 0, QLatin1Char('_'));
  // Inputs and outputs share one set: a name used by an input is also taken for a new output.
  QSet<QString> taken;
  for (const InputPort& p : inputs_)
    taken.insert(p.name);
  for (const OutputPort& p : outputs_)
    taken.insert(p.name);
  const QString name = ui::core::findNewName(base, taken, 0, QLatin1Char('_'));
  // A paste asks once per port: the set is kept while its batch inserts.
  if (batch_ > 0)
    batchNames_ = std::move(taken);
  return name;
}

VxtPortId VxtPortMgrWidget::neighbourPortId(const VxtPortId& id) const
{
  // The port just above the one of that name (by name alone), or an empty
  // id of the kind for the first.
  VxtPortId result;
  result.input = id.input;
  const auto walk = [&](const auto& ports) {
    for (const auto& p : ports) {
      if (p.name == id.name)
        return;
      result = VxtPortId(p);
    }
    // Reached when no port has the name; the last port walked over is then no neighbour and is
    // discarded. For ports a, b, c, asking for b gives a, while a or an unknown name gives an
    // empty id.
    result.clear();
    result.input = id.input;
  };
  if (id.input)
    walk(inputs_);
  else
    walk(outputs_);
  return result;
}

VxtPortId VxtPortMgrWidget::nextPortId(const VxtPortId& id) const
{
  const int i = indexOf(id);
  const int n = id.input ? inputs_.size() : outputs_.size();
  // The last port and an unknown one both give an empty id that still carries the kind, so the
  // caller can tell which list was meant.
  if (i < 0 || i + 1 >= n) {
    VxtPortId empty;
    empty.input = id.input;
    return empty;
  }
  return id.input ? VxtPortId(inputs_[i + 1]) : VxtPortId(outputs_[i + 1]);
}

VxtPortId VxtPortMgrWidget::lastPortId(bool input) const
{
  // Both empty results carry the right kind, as a default id already stands for an output.
  if (input)
    return inputs_.isEmpty() ? VxtPortId(QString(), true) : VxtPortId(inputs_.last());
  return outputs_.isEmpty() ? VxtPortId() : VxtPortId(outputs_.last());
}

void VxtPortMgrWidget::insertPort(const InputPort& port, const VxtPortId& after)
{
  // An id of the other kind, without a name or not found gives -1, which puts the port first among
  // the inputs. After the input at index 1, at becomes 2.
  const int afterIndex = after.input && !after.name.isEmpty() ? indexOf(after) : -1;
  const int at = afterIndex + 1;
  inputs_.insert(at, port);
  // Keeps the names of a running batch complete, so that uniquePortName() need not collect them
  // again.
  if (batchNames_)
    batchNames_->insert(port.name);
  QVEXSelectionFrame* frame = makeFrame(true, port.displayText());
  inputFrames_.insert(at, frame);
  insertFrame(frame, 1 + at);
  // In a batch the frame is only remembered. Each insertion overwrites the last, so endBatch()
  // selects the port inserted last.
  if (batch_ > 0) {
    batchSelect_ = frame;
    batchChanged_ = true;
    return;
  }
  frame->select();
  emitPortListChanged();
}

void VxtPortMgrWidget::insertPort(const OutputPort& port, const VxtPortId& after)
{
  const int afterIndex = !after.input && !after.name.isEmpty() ? indexOf(after) : -1;
  const int at = afterIndex + 1;
  outputs_.insert(at, port);
  if (batchNames_)
    batchNames_->insert(port.name);
  QVEXSelectionFrame* frame = makeFrame(false, port.displayText());
  outputFrames_.insert(at, frame);
  // Skips the header and all the inputs: with two inputs, an output placed at index 1 goes to
  // column index 1 + 2 + 1 = 4.
  insertFrame(frame, 1 + inputs_.size() + at);
  if (batch_ > 0) {
    batchSelect_ = frame;
    batchChanged_ = true;
    return;
  }
  frame->select();
  emitPortListChanged();
}

// Takes the port out of both parallel lists and the column, and moves the selection on if the port
// had it. An unknown id changes no port and emits nothing.
void VxtPortMgrWidget::removePort(const VxtPortId& id)
{
  batchNames_.reset(); // names change: asked afresh
  const int i = indexOf(id);
  if (i < 0)
    return;
  QVEXSelectionFrame* frame = id.input ? inputFrames_[i] : outputFrames_[i];
  const bool wasPrimary = frame->isPrimarySelection();
  // Dropped before another frame is selected, so that no edit of the leaving port is still pending
  // while the selection moves.
  if (wasPrimary) {
    delete pending_;
    pending_ = nullptr;
  }
  // The neighbour below takes the selection, or the one above for the last.
  const int layoutIndex = column_->indexOf(frame);
  const bool hadSelection = frame->inSelection();
  frame->setSelectionState(false, false);
  // In a batch the neighbour might be removed next, so only the place is noted and endBatch()
  // chooses the frame.
  if (hadSelection && batch_ > 0) {
    batchRemovedAt_ = layoutIndex;
  } else if (hadSelection) {
    // The frame is still in the lists here, so frames() and the column agree on the index. With
    // the header and ports A, B, C, removing C at 3 selects B at 2; removing the only port selects
    // the header.
    const QList<QVEXSelectionFrame*> all = frames();
    const int n = all.size();
    QVEXSelectionFrame* neighbour = layoutIndex + 1 < n ? all[layoutIndex + 1] : all[layoutIndex - 1];
    neighbour->select();
  }
  if (id.input) {
    inputFrames_.removeAt(i);
    inputs_.removeAt(i);
  } else {
    outputFrames_.removeAt(i);
    outputs_.removeAt(i);
  }
  destroyFrame(frame);
  if (batch_ > 0) {
    batchChanged_ = true;
    return;
  }
  // With nothing primary left, the pending edit is dropped and the listeners are told.
  if (!primaryFrame())
    onPrimaryGone();
  emitPortListChanged();
  emit selectionChanged();
}

// A batch lays the list out once at its end.
void VxtPortMgrWidget::beginBatch()
{
  // Batches nest: only the first one disables the layout, and only the matching last endBatch()
  // enables it again.
  if (batch_++ == 0)
    column_->setEnabled(false);
}

void VxtPortMgrWidget::endBatch()
{
  // An end without a beginning is ignored, which keeps the counter from going below zero.
  if (batch_ == 0 || --batch_ > 0)
    return;
  batchNames_.reset();
  column_->setEnabled(true);
  // Lays the column out at once instead of at a later event, before a frame is selected below.
  column_->activate();
  if (!batchChanged_)
    return;
  batchChanged_ = false;
  // An inserted port takes precedence over the place of a removed one, which counts only when no
  // primary frame is left.
  if (batchSelect_) {
    batchSelect_->select();
  } else if (batchRemovedAt_ >= 0 && !primaryFrame()) {
    // If the last two of four ports go, both at column index 3, three frames remain and min(3, 2)
    // = 2 selects the second port. The header is always there, so the index is valid.
    const QList<QVEXSelectionFrame*> all = frames();
    all[std::min<int>(batchRemovedAt_, all.size() - 1)]->select();
  }
  batchSelect_ = nullptr;
  batchRemovedAt_ = -1;
  if (!primaryFrame())
    onPrimaryGone();
  emitPortListChanged();
  emit selectionChanged();
}

// Moves a port within its own kind. An anchor with no key, name or display name means the front,
// whatever its kind flag says.
void VxtPortMgrWidget::movePortAfter(const VxtPortId& id, const VxtPortId& after)
{
  const int i = indexOf(id);
  // A move after itself must stop here: once the port is taken out, the anchor would not be found
  // and the port would land at the front.
  if (i < 0 || (after == id && !after.name.isEmpty()))
    return;
  const bool anchored = !after.key.isEmpty() || !after.name.isEmpty() || !after.second.isEmpty();
  if (id.input) {
    InputPort port = inputs_.takeAt(i);
    QVEXSelectionFrame* frame = inputFrames_.takeAt(i);
    // The anchor is looked up after the port is taken out, so the index fits the shortened list.
    // Moving A after C in A, B, C, D leaves B, C, D, finds C at 1, inserts at 2 and gives B, C, A,
    // D.
    const int at = anchored ? indexOf(after) + 1 : 0;
    inputs_.insert(at, port);
    inputFrames_.insert(at, frame);
    column_->removeWidget(frame);
    column_->insertWidget(1 + at, frame);
  } else {
    OutputPort port = outputs_.takeAt(i);
    QVEXSelectionFrame* frame = outputFrames_.takeAt(i);
    const int at = anchored ? indexOf(after) + 1 : 0;
    outputs_.insert(at, port);
    outputFrames_.insert(at, frame);
    column_->removeWidget(frame);
    column_->insertWidget(1 + inputs_.size() + at, frame);
  }
  emitPortListChanged();
  emit selectionChanged();
  emit primarySelectionChanged();
}

void VxtPortMgrWidget::replaceInputPort(const QString& name, const InputPort& port)
{
  batchNames_.reset(); // names change: asked afresh
  for (int i = 0; i < inputs_.size(); ++i)
    if (inputs_[i].name == name) {
      inputs_[i] = port;
      // The banner text is set again here because the frame itself stays; its selection and place
      // in the column are untouched.
      inputFrames_[i]->portBanner()->setText(port.displayText());
    }
  emitPortListChanged();
}

void VxtPortMgrWidget::replaceOutputPort(const QString& name, const OutputPort& port)
{
  batchNames_.reset(); // names change: asked afresh
  for (int i = 0; i < outputs_.size(); ++i)
    if (outputs_[i].name == name) {
      outputs_[i] = port;
      outputFrames_[i]->portBanner()->setText(port.displayText());
    }
  emitPortListChanged();
}

// Changes the stored output ports only; no signal is emitted and the pane is not filled again.
// Whole names are compared, so renaming a leaves an entry ab alone.
void VxtPortMgrWidget::renameInputReferences(const QString& oldName, const QString& newName)
{
  if (oldName == newName)
    return;
  for (OutputPort& p : outputs_)
    for (auto& pr : p.preservedAttributes)
      for (QString& input : pr.inputs)
        if (input == oldName)
          input = newName;
}

// ------------------------------------------------------------- selection

void VxtPortMgrWidget::onFrameSelected(const QVEXSelectionFrame* frame, bool secondary)
{
  // A secondary selection leaves the pane, the pending edit and the primary frame as they are.
  if (secondary) {
    emit selectionChanged();
    return;
  }
  if (VxtEditorWindow* window = VxtEditorWindow::instance())
    window->showConfigurationDock();
  // A new primary selection replaces the old one, so every other frame is cleared, secondary ones
  // included.
  for (QVEXSelectionFrame* f : frames())
    if (f != frame && f->inSelection())
      f->setSelectionState(false, false);
  auto* chosen = const_cast<QVEXSelectionFrame*>(frame);
  showPortInPane(chosen);
  // Comes after the pane is filled, so the new edit starts from a pane that already shows the
  // stored port.
  replacePending();
  // Brought into view once the layout has settled: a paste selects each new
  // port in turn, and laying the list out for each would be quadratic.
  QTimer::singleShot(0, this, [this, guard = QPointer<QVEXSelectionFrame>(chosen)] {
    // The frame may have been deleted or lost the primary selection before the timer fires; the
    // guard and the check cover both.
    if (guard && guard->isPrimarySelection())
      ensureWidgetVisible(guard);
  });
  emit primarySelectionChanged();
  emit selectionChanged();
}

void VxtPortMgrWidget::onPrimaryGone()
{
  delete pending_;
  pending_ = nullptr;
  emit primarySelectionChanged();
}

// Answers false only when the user chose to go on editing invalid values. A committed edit and one
// without changes both let the selection move.
bool VxtPortMgrWidget::commitBeforeSelectionChange()
{
  if (!pending_)
    return true;
  bool asked = false;
  return commitEdits(&asked) != 2;
}

// Clears the other frames without touching the pane or the pending edit, so only selectionChanged
// is emitted.
void VxtPortMgrWidget::keepOnly(QVEXSelectionFrame* frame)
{
  for (QVEXSelectionFrame* f : frames())
    if (f != frame && f->inSelection())
      f->setSelectionState(false, false);
  emit selectionChanged();
}

// The last frame gets its own outline, also when it is the only port; with no ports just the
// header is outlined.
void VxtPortMgrWidget::outlineAndRoundBanners()
{
  headerBanner_->outlineAsHeader();
  const QList<QVEXSelectionFrame*> all = frames();
  for (int i = 1; i < all.size(); ++i) {
    if (i == all.size() - 1)
      all[i]->portBanner()->outlineAsLast();
    else
      all[i]->portBanner()->outlineAsMiddle();
  }
}

// Keeps the banner in step with the typing by reading the pane. The stored port is not changed
// here; that is left to the committed operation. Without a display name the banner shows the name
// in camel case.
void VxtPortMgrWidget::onPortNameChanged()
{
  QVEXSelectionFrame* frame = primaryFrame();
  if (!frame || frame->isHeader())
    return;
  const VxtBasePortConfigurationWidget* pane =
      frame->isInput() ? static_cast<VxtBasePortConfigurationWidget*>(inputPane_)
                       : static_cast<VxtBasePortConfigurationWidget*>(outputPane_);
  const QString display = pane->displayNameEdit()->text();
  frame->portBanner()->setText(display.isEmpty() ? ui::xform::def::changeToCamelCase(pane->nameEdit()->text())
                                                 : display);
}

void VxtPortMgrWidget::showPortInPane(QVEXSelectionFrame* frame)
{
  if (!frame || frame->isHeader())
    return;
  // A frame that is not in the lists leaves the pane as it is.
  const int i = frame->isInput() ? inputFrames_.indexOf(frame) : outputFrames_.indexOf(frame);
  if (i < 0)
    return;
  if (frame->isInput()) {
    inputPane_->setPort(inputs_[i]);
    configStack_->setCurrentIndex(0);
  } else {
    outputPane_->setPort(outputs_[i]);
    configStack_->setCurrentIndex(1);
  }
}

// Drops the current edit and starts one for the primary port. With the header or nothing selected
// pending_ stays null, and commitEdits() then answers 1.
void VxtPortMgrWidget::replacePending()
{
  delete pending_;
  pending_ = nullptr;
  QVEXSelectionFrame* primary = primaryFrame();
  if (!primary || primary->isHeader())
    return;
  const int i = primary->isInput() ? inputFrames_.indexOf(primary) : outputFrames_.indexOf(primary);
  if (i < 0)
    return;
  pending_ = primary->isInput() ? new QVEXPortConfigurationOperation(inputs_[i], inputPane_, outputPane_)
                                : new QVEXPortConfigurationOperation(outputs_[i], inputPane_, outputPane_);
}

// The header is the first frame, so this selects no port and primaryPortId() is empty afterwards.
void VxtPortMgrWidget::selectFirstPort() { header_->select(); }

void VxtPortMgrWidget::deselectAll()
{
  bool any = false;
  for (QVEXSelectionFrame* f : frames()) {
    any = any || f->inSelection();
    f->setSelectionState(false, false);
  }
  // The signals are sent only if something was selected, so a repeated call stays silent.
  if (!any)
    return;
  delete pending_;
  pending_ = nullptr;
  emit selectionChanged();
  emit primarySelectionChanged();
}

// Selects a port by its id, or refreshes it when it is already primary, for instance after its
// stored values have changed. An unknown id does nothing.
void VxtPortMgrWidget::selectPort(const VxtPortId& id)
{
  QVEXSelectionFrame* frame = frameOf(id);
  if (!frame)
    return;
  if (!frame->isPrimarySelection()) {
    frame->select();
    return;
  }
  // The frame stays primary and is not selected again, so the steps of onFrameSelected() that
  // matter are done here: the pending edit gets the stored port as its old value, and the pane is
  // filled from it.
  const int i = indexOf(id);
  if (id.input) {
    if (pending_)
      pending_->setOldInputPort(inputs_[i]);
    else
      pending_ = new QVEXPortConfigurationOperation(inputs_[i], inputPane_, outputPane_);
  } else {
    if (pending_)
      pending_->setOldOutputPort(outputs_[i]);
    else
      pending_ = new QVEXPortConfigurationOperation(outputs_[i], inputPane_, outputPane_);
  }
  showPortInPane(frame);
  if (VxtEditorWindow* window = VxtEditorWindow::instance())
    window->showConfigurationDock();
}

VxtPortId VxtPortMgrWidget::primaryPortId() const { return portIdOf(primaryFrame()); }

QList<VxtPortId> VxtPortMgrWidget::selectedPortIds(bool primaryFirst) const
{
  QList<VxtPortId> ids;
  for (QVEXSelectionFrame* f : selectedFrames(primaryFirst))
    if (!f->isHeader())
      ids << portIdOf(f);
  return ids;
}

bool VxtPortMgrWidget::hasSelectedPorts() const
{
  // In list order the inputs come before the outputs, so a first and a last id of the same kind
  // mean that the whole selection is of that kind.
  const QList<VxtPortId> ids = selectedPortIds();
  return !ids.isEmpty() && ids.first().input == ids.last().input;
}

bool VxtPortMgrWidget::canMoveSelection(bool up) const
{
  const QList<VxtPortId> ids = selectedPortIds();
  if (ids.isEmpty())
    return false;
  const bool input = ids.first().input;
  for (const VxtPortId& id : ids)
    if (id.input != input)
      return false;
  const QList<QVEXSelectionFrame*>& list = input ? inputFrames_ : outputFrames_;
  int first = -1, last = -1, count = 0;
  for (int i = 0; i < list.size(); ++i)
    if (list[i]->inSelection()) {
      if (first < 0)
        first = i;
      last = i;
      ++count;
    }
  // Indices 0 and 2 span three rows but count two, so there is a gap and either direction is
  // possible. Without gaps, 0 and 1 of four ports can move down (1 < 3) but not up.
  if (last - first + 1 != count)
    return true; // a move closes the gaps
  return up ? first > 0 : last < list.size() - 1;
}

// -------------------------------------------------------------- commands

void VxtPortMgrWidget::deleteSelectedPorts()
{
  // The ids are collected before the operation runs, as the removals change the selection. The
  // header is never among them.
  const QList<VxtPortId> ids = selectedPortIds();
  if (ids.isEmpty())
    return;
  if (VxtEditorWindow* window = VxtEditorWindow::instance())
    window->operationStack()->doOperation(std::make_unique<QVEXPortDeleteOperation>(ids));
  emit selectionChanged();
  emit primarySelectionChanged();
}

void VxtPortMgrWidget::copySelectedPorts()
{
  // One kind travels at a time; a selection of both kinds copies nothing.
  if (!hasSelectedPorts())
    return;
  QList<InputPort> inputs;
  QList<OutputPort> outputs;
  for (const VxtPortId& id : selectedPortIds()) {
    if (id.input) {
      if (const InputPort* p = inputPortById(id))
        inputs << *p;
    } else if (const OutputPort* p = outputPortById(id)) {
      outputs << *p;
    }
  }
  auto* mime = new QMimeData;
  // The check above leaves one kind only, so exactly one of the two lists is filled and decides
  // the format.
  if (!inputs.isEmpty())
    portsToMimeData(inputs, mime);
  else
    portsToMimeData(outputs, mime);
  // The clipboard takes ownership of the data, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(mime);
}

void VxtPortMgrWidget::cutSelectedPorts()
{
  copySelectedPorts();
  deleteSelectedPorts();
}

void VxtPortMgrWidget::pasteClipboardPorts()
{
  const VxtClipboardPorts ports = portsFromMimeData(QGuiApplication::clipboard()->mimeData());
  VxtEditorWindow* window = VxtEditorWindow::instance();
  const int count = std::visit([](const auto& list) { return int(list.size()); }, ports);
  if (!window || count == 0)
    return;
  // The limit counts inputs and outputs together and is checked before anything is inserted, so a
  // paste goes in whole or not at all. Reaching kMaxPorts exactly is allowed.
  if (inputs_.size() + outputs_.size() + count > kMaxPorts) {
    QVEXMessageBox::showWarning(
        this, tr("Too many ports"),
        tr("A version holds at most %1 ports; pasting %2 more would pass that.").arg(kMaxPorts).arg(count),
        QString(), tr("Paste Ports"), QString(), false, false, QString());
    return;
  }
  // With the header or nothing selected this is an empty id.
  const VxtPortId position = primaryPortId();
  if (const auto* inputs = std::get_if<QList<InputPort>>(&ports))
    window->operationStack()->doOperation(std::make_unique<QVEXPortPasteOperation>(*inputs, position));
  else
    window->operationStack()->doOperation(
        std::make_unique<QVEXPortPasteOperation>(std::get<QList<OutputPort>>(ports), position));
}

// ------------------------------------------------------------ the commit

QString VxtPortMgrWidget::errorText() const
{
  // Values that were not changed are not reported, even if they would fail the validation.
  if (!pending_ || !pending_->hasChanges())
    return {};
  return pending_->storesInputPort() ? inputPane_->validateEdits() : outputPane_->validateEdits();
}

// Commits an open table cell, validates, offers to put the names back, and hands the edit to the
// operation stack. asked may be null; it is set only when the question was shown.
int VxtPortMgrWidget::commitEdits(bool* asked)
{
  if (!pending_)
    return 1;
  // A cell still being typed is part of the edit, also when it is the only
  // change (a save by key leaves the cell editor open).
  if (!pending_->storesInputPort())
    outputPane_->formView()->commitViewChanges();
  // Read after the cell has been committed, since errorText() finds nothing while the edit has no
  // changes.
  const QString errors = errorText();
  if (!errors.isEmpty()) {
    if (asked)
      *asked = true;
    const bool revert =
        QVEXMessageBox::showQuestion(this, tr("Some of the inputs are invalid:"),
                                     vxtconst::revertPrompt().arg(errors), tr("Invalid Port Configuration"));
    if (!revert)
      return 2;
    // Only the names go back; the other fields keep what was typed.
    if (pending_->storesInputPort())
      inputPane_->revertNames(pending_->storedInputPort());
    else
      outputPane_->revertNames(pending_->storedOutputPort());
  }
  // Putting the names back may have undone the only change, so this is asked after the revert.
  if (!pending_->hasChanges())
    return 1;
  VxtEditorWindow* window = VxtEditorWindow::instance();
  if (!window)
    return 1;
  // pending_ is cleared before the operation runs: the stack owns it from then on, and a
  // replacePending() or selectPort() during the run must not delete or alter it.
  QVEXPortConfigurationOperation* op = pending_;
  pending_ = nullptr;
  window->operationStack()->doOperation(std::unique_ptr<QVEXApplicationOperation>(op));
  // The run may already have set up a new edit through a selection; otherwise one is started here,
  // so that further typing in the same pane is tracked.
  if (!pending_)
    replacePending();
  return 0;
}
