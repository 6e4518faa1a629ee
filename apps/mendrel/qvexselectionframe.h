#pragma once
// One row of the port list: it outlines its banner, shows whether it is the
// primary or a secondary member of the selection or under the mouse, and
// turns presses into selection changes as a list does (Ctrl adds and
// removes, a press inside a selection of several keeps only it at release).

#include <QWidget>

class VxtPortConfigurationPort;
class VxtPortMgrWidget;

class QVEXSelectionFrame : public QWidget
{
  Q_OBJECT
  Q_PROPERTY(QString portName READ portName)
  Q_PROPERTY(QString displayedText READ displayedText)
  Q_PROPERTY(int index READ index)
  Q_PROPERTY(bool selected READ isPrimarySelection)
  Q_PROPERTY(bool secondarySelection READ isSecondarySelection)
  Q_PROPERTY(bool isInput READ isInput)
public:
  // banner: the port's banner, or null for the transformer's header frame.
  QVEXSelectionFrame(QWidget* parent, QWidget* content, VxtPortMgrWidget* list,
                     VxtPortConfigurationPort* banner);

  VxtPortConfigurationPort* portBanner() const { return banner_; }
  QWidget* content() const { return content_; }
  bool isHeader() const { return !banner_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool isInput() const;
  QString portName() const;
  QString displayedText() const;
  int index() const;

  bool inSelection() const { return inSelection_; }
  bool isPrimary() const { return primary_; }
  bool isPrimarySelection() const { return inSelection_ && primary_; }
  bool isSecondarySelection() const { return inSelection_ && !primary_; }

  // Makes the frame the primary selection.
  void select();
  void addToSelection(bool makePrimary);
  void deselect();
  // The hover colour of the frames, set once on the widget that holds them
  // all ("ApplicationPalette/ItemViewSelectionHover", else the highlight at
  // alpha 50).
  static void applyHoverColour(QWidget* widget);
  // Selection flags without signals: the list restores a member this way.
  void setSelectionState(bool inSelection, bool primary);

signals:
  void selected(const QVEXSelectionFrame* frame, bool secondary);

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* content_;
  VxtPortMgrWidget* list_;
  VxtPortConfigurationPort* banner_;
  bool inSelection_ = false;
  bool primary_ = false;
  bool deselectOnRelease_ = false;
  bool keepOnlyOnRelease_ = false;
};
