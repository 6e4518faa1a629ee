#pragma once
// Follows the canvas the user is looking at for a panel or an action. The
// source given at construction decides what is followed: a fixed canvas, a
// document view (its current canvas) or the main window (the canvas of the
// document view in use, also across compare mode).

#include <QObject>
#include <QPointer>

class DovCanvas;
class DovDoc;
class DovSuperDocView;

class DovCanvasTracker : public QObject
{
  Q_OBJECT
public:
  DovCanvasTracker(QObject* source, QObject* parent);

  // Null without a canvas, and once the canvas was destroyed.
  DovCanvas* currentCanvas() const;
  // Set only when the source was a document view.
  DovSuperDocView* superDocView() const;
  // The document shown by the current canvas, or null.
  DovDoc* currentDocument() const;

public slots:
  // Stores the canvas and always emits, also when it did not change.
  void changeCurrentCanvas(DovCanvas* canvas);

signals:
  void currentCanvasChanged(DovCanvas* canvas);

private:
  // Guarded: a canvas destroyed while tracked must not be handed out.
  QPointer<DovCanvas> m_canvas;
  QPointer<DovSuperDocView> m_view;
};

// The tracker panels and actions create.
class DovDocTracker : public DovCanvasTracker
{
  Q_OBJECT
public:
  DovDocTracker(QObject* source, QObject* parent) : DovCanvasTracker(source, parent) {}
};
