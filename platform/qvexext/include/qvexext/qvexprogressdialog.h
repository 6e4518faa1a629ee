#pragma once
// Progress dialog of the family (never modal through exec: callers show it).

#include <QProgressDialog>

class QVEXProgressDialog : public QProgressDialog
{
  Q_OBJECT
public:
  QVEXProgressDialog(const QString& title, const QString& label, int minimum, int maximum,
                     QWidget* parent = nullptr);
  // A busy indicator (range 0 to 0).
  QVEXProgressDialog(const QString& title, const QString& label, QWidget* parent = nullptr);
  QVEXProgressDialog(const QString& title, QWidget* labelWidget, QWidget* parent = nullptr);

  void removeCancelButton();
  bool hasCancelButton() const { return hasCancelButton_; }
  QWidget* labelWidget() const { return labelWidget_; }

public slots:
  void accept() override;

private:
  void setUp(const QString& title);
  bool hasCancelButton_ = true;
  QWidget* labelWidget_ = nullptr;
};
