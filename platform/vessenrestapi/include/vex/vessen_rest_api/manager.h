#pragma once
// The server product's REST manager. The program makes it a child of the
// application object; when that parent deletes it, instance() builds a new
// one instead of handing out a dangling pointer.

#include <QObject>

class QVEXDovelLogger;

namespace vex::vessen_rest_api {

class Manager : public QObject
{
  Q_OBJECT
public:
  // Never null.
  static Manager* instance();
  ~Manager() override;

  // Where the manager reports; null clears.
  void setLogger(QVEXDovelLogger* logger);
  QVEXDovelLogger* logger() const;

private:
  Manager();
  QVEXDovelLogger* logger_ = nullptr;
};

} // namespace vex::vessen_rest_api
