#pragma once
// The port list of the design window: the transformer's banner, then one
// selectable frame per input port, then one per output port. It owns the
// ports of the shown version, holds the pending configuration edit of the
// primary selected port, and offers the structural edits that the port
// operations make (insert, remove, move, replace).

#include "vxtportid.h"

#include <optional>

#include <QPointer>
#include <QScrollArea>
#include <QSet>

class QMimeData;
class QStackedWidget;
class QVBoxLayout;
class QVEXPortConfigurationOperation;
class QVEXSelectionFrame;
class VxtInputPortConfigurationWidget;
class VxtOutputPortConfigurationWidget;
class VxtPortConfigurationHeader;
class VxtTransformerProperties;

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
  // The most ports one version may have: every port is a row of widgets.
  static constexpr int kMaxPorts = 2000;

  // Selection.
  void selectFirstPort();
  void deselectAll();
  VxtPortId primaryPortId() const;
  // In list order, or with the primary first.
  QList<VxtPortId> selectedPortIds(bool primaryFirst = false) const;
  // Ports are selected and all of one kind.
  bool hasSelectedPorts() const;
  bool canMoveSelection(bool up) const;
  // Selects the port's frame alone (loading it into its pane), or when it
  // is already the selected one, rebases the pending edit on it.
  void selectPort(const VxtPortId& id);
  // Every frame in list order, the header's first.
  QList<QVEXSelectionFrame*> frames() const;
  QList<QVEXSelectionFrame*> selectedFrames(bool primaryFirst) const;
  QVEXSelectionFrame* primaryFrame() const;
  QVEXSelectionFrame* frameOf(const VxtPortId& id) const;
  int layoutIndexOf(const VxtPortId& id) const;
  VxtPortId portIdOf(const QVEXSelectionFrame* frame) const;
  QString portNameOf(const QVEXSelectionFrame* frame) const;

  // For the frames: commits the shown port's edit before the primary
  // changes (false when the user goes on editing), keeps one frame alone in
  // the selection, and closes the panes when no primary is left.
  bool commitBeforeSelectionChange();
  void keepOnly(QVEXSelectionFrame* frame);
  void onPrimaryGone();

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

  // Several structural edits as one: the list selects and announces once,
  // at endBatch (a paste of many ports would otherwise do it per port).
  void beginBatch();
  void endBatch();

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

protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private slots:
  void onFrameSelected(const QVEXSelectionFrame* frame, bool secondary);
  void outlineAndRoundBanners();
  // The banner follows the name while it is typed.
  void onPortNameChanged();

private:
  QVEXSelectionFrame* makeFrame(bool input, const QString& text);
  void insertFrame(QVEXSelectionFrame* frame, int layoutIndex);
  void destroyFrame(QVEXSelectionFrame* frame);
  int inputIndex(const QString& name) const;
  int outputIndex(const QString& name) const;
  void relayout();
  // Shows the frames in and near the view. A frame is built hidden and
  // shown when it first comes near the view: a paste of many ports or a
  // large definition shows and paints only what can be seen.
  void revealFramesInView();
  void emitPortListChanged();
  void replacePending();
  void showPortInPane(QVEXSelectionFrame* frame);
  int indexOf(const VxtPortId& id) const;

  QWidget* content_;
  QVBoxLayout* column_;
  VxtPortConfigurationHeader* headerBanner_;
  QVEXSelectionFrame* header_;
  QList<QVEXSelectionFrame*> inputFrames_;
  QList<QVEXSelectionFrame*> outputFrames_;
  QList<ui::xform::def::InputPort> inputs_;
  QList<ui::xform::def::OutputPort> outputs_;
  VxtTransformerProperties* properties_;
  QStackedWidget* configStack_;
  VxtInputPortConfigurationWidget* inputPane_;
  VxtOutputPortConfigurationWidget* outputPane_;
  QVEXPortConfigurationOperation* pending_ = nullptr;
  int batch_ = 0;
  bool batchChanged_ = false;
  QPointer<QVEXSelectionFrame> batchSelect_;
  int batchRemovedAt_ = -1;
  // The names taken, kept while a batch inserts many ports (null outside).
  mutable std::optional<QSet<QString>> batchNames_;
};
