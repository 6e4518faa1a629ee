#pragma once
// Insert Bookmark (Ctrl+B): a bookmark framing the selection, or the given
// objects ("Create Bookmark" of a selection's menu), or standing alone at
// the insert position.

#include "dovinsertnodeaction.h"

#include "dovobjprops.h"

#include <QList>
#include <QSet>

class DovInsertBookmarkAction : public DovInsertNodeAction
{
  Q_OBJECT
public:
  DovInsertBookmarkAction(QObject* target, bool useSelection, const QPointF& insertPosition, QObject* parent);
  DovInsertBookmarkAction(DovCanvas* canvas, const QList<DovObjectID>& ids, QObject* parent);

  void onTriggered() override;

protected:
  DovSuperDocOperation* createOperation() override;

private:
  int m_useSelection;
  QSet<DovObjectID> m_memberIds;
};
