#pragma once
// A checkable group box that hides its contents while closed. The title is
// also its object name.

#include <QGroupBox>

class QVEXDisclosureGroupBox : public QGroupBox
{
  Q_OBJECT
public:
  QVEXDisclosureGroupBox(const QString& title, QWidget* parent = nullptr);

  void setIsOpen(bool open);
  bool isOpen() const { return isChecked(); }

protected:
  void childEvent(QChildEvent* event) override;

private:
  void applyOpen(bool open);
};
