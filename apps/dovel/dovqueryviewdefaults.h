#pragma once
// The remembered defaults of a transformer's form in the Parameter Editor:
// what the form's fields show, as the defaults button reads and sets them.
// The user's set is the transformer type's user defaults, stored through the
// model (so that the program's defaults store keeps them, as for every other
// path that stores a transformer's defaults). Used by
// DovTransformerDetailsItem for the defaults button on the dock's tool bar.

#include "qvexext/qvexdefaultsbutton.h"

#include <QPointer>
#include <QString>

#include <functional>

class DovTransformerNode;
class QVEXQueryView;

class DovQueryViewDefaults : public QVEXIDefaultsReceiver
{
public:
  // `node` finds the transformer the form belongs to (none once it is gone).
  DovQueryViewDefaults(QVEXQueryView* view, const QString& transformerType,
                       std::function<DovTransformerNode*()> node);

  QHash<QString, QString> getDefaults() const override;
  // Fields the form does not have are passed over; read-only ones too.
  void setDefaults(const QHash<QString, QString>& defaults) override;
  QString defaultsKey() const override { return m_key; }
  bool storeDefaults(const QHash<QString, QString>& defaults) override;
  std::optional<QHash<QString, QString>> storedDefaults() const override;

private:
  QPointer<QVEXQueryView> m_view;
  QString m_key;
  std::function<DovTransformerNode*()> m_node;
};
