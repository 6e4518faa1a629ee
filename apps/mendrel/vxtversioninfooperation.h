#pragma once
// An undoable edit of the design window: it writes stored copies back into
// the panes and the port list, never into the definition itself.

#include "vxtportid.h"

#include "qvexext/qvexapplicationoperation.h"

#include <QStringList>

#include <optional>

class VxtVersionInfoWidget;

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
