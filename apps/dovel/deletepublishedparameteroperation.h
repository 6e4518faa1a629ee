#pragma once
// Deletes one published parameter and records what brings it back: its
// stored record and definition, its place (group and predecessor), the
// values of the owners that referenced it (recorded, not rewritten), the
// attributes that held nothing but a reference to it (deleted with it), and
// for a custom transformer's parameter the instance values it cleared.
// Parameters of scope 2 are never deleted.

#include "dovdocoperation.h"
#include "dovparameters.h"

#include "ui/param/def/guitype.h"
#include "ui/param/def/parameter.h"

#include <QList>
#include <QStringList>
#include <optional>

class AttributeDeleteOperation;
class DeleteUnreferencedPublishedParametersOperation;
class DovParameterEditOperation;

class DeletePublishedParameterOperation : public DovDocOperation<DovDoc>
{
public:
  DeletePublishedParameterOperation(DovDoc* doc, const QString& name);
  ~DeletePublishedParameterOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  QString parameterName() const { return m_definition.name; }
  // Whether the last redo deleted the parameter.
  bool deleted() const { return m_deleted; }

  // Deletes the recorded operations and forgets the place and GUI type.
  void reset();

  // Run inline by the operations that own one.
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QList<DovParameterEditOperation*> m_parameterEdits;
  QList<AttributeDeleteOperation*> m_attributeDeletions;
  QList<DeleteUnreferencedPublishedParametersOperation*> m_cleanups;
  ui::param::def::guitype::Type m_guiType;
  ui::param::def::Parameter m_definition;
  int m_scope = PublishedScope;
  QString m_group;
  QString m_predecessor;

  // The manager's record as stored, so that undo puts the parameter back
  // exactly (value, default, line); the definition when it was kept whole.
  GlobalParameterRecord m_record;
  std::optional<ui::param::def::Parameter> m_keptDefinition;
  // The members of a deleted group, in order: they go back into it.
  QStringList m_members;
  bool m_deleted = false;
};
