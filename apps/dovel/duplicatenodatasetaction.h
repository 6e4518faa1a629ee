#pragma once
// "Duplicate on '<writer>'": copies reader feature types onto one writer,
// each copy fed from its reader feature type.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QList>
#include <QPointer>

class DovCanvas;

class DuplicateNoDatasetAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DuplicateNoDatasetAction(DovCanvas* canvas, const QList<DovObjectID>& ids, const QString& writerKeyword,
                           const QString& text, QObject* parent);
  ~DuplicateNoDatasetAction() override;

  QList<DovObjectID> sources() const { return m_sources; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_sources; // reader feature types, in the given order
  QString m_writer;
};
