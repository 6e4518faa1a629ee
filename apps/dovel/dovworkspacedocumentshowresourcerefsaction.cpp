#include "dovworkspacedocumentshowresourcerefsaction.h"

DovWorkspaceDocumentShowResourceRefsAction::DovWorkspaceDocumentShowResourceRefsAction(
    bool checked, const QString& name, std::optional<GlobalParameterKind> kind, QObject* parent)
    : QVEXAbstractToggledAction(tr("Show &References"), QStringLiteral("showRef"), parent), m_name(name),
      m_kind(kind)
{
  setCheckable(true);
  // The entry's current state, not a change: nothing is emitted.
  setCheckedSilently(checked);
}

// Always available, also in a read-only tree: it changes only what is shown.
void DovWorkspaceDocumentShowResourceRefsAction::updateState() {}

void DovWorkspaceDocumentShowResourceRefsAction::onToggled(bool checked)
{
  if (m_kind)
    emit showParamRefs(checked, m_name, *m_kind);
  else
    emit showConnRefs(checked, m_name);
}
