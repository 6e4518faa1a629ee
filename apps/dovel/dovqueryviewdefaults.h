#pragma once
// The remembered defaults of a transformer's form in the Parameter Editor:
// what the form's fields show, as the defaults button reads and sets them,
// kept in the settings per transformer type. Used by
// DovTransformerDetailsItem for the defaults button on the dock's tool bar.

#include "qvexext/qvexdefaultsbutton.h"

#include <QPointer>
#include <QString>

class QVEXQueryView;

class DovQueryViewDefaults : public QVEXIDefaultsReceiver
{
public:
  DovQueryViewDefaults(QVEXQueryView* view, const QString& transformerType);

  QHash<QString, QString> getDefaults() const override;
  // Fields the form does not have are passed over; read-only ones too.
  void setDefaults(const QHash<QString, QString>& defaults) override;
  QString defaultsKey() const override { return m_key; }

private:
  QPointer<QVEXQueryView> m_view;
  QString m_key;
};
