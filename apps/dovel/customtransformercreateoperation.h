#pragma once
// Creates an empty custom transformer: a new definition holding one input
// node and one output node, and one instance of it in the document. Undo
// takes the instance and the definition away; redo makes them again under
// the ids of the first time.

#include "dovdocoperation.h"

#include <QHash>
#include <QString>

class CustomTransformerCreateOperation : public DovDocOperation<DovDoc>
{
public:
  // properties: the creation dialog's answers ("TITLE" names the definition).
  CustomTransformerCreateOperation(DovDoc* doc, const QHash<QString, QString>& properties);

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  DovObjectID transformerId() const { return m_transformerId; }
  DovObjectID inputNodeId() const { return m_inputId; }
  DovObjectID outputNodeId() const { return m_outputId; }
  QString definitionTitle() const { return m_definitionTitle; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QHash<QString, QString> m_properties;
  DovObjectID m_transformerId = DovObject::INVALID_ID;
  DovObjectID m_inputId = DovObject::INVALID_ID;
  DovObjectID m_outputId = DovObject::INVALID_ID;
  QString m_definitionTitle;
  QString m_definitionKey;
  QString m_transformerKey;
  QString m_inputKey;
  QString m_outputKey;
  QHash<DovObjectID, QString> m_keys;
  // The layout places the new objects once; its moves are recorded into this
  // operation and redone with it.
  bool m_placed = false;
};
