/*
 * Works out at construction which user parameters a copy takes: the selected names in order, then
 * the names their values lead to, found by following references through the parameter manager.
 * Triggering hands that fixed list to the clipboard code, so a reference added to a value
 * afterwards is not picked up. The enabled state follows the lock of the current canvas.
 */
#include "copyglobalparameteraction.h"

#include "clipboardtransfer.h"
#include "objectcommandstate.h"

#include "dovdoc.h"
#include "dovparameters.h"

#include <QKeySequence>
#include <QSet>

namespace {

// At most this many values are expanded for one copy: reference cycles end.
constexpr int kMaxExpansions = 100;

QSet<QString> expandReferences(const GlobalParameterMgr& parameters, const QString& value, int& counter)
{
  // The counter is shared by the whole copy, not reset per name. If A refers to B and B to A,
  // calls alternate between them until the count reaches 100 and the recursion unwinds.
  ++counter;
  const QStringList direct = parameters.getGlobalParameterReferences(value, false, true);
  QSet<QString> result(direct.cbegin(), direct.cend());
  for (const QString& name : direct) {
    if (counter >= kMaxExpansions)
      break;
    result.unite(expandReferences(parameters, parameters.parameterValue(name, 0), counter));
  }
  return result;
}

} // namespace

CopyGlobalParameterAction::CopyGlobalParameterAction(DovDoc* document, const QStringList& userParameterNames,
                                                     QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Copy"), QStringLiteral("CopyGlobalParameters"), parent),
      m_document(document)
{
  setShortcut(QKeySequence::Copy);
  GlobalParameterMgr* parameters = document ? document->globalParameterMgr() : nullptr;
  QSet<QString> known;
  for (const QString& name : userParameterNames)
    if (!known.contains(name)) {
      known.insert(name);
      m_names.append(name);
    }
  if (parameters) {
    int counter = 0;
    for (const QString& name : userParameterNames) {
      QStringList referenced =
          expandReferences(*parameters, parameters->parameterValue(name, 0), counter).values();
      // A QSet has no stable order, so sorting keeps the list the same from one copy to the next.
      referenced.sort();
      for (const QString& reference : referenced)
        if (!known.contains(reference)) {
          known.insert(reference);
          m_names.append(reference);
        }
    }
  }
  updateState();
}

void CopyGlobalParameterAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void CopyGlobalParameterAction::onTriggered() { copyPublishedParametersToClipboard(m_document, m_names); }
