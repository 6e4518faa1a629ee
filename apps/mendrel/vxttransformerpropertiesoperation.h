#pragma once
// An undoable edit of the design window: it writes stored copies back into
// the panes and the port list, never into the definition itself.

#include "vxtportid.h"

#include "qvexext/qvexapplicationoperation.h"

#include <QStringList>

#include <optional>

class VxtTransformerProperties;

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
