#pragma once
// Paste: pastes the clipboard's workspace objects ("Paste Objects from
// Clipboard") or published parameters. A context-menu paste lands at its
// click point; otherwise at the mouse over the canvas, else at the centre of
// the visible area. Enabled while the clipboard holds something pasteable
// and the canvas is not locked.

#include "dovcanvasboundaction.h"

#include <QPointF>

class PasteAction : public DovCanvasBoundAction
{
  Q_OBJECT
public:
  // The position is in workspace coordinates (scene x, negated scene y);
  // (0, 0) chooses it at trigger time.
  PasteAction(QObject* context, QPointF position, QObject* owner = nullptr);

  // Where a trigger now would paste, in workspace coordinates.
  QPointF pastePosition() const;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointF m_position;
  bool m_hiddenForEmptyClipboard = false;
};
