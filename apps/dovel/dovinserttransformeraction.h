#pragma once
// Inserts one transformer by name (a catalogue transformer, or an instance
// of a custom transformer defined in the workspace): from the gallery,
// quick add, a canvas drop or a menu. History text "Insert <name>".

#include "dovinsertnodeaction.h"

class DovDoc;

class DovInsertTransformerAction : public DovInsertNodeAction
{
  Q_OBJECT
public:
  DovInsertTransformerAction(const QString& transformerName, bool isCustomTransformer, QObject* target,
                             int version, const QPointF& insertPosition, QObject* parent);

  QString transformerName() const { return m_transformerName; }

protected:
  DovSuperDocOperation* createOperation() override;

private:
  // Offers the upgrade of the inserted custom transformer's embedded
  // definition; false on Cancel.
  bool offerUpgrade(DovDoc* doc);

  QString m_transformerName;
  bool m_isCustomTransformer;
  int m_version;
};
