#pragma once
// "Show References" on a global parameter or a named connection entry: the
// toggle that asks the navigator to list (or stop listing) what uses that
// parameter or connection under its entry. A parameter carries its kind; a
// connection has none, and the toggle says which of the two it speaks for
// through the signal it emits.

#include "dovmodeltypes.h"
#include "qvexext/qvexabstracttoggledaction.h"

#include <QString>
#include <optional>

class DovWorkspaceDocumentShowResourceRefsAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  // With a kind, for a global parameter; without, for a named connection.
  DovWorkspaceDocumentShowResourceRefsAction(bool checked, const QString& name,
                                             std::optional<GlobalParameterKind> kind, QObject* parent);

  QString name() const { return m_name; }
  std::optional<GlobalParameterKind> kind() const { return m_kind; }

signals:
  void showParamRefs(bool checked, QString name, GlobalParameterKind kind);
  void showConnRefs(bool checked, QString name);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;

private:
  QString m_name;
  std::optional<GlobalParameterKind> m_kind;
};
