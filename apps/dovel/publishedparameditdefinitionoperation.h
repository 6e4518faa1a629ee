#pragma once
// Replaces the definitions of existing published parameters, name changes
// included. Names are changed in two steps, so that two parameters can swap
// names; a name that another parameter keeps is refused before anything
// changes (checkNames gives the message). A renamed custom transformer
// parameter clears the values its instances hold for it.

#include "dovdocoperation.h"
#include "publishedparameterdefinitions.h"

#include "ui/param/def/guitype.h"
#include "ui/param/def/parameter.h"

#include <QHash>
#include <QList>
#include <QSet>

class DovParameterEditOperation;

class PublishedParamEditDefinitionOperation : public DovDocOperation<DovDoc>
{
public:
  // Old definition i and new definition i describe the same parameter.
  PublishedParamEditDefinitionOperation(DovDoc* doc, const QList<ui::param::def::Parameter>& newDefinitions,
                                        const QList<ui::param::def::Parameter>& oldDefinitions);
  ~PublishedParamEditDefinitionOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  // Whether the renames can be made in the manager: no two parameters get
  // one name, and no new name is held by a parameter that keeps it (names in
  // `freed` count as free). false with the user's message otherwise.
  static bool checkNames(const GlobalParameterMgr* manager,
                         const QList<ui::param::def::Parameter>& newDefinitions,
                         const QList<ui::param::def::Parameter>& oldDefinitions, const QSet<QString>& freed,
                         QString* message);
  // The message of the last redo that refused its renames ("" when none).
  QString refusal() const { return m_refusal; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  void applyDefinitions(DovDoc* doc, const QList<ui::param::def::Parameter>& targets,
                        const QList<ui::param::def::Parameter>& sources,
                        const QList<ui::param::def::guitype::Type>& types, bool walk);
  QString renameForDefinition(DovDoc* doc, const QString& oldName, const QString& newName,
                              const QString& defaultText, bool walk);
  QString renameAvoidingClash(DovDoc* doc, const QString& oldName, const QString& newName);
  void clearEdits();

  QList<ui::param::def::Parameter> m_newDefinitions;
  QList<ui::param::def::Parameter> m_oldDefinitions;
  QList<ui::param::def::guitype::Type> m_oldTypes;
  QList<DovParameterEditOperation*> m_edits;
  bool m_nameChanged = false;

  // The stored records of the old names before the last redo: undo puts
  // them back exactly (values, defaults, lines, kept definitions).
  PublishedParameterState m_before;
  bool m_applied = false;
  QString m_refusal;
};
