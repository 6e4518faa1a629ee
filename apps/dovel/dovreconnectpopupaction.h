#pragma once
// One candidate port of an automatically inserted node in the pop-up tool
// bar: checked while a connection joins the port and one of the ports at the
// other end of the replaced connection; checking it connects the port to all
// of them ("Add Automatic Connection(s)"), unchecking removes those
// connections ("Remove Automatic Connection(s)"). Ports are held by id and
// the insertion weakly: the entry does nothing once the history dropped the
// insertion or while it is undone.

#include "autoinsertoperation.h"

#include "qvexext/qvexabstracttoggledaction.h"

#include <QList>
#include <QPointer>

class DovFeatPort;
class DovSuperDoc;

class DovReconnectPopupAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  DovReconnectPopupAction(AutoInsertOperation* insertion, DovFeatPort* port,
                          const QList<DovFeatPort*>& targets,
                          const AutoInsertOperation::AttributeConnectionsByPort& attributeConnections,
                          QObject* parent);
  ~DovReconnectPopupAction() override;

  DovObjectID portId() const { return m_portId; }
  QList<DovObjectID> targetIds() const { return m_targetIds; }
  // The connections the last updateState found between the port and a target.
  QList<DovObjectID> connectionIds() const { return m_connectionIds; }

public slots:
  void updateState() override;
  void onToggled(bool on) override;

private:
  DovDoc* document() const;
  bool insertionActive() const;

  QPointer<AutoInsertOperation> m_insertion;
  QPointer<DovSuperDoc> m_superDoc;
  QString m_documentTitle;
  DovObjectID m_portId;
  QList<DovObjectID> m_targetIds;
  QList<DovObjectID> m_connectionIds;
  AutoInsertOperation::AttributeConnectionsByPort m_attributeConnections;
};
