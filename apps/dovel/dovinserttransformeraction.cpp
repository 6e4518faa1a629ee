/*
 * Creates the operation that inserts a named transformer and hands it the selected objects to
 * connect to. Inserting a custom transformer into another definition is checked first: it may be
 * refused, or the user may be offered an upgrade of the embedded definition. A null result from
 * createOperation() makes the base onTriggered() stop without inserting anything.
 */
#include "dovinserttransformeraction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovsuperdocscopedoperation.h"
#include "qvextgnotifier.h"
#include "transformerinsertoperation.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexres/qvexresourcemanager.h"

DovInsertTransformerAction::DovInsertTransformerAction(const QString& transformerName,
                                                       bool isCustomTransformer, QObject* target, int version,
                                                       const QPointF& insertPosition, QObject* parent)
    : DovInsertNodeAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kTransformer),
                          tr("Insert %0").arg(transformerName), QStringLiteral("InsertTransformer"), target,
                          insertPosition, parent),
      m_transformerName(transformerName), m_isCustomTransformer(isCustomTransformer), m_version(version)
{
  setStatusTip(tr("Insert a new %1 transformer").arg(transformerName));
}

DovSuperDocOperation* DovInsertTransformerAction::createOperation()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc)
    return nullptr;
  // Both conditions must hold; a custom transformer placed on a canvas that is not a definition's
  // takes the else branch, with neither check.
  if (m_isCustomTransformer && dynamic_cast<DovSubDoc*>(doc)) {
    // A definition cannot hold itself or what holds it.
    if (!doc->canAddCustomTransformer(m_transformerName))
      return nullptr;
    if (!offerUpgrade(doc))
      return nullptr;
  } else {
    emit QVEXTgNotifier::instance()->transformerUsed(m_transformerName);
  }
  QList<DovObjectID> ids;
  if (m_canvas->hasSelection()) {
    // A selected note with id 40 attached to node 12 contributes 12; an unattached one contributes
    // 40.
    for (const DovObjProps* record : m_canvas->selectedObjects()) {
      DovObjectID id = record->objectId();
      const int kind = record->objectType();
      if (kind == DovObjProps::SummaryAnnotation || kind == DovObjProps::Annotation)
        if (auto* annotation = dynamic_cast<DovAnnotationNode*>(doc->nodeWithID(id)))
          if (annotation->anchorID() != DovObject::INVALID_ID)
            id = annotation->anchorID(); // connect to what the note is attached to
      ids << id;
    }
  }
  // The empty point is only a placeholder: the base onTriggered() sets the real position on a
  // NodeInsertOperation afterwards.
  return new TransformerInsertOperation(doc, m_transformerName, m_isCustomTransformer, m_version, ids,
                                        QPointF());
}

bool DovInsertTransformerAction::offerUpgrade(DovDoc* doc)
{
  // The question names the inserted transformer, so the definition tested
  // and upgraded is that transformer's own, not the one on the canvas.
  DovSuperDoc* superDoc = doc->parent();
  DovSubDoc* definition = superDoc ? superDoc->subDocument(m_transformerName) : nullptr;
  // A missing definition or one that cannot be upgraded needs no question, and the insertion goes
  // on.
  if (!definition || !definition->isUpgradable(false))
    return true;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showYesNoCancelQuestion(
      DovApp::dialogParent(),
      tr("The transformer '%1' has been modified since it was embedded.").arg(m_transformerName),
      tr("Would you like to upgrade the transformer to the new definition?"),
      DovApp::applicationDisplayName());
  if (answer == QMessageBox::Cancel)
    return false;
  // No falls through to the final return, so the insertion continues with the definition as it is.
  if (answer == QMessageBox::Yes) {
    // The scoped operation lives to the end of this block and so spans the upgrade() call, all
    // before the insertion itself is executed.
    DovSuperDocScopedOperation upgrade(DovApp::activeDocument(), definition,
                                       tr("Upgrade Embedded Custom Transformer"));
    definition->upgrade();
  }
  return true;
}
