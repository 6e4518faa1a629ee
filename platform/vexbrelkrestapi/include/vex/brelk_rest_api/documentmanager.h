#pragma once
// Refreshes the exchange documents; never null. A refresh re-reads the
// installed exchange's index (nothing happens while none is installed).

#include <QObject>

namespace vex::brelk_rest_api {

class DocumentManager : public QObject
{
  Q_OBJECT
public:
  static DocumentManager* instance();

  void refresh();

signals:
  // Queued after a refresh.
  void documentsChanged();

private:
  DocumentManager() = default;
};

} // namespace vex::brelk_rest_api
