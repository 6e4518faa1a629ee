/*
 * Answers the builder's questions by going through the dialog to its GlobalParameterMgr, and
 * copies preview entries into a designed form. The manager is fetched anew on each call and may be
 * null, in which case a parameter counts as unused and the title is empty.
 */
#include "qvexuserparameterdovelcallback.h"

#include "qvexuserparametermgr.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

QVEXUserParameterDovelCallback::QVEXUserParameterDovelCallback(QVEXUserParameterMgr* manager)
    : m_manager(manager)
{}

QVEXUserParameterDovelCallback::~QVEXUserParameterDovelCallback() = default;

bool QVEXUserParameterDovelCallback::isParameterInUse(const QString& name) const
{
  GlobalParameterMgr* m = m_manager->parameterManager();
  return m && m->getIsParameter(name) && !m->getOwners(name).isEmpty();
}

QString QVEXUserParameterDovelCallback::ownerTitle() const
{
  GlobalParameterMgr* m = m_manager->parameterManager();
  return m && m->document() ? m->document()->title() : QString();
}

void QVEXUserParameterDovelCallback::previewDefaultsEdited(ui::param::model::Form** designed,
                                                           const ui::param::model::Form* preview,
                                                           const ui::param::model::Form* edited)
{
  // The form is passed by double pointer; a null outer pointer is handled here, a null form inside
  // applyPreviewDefaults().
  if (designed)
    applyPreviewDefaults(*designed, preview, edited);
}

void QVEXUserParameterDovelCallback::applyPreviewDefaults(ui::param::model::Form* target,
                                                          const ui::param::model::Form* reference,
                                                          const ui::param::model::Form* source)
{
  if (!target || !reference || !source)
    return;
  // Names come from the edited form, visibility from the preview form. If the source holds A=5 and
  // B=7 and the reference hides B, the target gets default 5 for A and keeps its old default for
  // B. A name absent from the reference is skipped too.
  for (const QString& name : source->parameterNames()) {
    const ui::param::model::Parameter* shown = reference->parameterByName(name, false);
    const ui::param::model::Parameter* entered = source->parameterByName(name, false);
    if (!shown || !entered || shown->hidden() || shown->hiddenForAnyReason(0x1f))
      continue;
    target->setDefaultValue(name, entered->value());
  }
}

QVEXApplicationOperationStack* QVEXUserParameterDovelCallback::operationStack()
{
  return m_manager->operationStack();
}
