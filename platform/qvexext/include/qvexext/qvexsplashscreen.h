#pragma once
// Start-up splash screen with a generated picture.

#include <QSplashScreen>

class QVEXSplashScreen : public QSplashScreen
{
  Q_OBJECT
public:
  QVEXSplashScreen(const char* key, QScreen* screen = nullptr);

  QString key() const { return key_; }
  bool animates() const { return false; }
  void animate() {}

private:
  QString key_;
};
