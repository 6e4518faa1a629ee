#pragma once
// "Show Changes" for a transformer that has a newer version: its change log
// in the help viewer. The help code also builds one with no parent only to
// read the change log.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QPointer>

class DovDoc;
class DovSuperDoc;

class ShowTransformerChangesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ShowTransformerChangesAction(DovDoc* document, DovObjectID id, QObject* parent = nullptr);

  // The change log (HTML) of the transformer with the action's id; "" when
  // the object is gone or is not a transformer.
  QString changeLog() const;

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  DovDoc* document() const;

  // The document is found again through its workspace when asked, so that
  // a document closed meanwhile is never used.
  QPointer<DovSuperDoc> m_superDoc;
  QString m_documentTitle;
  DovObjectID m_id = DovObject::INVALID_ID;
};
