#pragma once
// The undoable edits of the transformer design program. Operations never
// touch the definition itself: they write stored copies of pane values or
// ports back into the panes and the port list, from which a save assembles
// the definition.

#include "vxtportid.h"

#include "qvexext/qvexapplicationoperation.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <variant>

class VxtExecutionParameters;
class VxtInputPortConfigurationWidget;
class VxtOutputPortConfigurationWidget;
class VxtPortMgrWidget;
class VxtTransformerProperties;
class VxtUpgradePropertiesWidget;
class VxtVersionInfoWidget;

using VxtPortVariant = std::variant<ui::xform::def::InputPort, ui::xform::def::OutputPort>;

class QVEXPortAddOperation : public QVEXApplicationOperation
{
public:
  QVEXPortAddOperation(const QString& baseName, const VxtPortId& position, bool isInput,
                       const QList<ui::xform::def::OutputPort::Attribute>& attributesToAdd);
  QString name() const { return name_; }
  void redo() override;
  void undo() override;

private:
  VxtPortId position_;
  bool isInput_;
  QString name_;
  QList<ui::xform::def::OutputPort::Attribute> attributesToAdd_;
};

class QVEXPortPasteOperation : public QVEXApplicationOperation
{
public:
  QVEXPortPasteOperation(const QList<ui::xform::def::InputPort>& ports, const VxtPortId& position);
  QVEXPortPasteOperation(const QList<ui::xform::def::OutputPort>& ports, const VxtPortId& position);
  void redo() override;
  void undo() override;

private:
  QList<ui::xform::def::InputPort> inputPorts_;
  QList<ui::xform::def::OutputPort> outputPorts_;
  VxtPortId position_;
  bool isInput_;
};

class QVEXPortDeleteOperation : public QVEXApplicationOperation
{
public:
  explicit QVEXPortDeleteOperation(const QList<VxtPortId>& ids);
  void redo() override;
  void undo() override;

private:
  struct Record
  {
    VxtPortId id;
    VxtPortId previous;
    VxtPortVariant port;
  };
  QList<Record> records_;
};

class QVEXPortMoveOperation : public QVEXApplicationOperation
{
public:
  QVEXPortMoveOperation(const QList<VxtPortId>& ids, int direction);
  void redo() override;
  void undo() override;

private:
  QList<QPair<VxtPortId, VxtPortId>> records_; // (moved, previous at construction)
  int direction_;
};

class QVEXPortConfigurationOperation : public QVEXApplicationOperation
{
public:
  QVEXPortConfigurationOperation(const ui::xform::def::InputPort& port,
                                 VxtInputPortConfigurationWidget* inputPane,
                                 VxtOutputPortConfigurationWidget* outputPane);
  QVEXPortConfigurationOperation(const ui::xform::def::OutputPort& port,
                                 VxtInputPortConfigurationWidget* inputPane,
                                 VxtOutputPortConfigurationWidget* outputPane);
  bool storesInputPort() const { return std::holds_alternative<ui::xform::def::InputPort>(before_); }
  ui::xform::def::InputPort storedInputPort() const;
  ui::xform::def::OutputPort storedOutputPort() const;
  bool hasChanges() const;
  void setOldInputPort(const ui::xform::def::InputPort& port);
  void setOldOutputPort(const ui::xform::def::OutputPort& port);

  void prepare() override;
  void redo() override;
  void undo() override;

private:
  VxtPortVariant readPane() const;
  void apply(const VxtPortVariant& from, const VxtPortVariant& to);

  VxtInputPortConfigurationWidget* inputPane_;
  VxtOutputPortConfigurationWidget* outputPane_;
  VxtPortVariant before_;
  VxtPortVariant after_;
};

class VxtExecutionParametersOperation : public QVEXApplicationOperation
{
public:
  VxtExecutionParametersOperation(VxtExecutionParameters* pane, int featureHolding, const QString& text);
  void setOldState(int featureHolding, const QString& text);
  void setNewState(int featureHolding, const QString& text);
  void captureNewState();
  bool hasChanges() const;
  void redo() override;
  void undo() override;

private:
  void apply(int featureHolding, const QString& text);
  VxtExecutionParameters* pane_;
  int oldFeatureHolding_;
  QString oldTemplate_;
  int newFeatureHolding_ = -1;
  QString newTemplate_;
};

class VxtTransformerPropertiesOperation : public QVEXApplicationOperation
{
public:
  VxtTransformerPropertiesOperation(VxtTransformerProperties* pane, const QStringList& aliases,
                                    const QStringList& categories, const QStringList& comments,
                                    const std::optional<ui::xform::def::DecorationInfo>& decoration);
  void setOldState(const QStringList& aliases, const QStringList& categories, const QStringList& comments,
                   const std::optional<ui::xform::def::DecorationInfo>& decoration);
  void setNewState(const QStringList& aliases, const QStringList& categories, const QStringList& comments,
                   const std::optional<ui::xform::def::DecorationInfo>& decoration);
  void captureNewState();
  bool hasChanges() const;
  void redo() override;
  void undo() override;

private:
  struct State
  {
    QStringList aliases, categories, comments;
    std::optional<ui::xform::def::DecorationInfo> decoration;
  };
  void apply(const State& state);
  VxtTransformerProperties* pane_;
  State old_, new_;
};

class VxtUpgradePropertiesOperation : public QVEXApplicationOperation
{
public:
  VxtUpgradePropertiesOperation(VxtUpgradePropertiesWidget* pane,
                                const std::optional<ui::xform::def::UpgradeData>& before);
  void setOldState(const std::optional<ui::xform::def::UpgradeData>& data) { old_ = data; }
  void setNewState(const std::optional<ui::xform::def::UpgradeData>& data) { new_ = data; }
  const std::optional<ui::xform::def::UpgradeData>& oldState() const { return old_; }
  void captureNewState();
  bool hasChanges() const;
  void redo() override;
  void undo() override;

private:
  void apply(const std::optional<ui::xform::def::UpgradeData>& data);
  VxtUpgradePropertiesWidget* pane_;
  std::optional<ui::xform::def::UpgradeData> old_;
  std::optional<ui::xform::def::UpgradeData> new_;
};

class VxtVersionInfoOperation : public QVEXApplicationOperation
{
public:
  VxtVersionInfoOperation(VxtVersionInfoWidget* pane, const QStringList& whatChanged,
                          const std::optional<QString>& warning, const QStringList& developerComments);
  void setOldState(const QStringList& whatChanged, const std::optional<QString>& warning,
                   const QStringList& developerComments);
  void setNewState(const QStringList& whatChanged, const std::optional<QString>& warning,
                   const QStringList& developerComments);
  void captureNewState();
  bool hasChanges() const;
  void redo() override;
  void undo() override;

private:
  struct State
  {
    QStringList whatChanged;
    std::optional<QString> warning;
    QStringList developer;
  };
  void apply(const State& state);
  VxtVersionInfoWidget* pane_;
  State old_, new_;
};
