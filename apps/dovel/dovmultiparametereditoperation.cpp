/*
 * Undo and redo share one routine: write() runs through the old or the new map, so both directions
 * treat flags and renames alike.
 */
#include "dovmultiparametereditoperation.h"

DovMultiParameterEditOperation::DovMultiParameterEditOperation(DovDoc* doc, DovParameterOwner* owner,
                                                               const QHash<QString, QString>& oldValues,
                                                               const QHash<QString, QString>& newValues,
                                                               const QHash<QString, int>& valueFlags,
                                                               bool cleanUp)
    : DovParameterOperation(doc, owner, cleanUp), m_oldValues(oldValues), m_newValues(newValues),
      m_valueFlags(valueFlags),
      m_primaryDocument(doc && doc->parent() && doc->parent()->primaryDocument() == doc)
{}

void DovMultiParameterEditOperation::write(DovParameterOwner* owner, const QHash<QString, QString>& values)
{
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    // A key absent from the flags counts as set: with flags {A: 0}, A is written with false and B
    // with true.
    const bool flag =
        m_valueFlags.isEmpty() || !m_valueFlags.contains(it.key()) || m_valueFlags.value(it.key()) != 0;
    // The write comes before the title check, which looks for a document already bearing the new
    // title. On undo that title is the old one.
    owner->setParameterValue(it.key(), it.value(), flag);
    // Follow the document to its new title, when the write renamed it.
    if (it.key() == QLatin1String("TITLE") && !m_primaryDocument && superDoc() &&
        superDoc()->document(it.value()))
      setDocumentTitle(it.value());
  }
}
