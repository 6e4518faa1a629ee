#pragma once
// The zoom control of the print preview's tool bar: the print scale in
// percent, 1 to 400, with the usual zoom stops. Used by DovFilePrintAction.

#include "qvexext/qvexwidgetaction.h"
#include "qvexext/qvexzoomcontrol.h"

#include <QPointer>

class QVEXPrintPreviewZoomAction : public QVEXWidgetAction
{
  Q_OBJECT
public:
  explicit QVEXPrintPreviewZoomAction(QWidget* parent);

  // -1 without a control.
  int value() const;
  void setValue(int value);
  int minimum() const;
  int maximum() const;
  QVEXZoomControl* control() const { return m_control; }

signals:
  void valueChanged(int value);

private:
  QPointer<QVEXZoomControl> m_control;
};
