#pragma once
// A label with an identifying object name ("lbl" + id) that reports clicks.

#include <QLabel>

class QVEXLabel : public QLabel
{
  Q_OBJECT
public:
  static const QString kObjectNamePrefix;       // "lbl"
  static const char* kAffectsAlignmentPropName; // "vexAffectsAlignment"

  QVEXLabel(const QString& id, const QString& text, QWidget* parent = nullptr);

signals:
  void clicked();
  void doubleClicked();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};
