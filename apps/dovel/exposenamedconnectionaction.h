#pragma once
// "Embed Connection Parameters..." / "Use Connection...": turns datasets
// that use a named connection into datasets that carry the connection's
// settings themselves, or one dataset that carries them back into one that
// uses a connection, in one undo step. Built by the navigator for a
// database connection whose every use is a dataset, and for one dataset.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QStringList>

class DovMainDoc;

class ExposeNamedConnectionAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ExposeNamedConnectionAction(DovMainDoc* mainDoc, const QStringList& datasetKeywords, QObject* parent);

  // Per dataset keyword, its named connection parameter ("" when it has none).
  QStringList connectionParameters() const { return m_connectionParameters; }
  // One dataset that carries its connection settings itself.
  bool usesConnectionForm() const;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  void useConnection();
  void embedParameters();

  DovMainDoc* m_mainDoc;
  QStringList m_keywords;
  QStringList m_connectionParameters;
  QString m_format;
  QString m_family;
};
