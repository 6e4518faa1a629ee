#pragma once
// A zoom percentage control: a slider with "-" and "+" buttons that step to
// the previous or next zoom stop, and the value as text.

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

class QVEXZoomControl : public QWidget
{
  Q_OBJECT
public:
  explicit QVEXZoomControl(QWidget* parent = nullptr);

  int value() const { return value_; }
  int minimum() const;
  int maximum() const;
  void setRange(int minimum, int maximum);

  QList<int> zoomStops() const { return stops_; }
  // Sorted, duplicates and values outside the range dropped.
  void setZoomStops(const QList<int>& stops);
  // The first stop above / below the value (the value itself at the end).
  int nextStop(int value) const;
  int previousStop(int value) const;

  QSlider* slider() const { return slider_; }

public slots:
  // Clamped to the range; emits valueChanged only when the value changes.
  void setValue(int value);
  void zoomIn();
  void zoomOut();

signals:
  void valueChanged(int value);

private:
  void updateDisplay();

  QSlider* slider_;
  QToolButton* outButton_;
  QToolButton* inButton_;
  QLabel* label_;
  QList<int> stops_;
  int value_ = 100;
};
