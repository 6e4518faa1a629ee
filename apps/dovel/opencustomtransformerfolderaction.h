#pragma once
// Opens the folder of a linked custom transformer's file. Built by the
// canvas's transformer menu; hidden for every other transformer.

#include "qvexext/qvexstockactions.h"

#include "dovobject.h"

#include <QPointer>

class DovCanvas;

class OpenCustomTransformerFolderAction : public QVEXOpenFolderAction
{
  Q_OBJECT
public:
  OpenCustomTransformerFolderAction(DovCanvas* canvas, DovObjectID nodeId, QObject* parent);

public slots:
  void updateState() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_nodeId;
};
