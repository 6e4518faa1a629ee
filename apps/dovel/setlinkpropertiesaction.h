#pragma once
// "Properties..." of connections: the "Edit Connection Properties" dialog
// for the connections it holds (or, kept by a canvas for its Enter and
// Return keys, for the connections selected when it is triggered). Every
// change in the form restyles the workspace at once; OK leaves one
// history entry "Change Link Style", Cancel none.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QPointer>

class DovCanvas;
class DovDoc;
class LinkSetStyleOperation;
#include "qvexlinkeditorview.h"

class SetLinkPropertiesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  SetLinkPropertiesAction(DovCanvas* canvas, const QList<DovObjectID>& ids, QObject* parent);
  // Acts on the canvas's selection at the moment it is triggered.
  SetLinkPropertiesAction(DovCanvas* canvas, QObject* parent);
  ~SetLinkPropertiesAction() override;

  // Re-targets the action; a style being previewed moves to the new
  // connections.
  void setLinkIds(const QList<DovObjectID>& ids);
  QList<DovObjectID> linkIds() const { return m_ids; }
  QVEXLinkEditorView* openForm() const { return m_form; }

public slots:
  void updateState() override;
  void onTriggered() override;
  void onApply();
  void onReset();

private:
  QList<DovObjectID> selectedLinkIds() const;

  QList<DovObjectID> m_ids;
  LinkSetStyleOperation* m_live = nullptr;
  QPointer<QVEXLinkEditorView> m_form;
  QPointer<DovCanvas> m_canvas;
  bool m_useSelection = false;
};
