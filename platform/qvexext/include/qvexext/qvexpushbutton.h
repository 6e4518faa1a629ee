#pragma once
// A push button named by its identifier that can be made read-only.

#include <QPushButton>

class QVEXPushButton : public QPushButton
{
  Q_OBJECT
public:
  QVEXPushButton(const QString& id, const QString& text, QWidget* parent = nullptr);
  QVEXPushButton(const QString& id, const QIcon& icon, const QString& text, QWidget* parent = nullptr);

  // Read-only buttons stay visible and are disabled.
  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return readOnly_; }

private:
  bool readOnly_ = false;
};
