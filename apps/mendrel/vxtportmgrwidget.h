#pragma once
// The port list of the design window: the transformer's banner, then one
// selectable frame per input port, then one per output port. It owns the
// ports of the shown version, holds the pending configuration edit of the
// primary selected port, and offers the structural edits that the port
// operations make (insert, remove, move, replace).

#include "vxtportid.h"

#include <QFrame>
#include <QScrollArea>

class QLabel;
class QMimeData;
class QStackedWidget;
class QVBoxLayout;
class QVEXPortConfigurationOperation;
class VxtInputPortConfigurationWidget;
class VxtOutputPortConfigurationWidget;
class VxtPortMgrWidget;
class VxtTransformerProperties;

// One selectable frame: the transformer banner (no port) or a port.
class VxtPortFrame : public QFrame
{
  Q_OBJECT
public:
  VxtPortFrame(VxtPortMgrWidget* list, bool banner, bool input);
  bool isBanner() const { return banner_; }
  bool isInput() const { return input_; }
  void setText(const QString& text);
  QString text() const;
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  VxtPortMgrWidget* list_;
  QLabel* label_;
  bool banner_;
  bool input_;
  bool selected_ = false;
};

// The port clipboard "application/x-vex-ports".
inline constexpr const char* kPortsMimeType = "application/x-vex-ports";
// True when the data carries a readable port list.
bool mimeDataHasPorts(const QMimeData* data);
QMimeData* portsToMimeData(const QList<ui::xform::def::InputPort>& inputs,
                           const QList<ui::xform::def::OutputPort>& outputs);
// Reads a port list; false when the data holds none.
bool portsFromMimeData(const QMimeData* data, QList<ui::xform::def::InputPort>& inputs,
                       QList<ui::xform::def::OutputPort>& outputs);

class VxtPortMgrWidget : public QScrollArea, public IVxtOperationWidget
{
  Q_OBJECT
public:
  explicit VxtPortMgrWidget(QWidget* window);
  ~VxtPortMgrWidget() override;

  VxtTransformerProperties* transformerProperties() const { return properties_; }
  QStackedWidget* portConfigurationStack() const { return configStack_; }
  VxtInputPortConfigurationWidget* inputPane() const { return inputPane_; }
  VxtOutputPortConfigurationWidget* outputPane() const { return outputPane_; }

  void loadVersionPorts(const ui::xform::def::Transformer& transformer, int version);
  const QList<ui::xform::def::InputPort>& inputPorts() const { return inputs_; }
  const QList<ui::xform::def::OutputPort>& outputPorts() const { return outputs_; }
  void updateOutputPortPane(const QStringList& parameterNames);
  void refreshInputPortNames();
  void setBannerText(const QString& name);

  // Selection.
  void selectFirstPort();
  void deselectAll();
  VxtPortId primaryPortId() const;
  // In list order, or with the primary first.
  QList<VxtPortId> selectedPortIds(bool primaryFirst = false) const;
  // Ports are selected and all of one kind.
  bool hasSelectedPorts() const;
  bool canMoveSelection(bool up) const;
  void onFrameClicked(VxtPortFrame* frame, Qt::KeyboardModifiers modifiers);
  // Selects the port's frame alone (loading it into its pane), or when it
  // is already the selected one, rebases the pending edit on it.
  void selectPort(const VxtPortId& id);
  QList<VxtPortFrame*> frames() const;
  VxtPortFrame* frameOf(const VxtPortId& id) const;

  // Ports by name and kind.
  bool hasInputPort(const VxtPortId& id) const;
  bool hasOutputPort(const VxtPortId& id) const;
  const ui::xform::def::InputPort* inputPortById(const VxtPortId& id) const;
  const ui::xform::def::OutputPort* outputPortById(const VxtPortId& id) const;
  QString uniquePortName(const QString& base) const;
  // The port before it in its kind's order (an empty id of the kind for the
  // first), and the one after it (empty after the last).
  VxtPortId neighbourPortId(const VxtPortId& id) const;
  VxtPortId nextPortId(const VxtPortId& id) const;
  VxtPortId lastPortId(bool input) const;

  // Structural edits of the operations; each emits portListChanged.
  void insertPort(const ui::xform::def::InputPort& port, const VxtPortId& after);
  void insertPort(const ui::xform::def::OutputPort& port, const VxtPortId& after);
  void removePort(const VxtPortId& id);
  void movePortAfter(const VxtPortId& id, const VxtPortId& after);
  void replaceInputPort(const QString& name, const ui::xform::def::InputPort& port);
  void replaceOutputPort(const QString& name, const ui::xform::def::OutputPort& port);
  void renameInputReferences(const QString& oldName, const QString& newName);

  // Commands.
  void deleteSelectedPorts();
  void copySelectedPorts();
  void cutSelectedPorts();
  void pasteClipboardPorts();

  QVEXPortConfigurationOperation* pendingOperation() const { return pending_; }

  int commitEdits(bool* asked) override;
  QString errorText() const override;

signals:
  void portListChanged(const QStringList& inputNames, const QStringList& outputNames);
  void selectionChanged();
  void primarySelectionChanged();

private:
  VxtPortFrame* makeFrame(bool input, const QString& text);
  int inputIndex(const QString& name) const;
  int outputIndex(const QString& name) const;
  void relayout();
  void emitPortListChanged();
  void makePrimary(VxtPortFrame* frame);
  void replacePending();
  void showPortInPane(VxtPortFrame* frame);

  QWidget* content_;
  QVBoxLayout* column_;
  VxtPortFrame* banner_;
  QList<VxtPortFrame*> inputFrames_;
  QList<VxtPortFrame*> outputFrames_;
  QList<ui::xform::def::InputPort> inputs_;
  QList<ui::xform::def::OutputPort> outputs_;
  VxtPortFrame* primary_ = nullptr;
  VxtTransformerProperties* properties_;
  QStackedWidget* configStack_;
  VxtInputPortConfigurationWidget* inputPane_;
  VxtOutputPortConfigurationWidget* outputPane_;
  QVEXPortConfigurationOperation* pending_ = nullptr;
};
