#include "vxtportmgrwidget.h"

#include "qvexportconfigurationoperation.h"
#include "qvexportdeleteoperation.h"
#include "qvexportpasteoperation.h"
#include "vxtconstants.h"
#include "vxteditorwindow.h"
#include "vxtportconfig.h"
#include "vxttransformerproperties.h"

#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/jsonstreamer.h"
#include "vexuicore/names.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

using ui::xform::def::InputPort;
using ui::xform::def::OutputPort;

// ---------------------------------------------------------------- frames

VxtPortFrame::VxtPortFrame(VxtPortMgrWidget* list, bool banner, bool input)
    : QFrame(nullptr), list_(list), banner_(banner), input_(input)
{
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  auto* kind = new QLabel(banner ? tr("Transformer") : (input ? tr("Input") : tr("Output")), this);
  kind->setMinimumWidth(80);
  QFont f = kind->font();
  f.setBold(true);
  kind->setFont(f);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("portFrameText"));
  layout->addWidget(kind);
  layout->addWidget(label_, 1);
  setMinimumHeight(banner ? 40 : 28);
  setSelected(false);
}

void VxtPortFrame::setText(const QString& text) { label_->setText(text); }

QString VxtPortFrame::text() const { return label_->text(); }

void VxtPortFrame::setSelected(bool selected)
{
  selected_ = selected;
  QPalette p = palette();
  const QColor base =
      banner_ ? QColor(76, 110, 228) : (input_ ? QColor(222, 236, 250) : QColor(230, 244, 226));
  p.setColor(QPalette::Window, selected ? QColor(255, 214, 120) : (banner_ ? base.lighter(160) : base));
  setPalette(p);
}

void VxtPortFrame::mousePressEvent(QMouseEvent* event)
{
  // The press ends here: a refused selection must not reach the widgets
  // around the list either.
  event->accept();
  if (event->button() == Qt::LeftButton)
    list_->onFrameClicked(this, event->modifiers());
}

// ------------------------------------------------------------- clipboard

bool portsFromMimeData(const QMimeData* data, QList<InputPort>& inputs, QList<OutputPort>& outputs)
{
  if (!data || !data->hasFormat(QLatin1String(kPortsMimeType)))
    return false;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(data->data(QLatin1String(kPortsMimeType)), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    return false;
  QList<QString> errors;
  inputs = ui::xform::def::toInputPorts(doc.object(), errors);
  outputs = ui::xform::def::toOutputPorts(doc.object(), errors);
  return errors.isEmpty() && (!inputs.isEmpty() || !outputs.isEmpty());
}

bool mimeDataHasPorts(const QMimeData* data)
{
  QList<InputPort> inputs;
  QList<OutputPort> outputs;
  return portsFromMimeData(data, inputs, outputs);
}

QMimeData* portsToMimeData(const QList<InputPort>& inputs, const QList<OutputPort>& outputs)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    ui::core::JSONStreamer streamer(&buffer);
    streamer.startObject();
    if (!inputs.isEmpty())
      ui::xform::def::toStream(QStringLiteral("inputPorts"), inputs, streamer);
    else
      ui::xform::def::toStream(QStringLiteral("outputPorts"), outputs, streamer);
    streamer.endObject();
  }
  auto* data = new QMimeData;
  data->setData(QLatin1String(kPortsMimeType), bytes);
  return data;
}

// ------------------------------------------------------------- port list

VxtPortMgrWidget::VxtPortMgrWidget(QWidget* window) : QScrollArea(window)
{
  setObjectName(QStringLiteral("VxtPortMgrWidget"));
  setWidgetResizable(true);
  setMinimumWidth(280);
  content_ = new QWidget;
  column_ = new QVBoxLayout(content_);
  column_->setSpacing(2);
  banner_ = new VxtPortFrame(this, true, false);
  banner_->setObjectName(QStringLiteral("transformerBanner"));
  column_->addWidget(banner_);
  column_->addStretch(1);
  setWidget(content_);

  properties_ = new VxtTransformerProperties(false, window);
  configStack_ = new QStackedWidget(window);
  configStack_->setObjectName(QStringLiteral("portConfigurationStack"));
  inputPane_ = new VxtInputPortConfigurationWidget(configStack_);
  outputPane_ = new VxtOutputPortConfigurationWidget(configStack_);
  configStack_->addWidget(inputPane_);
  configStack_->addWidget(outputPane_);
}

VxtPortMgrWidget::~VxtPortMgrWidget() { delete pending_; }

VxtPortFrame* VxtPortMgrWidget::makeFrame(bool input, const QString& text)
{
  auto* frame = new VxtPortFrame(this, false, input);
  frame->setObjectName(input ? QStringLiteral("inputPortFrame") : QStringLiteral("outputPortFrame"));
  frame->setText(text);
  return frame;
}

void VxtPortMgrWidget::setBannerText(const QString& name) { banner_->setText(name); }

void VxtPortMgrWidget::loadVersionPorts(const ui::xform::def::Transformer& transformer, int version)
{
  delete pending_;
  pending_ = nullptr;
  primary_ = nullptr;
  content_->setUpdatesEnabled(false);
  qDeleteAll(inputFrames_);
  qDeleteAll(outputFrames_);
  inputFrames_.clear();
  outputFrames_.clear();
  inputs_.clear();
  outputs_.clear();
  banner_->setText(transformer.name);
  banner_->setSelected(false);
  properties_->loadTransformer(transformer);
  for (const auto& v : transformer.versions) {
    if (v.number != version)
      continue;
    inputs_ = v.inputPorts;
    outputs_ = v.outputPorts;
    break;
  }
  int at = 1;
  for (const InputPort& p : std::as_const(inputs_)) {
    VxtPortFrame* frame = makeFrame(true, p.displayText());
    inputFrames_.append(frame);
    column_->insertWidget(at++, frame);
  }
  for (const OutputPort& p : std::as_const(outputs_)) {
    VxtPortFrame* frame = makeFrame(false, p.displayText());
    outputFrames_.append(frame);
    column_->insertWidget(at++, frame);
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

void VxtPortMgrWidget::emitPortListChanged()
{
  QStringList in, out;
  for (const InputPort& p : std::as_const(inputs_))
    in << p.name;
  for (const OutputPort& p : std::as_const(outputs_))
    out << p.name;
  outputPane_->setInputPortNames(in);
  emit portListChanged(in, out);
}

QList<VxtPortFrame*> VxtPortMgrWidget::frames() const
{
  QList<VxtPortFrame*> all{banner_};
  all << inputFrames_ << outputFrames_;
  return all;
}

int VxtPortMgrWidget::inputIndex(const QString& name) const
{
  for (int i = 0; i < inputs_.size(); ++i)
    if (inputs_[i].name == name)
      return i;
  return -1;
}

int VxtPortMgrWidget::outputIndex(const QString& name) const
{
  for (int i = 0; i < outputs_.size(); ++i)
    if (outputs_[i].name == name)
      return i;
  return -1;
}

VxtPortFrame* VxtPortMgrWidget::frameOf(const VxtPortId& id) const
{
  const int i = id.input ? inputIndex(id.name) : outputIndex(id.name);
  if (i < 0)
    return nullptr;
  return id.input ? inputFrames_[i] : outputFrames_[i];
}

bool VxtPortMgrWidget::hasInputPort(const VxtPortId& id) const
{
  return id.input && inputIndex(id.name) >= 0;
}

bool VxtPortMgrWidget::hasOutputPort(const VxtPortId& id) const
{
  return !id.input && outputIndex(id.name) >= 0;
}

const InputPort* VxtPortMgrWidget::inputPortById(const VxtPortId& id) const
{
  const int i = inputIndex(id.name);
  return i < 0 ? nullptr : &inputs_[i];
}

const OutputPort* VxtPortMgrWidget::outputPortById(const VxtPortId& id) const
{
  const int i = outputIndex(id.name);
  return i < 0 ? nullptr : &outputs_[i];
}

QString VxtPortMgrWidget::uniquePortName(const QString& base) const
{
  QSet<QString> taken;
  for (const InputPort& p : inputs_)
    taken.insert(p.name);
  for (const OutputPort& p : outputs_)
    taken.insert(p.name);
  return ui::core::findNewName(base, taken, 0, QLatin1Char('_'));
}

VxtPortId VxtPortMgrWidget::neighbourPortId(const VxtPortId& id) const
{
  const int i = id.input ? inputIndex(id.name) : outputIndex(id.name);
  if (i <= 0) {
    VxtPortId empty;
    empty.input = id.input;
    return empty;
  }
  return id.input ? VxtPortId(inputs_[i - 1]) : VxtPortId(outputs_[i - 1]);
}

VxtPortId VxtPortMgrWidget::nextPortId(const VxtPortId& id) const
{
  const int i = id.input ? inputIndex(id.name) : outputIndex(id.name);
  const int n = id.input ? inputs_.size() : outputs_.size();
  if (i < 0 || i + 1 >= n) {
    VxtPortId empty;
    empty.input = id.input;
    return empty;
  }
  return id.input ? VxtPortId(inputs_[i + 1]) : VxtPortId(outputs_[i + 1]);
}

VxtPortId VxtPortMgrWidget::lastPortId(bool input) const
{
  if (input)
    return inputs_.isEmpty() ? VxtPortId(QString(), true) : VxtPortId(inputs_.last());
  return outputs_.isEmpty() ? VxtPortId() : VxtPortId(outputs_.last());
}

void VxtPortMgrWidget::insertPort(const InputPort& port, const VxtPortId& after)
{
  const int afterIndex = after.input && !after.name.isEmpty() ? inputIndex(after.name) : -1;
  const int at = afterIndex + 1;
  inputs_.insert(at, port);
  VxtPortFrame* frame = makeFrame(true, port.displayText());
  inputFrames_.insert(at, frame);
  column_->insertWidget(1 + at, frame);
  makePrimary(frame);
  emitPortListChanged();
}

void VxtPortMgrWidget::insertPort(const OutputPort& port, const VxtPortId& after)
{
  const int afterIndex = !after.input && !after.name.isEmpty() ? outputIndex(after.name) : -1;
  const int at = afterIndex + 1;
  outputs_.insert(at, port);
  VxtPortFrame* frame = makeFrame(false, port.displayText());
  outputFrames_.insert(at, frame);
  column_->insertWidget(1 + inputs_.size() + at, frame);
  makePrimary(frame);
  emitPortListChanged();
}

void VxtPortMgrWidget::removePort(const VxtPortId& id)
{
  const int i = id.input ? inputIndex(id.name) : outputIndex(id.name);
  if (i < 0)
    return;
  VxtPortFrame* frame = id.input ? inputFrames_.takeAt(i) : outputFrames_.takeAt(i);
  if (id.input)
    inputs_.removeAt(i);
  else
    outputs_.removeAt(i);
  const bool wasPrimary = frame == primary_;
  if (wasPrimary) {
    primary_ = nullptr;
    delete pending_;
    pending_ = nullptr;
  }
  delete frame;
  emitPortListChanged();
  emit selectionChanged();
  if (wasPrimary)
    emit primarySelectionChanged();
}

void VxtPortMgrWidget::movePortAfter(const VxtPortId& id, const VxtPortId& after)
{
  const int i = id.input ? inputIndex(id.name) : outputIndex(id.name);
  if (i < 0 || (after.name == id.name && !after.name.isEmpty()))
    return;
  if (id.input) {
    InputPort port = inputs_.takeAt(i);
    VxtPortFrame* frame = inputFrames_.takeAt(i);
    const int at = after.name.isEmpty() ? 0 : inputIndex(after.name) + 1;
    inputs_.insert(at, port);
    inputFrames_.insert(at, frame);
    column_->removeWidget(frame);
    column_->insertWidget(1 + at, frame);
  } else {
    OutputPort port = outputs_.takeAt(i);
    VxtPortFrame* frame = outputFrames_.takeAt(i);
    const int at = after.name.isEmpty() ? 0 : outputIndex(after.name) + 1;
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
  const int i = inputIndex(name);
  if (i < 0)
    return;
  inputs_[i] = port;
  inputFrames_[i]->setText(port.displayText());
  emitPortListChanged();
}

void VxtPortMgrWidget::replaceOutputPort(const QString& name, const OutputPort& port)
{
  const int i = outputIndex(name);
  if (i < 0)
    return;
  outputs_[i] = port;
  outputFrames_[i]->setText(port.displayText());
  emitPortListChanged();
}

void VxtPortMgrWidget::renameInputReferences(const QString& oldName, const QString& newName)
{
  if (oldName == newName)
    return;
  for (OutputPort& p : outputs_) {
    for (auto& pr : p.preservedAttributes)
      pr.inputs.replaceInStrings(
          QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(oldName))), newName);
    for (auto& g : p.preservedGeometry)
      g.inputs.replaceInStrings(
          QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(oldName))), newName);
  }
}

// ------------------------------------------------------------- selection

void VxtPortMgrWidget::makePrimary(VxtPortFrame* frame)
{
  for (VxtPortFrame* f : frames())
    f->setSelected(f == frame);
  primary_ = frame;
  showPortInPane(frame);
  replacePending();
  if (frame)
    ensureWidgetVisible(frame);
  emit primarySelectionChanged();
  emit selectionChanged();
}

void VxtPortMgrWidget::showPortInPane(VxtPortFrame* frame)
{
  if (!frame || frame->isBanner())
    return;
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

void VxtPortMgrWidget::replacePending()
{
  delete pending_;
  pending_ = nullptr;
  if (!primary_ || primary_->isBanner())
    return;
  const int i = primary_->isInput() ? inputFrames_.indexOf(primary_) : outputFrames_.indexOf(primary_);
  if (i < 0)
    return;
  pending_ = primary_->isInput() ? new QVEXPortConfigurationOperation(inputs_[i], inputPane_, outputPane_)
                                 : new QVEXPortConfigurationOperation(outputs_[i], inputPane_, outputPane_);
}

void VxtPortMgrWidget::onFrameClicked(VxtPortFrame* frame, Qt::KeyboardModifiers modifiers)
{
  // Another frame ends the edit of the shown port: it becomes one step, or
  // the user goes on editing invalid values and the click does not land.
  if (frame != primary_ && pending_ && !(modifiers & Qt::ControlModifier)) {
    bool asked = false;
    if (commitEdits(&asked) == 2)
      return;
  }
  if ((modifiers & Qt::ControlModifier) && !frame->isBanner() && primary_ && !primary_->isBanner()) {
    // Toggles the frame in a selection of several ports.
    if (frame == primary_)
      return;
    frame->setSelected(!frame->isSelected());
    emit selectionChanged();
    return;
  }
  if (VxtEditorWindow* window = VxtEditorWindow::instance())
    window->showConfigurationDock();
  makePrimary(frame);
}

void VxtPortMgrWidget::selectFirstPort() { makePrimary(banner_); }

void VxtPortMgrWidget::deselectAll()
{
  bool any = false;
  for (VxtPortFrame* f : frames()) {
    any = any || f->isSelected();
    f->setSelected(false);
  }
  if (!any && !primary_)
    return;
  primary_ = nullptr;
  delete pending_;
  pending_ = nullptr;
  emit selectionChanged();
  emit primarySelectionChanged();
}

void VxtPortMgrWidget::selectPort(const VxtPortId& id)
{
  VxtPortFrame* frame = frameOf(id);
  if (!frame)
    return;
  if (frame != primary_) {
    makePrimary(frame);
    return;
  }
  const int i = id.input ? inputIndex(id.name) : outputIndex(id.name);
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

VxtPortId VxtPortMgrWidget::primaryPortId() const
{
  if (!primary_ || primary_->isBanner())
    return {};
  const int i = primary_->isInput() ? inputFrames_.indexOf(primary_) : outputFrames_.indexOf(primary_);
  if (i < 0)
    return {};
  return primary_->isInput() ? VxtPortId(inputs_[i]) : VxtPortId(outputs_[i]);
}

QList<VxtPortId> VxtPortMgrWidget::selectedPortIds(bool primaryFirst) const
{
  QList<VxtPortId> ids;
  for (int i = 0; i < inputFrames_.size(); ++i)
    if (inputFrames_[i]->isSelected())
      ids << VxtPortId(inputs_[i]);
  for (int i = 0; i < outputFrames_.size(); ++i)
    if (outputFrames_[i]->isSelected())
      ids << VxtPortId(outputs_[i]);
  if (primaryFirst) {
    const VxtPortId primary = primaryPortId();
    if (!primary.isEmpty() && ids.removeOne(primary))
      ids.prepend(primary);
  }
  return ids;
}

bool VxtPortMgrWidget::hasSelectedPorts() const
{
  const QList<VxtPortId> ids = selectedPortIds();
  if (ids.isEmpty())
    return false;
  for (const VxtPortId& id : ids)
    if (id.input != ids.first().input)
      return false;
  return true;
}

bool VxtPortMgrWidget::canMoveSelection(bool up) const
{
  if (!hasSelectedPorts())
    return false;
  const bool input = selectedPortIds().first().input;
  const QList<VxtPortFrame*>& list = input ? inputFrames_ : outputFrames_;
  int first = -1, last = -1, count = 0;
  for (int i = 0; i < list.size(); ++i)
    if (list[i]->isSelected()) {
      if (first < 0)
        first = i;
      last = i;
      ++count;
    }
  if (last - first + 1 != count)
    return true; // a move closes the gaps
  return up ? first > 0 : last < list.size() - 1;
}

// -------------------------------------------------------------- commands

void VxtPortMgrWidget::deleteSelectedPorts()
{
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
  if (inputs.isEmpty() && outputs.isEmpty())
    return;
  // One kind travels at a time.
  if (!inputs.isEmpty())
    outputs.clear();
  QGuiApplication::clipboard()->setMimeData(portsToMimeData(inputs, outputs));
}

void VxtPortMgrWidget::cutSelectedPorts()
{
  copySelectedPorts();
  deleteSelectedPorts();
}

void VxtPortMgrWidget::pasteClipboardPorts()
{
  QList<InputPort> inputs;
  QList<OutputPort> outputs;
  if (!portsFromMimeData(QGuiApplication::clipboard()->mimeData(), inputs, outputs))
    return;
  VxtEditorWindow* window = VxtEditorWindow::instance();
  if (!window)
    return;
  const VxtPortId position = primaryPortId();
  if (!inputs.isEmpty())
    window->operationStack()->doOperation(std::make_unique<QVEXPortPasteOperation>(inputs, position));
  else
    window->operationStack()->doOperation(std::make_unique<QVEXPortPasteOperation>(outputs, position));
}

// ------------------------------------------------------------ the commit

QString VxtPortMgrWidget::errorText() const
{
  if (!pending_ || !pending_->hasChanges())
    return {};
  return pending_->storesInputPort() ? inputPane_->validateEdits() : outputPane_->validateEdits();
}

int VxtPortMgrWidget::commitEdits(bool* asked)
{
  if (!pending_)
    return 1;
  const QString errors = errorText();
  if (!errors.isEmpty()) {
    if (asked)
      *asked = true;
    const bool revert =
        QVEXMessageBox::showQuestion(this, tr("Some of the inputs are invalid:"),
                                     vxtconst::revertPrompt().arg(errors), tr("Invalid Port Configuration"));
    if (!revert)
      return 2;
    if (pending_->storesInputPort())
      inputPane_->setPort(pending_->storedInputPort());
    else
      outputPane_->setPort(pending_->storedOutputPort());
  }
  if (!pending_->hasChanges())
    return 1;
  VxtEditorWindow* window = VxtEditorWindow::instance();
  if (!window)
    return 1;
  QVEXPortConfigurationOperation* op = pending_;
  pending_ = nullptr;
  window->operationStack()->doOperation(std::unique_ptr<QVEXApplicationOperation>(op));
  if (!pending_)
    replacePending();
  return 0;
}
