#pragma once
// Base of every command that puts a new node on a canvas: it follows a
// canvas (for good, or the current one of a document view), is enabled
// while that canvas can be edited, and on triggering executes the insert
// operation its subclass makes, at the insert position, with its own text
// as the history text. Gallery, quick-add and drop paths trigger a fresh
// action at once, without an updateState first.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointF>
#include <QPointer>

class DovCanvas;
class DovSuperDocOperation;

class DovInsertNodeAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  // `target` is a document view (followed) or a canvas (kept); the Qt
  // parent is `parent`, else `target`.
  DovInsertNodeAction(const QIcon& icon, const QString& text, const QString& id, QObject* target,
                      const QPointF& insertPosition, QObject* parent);

  DovCanvas* canvas() const;
  QPointF insertPosition() const { return m_insertPosition; }

public slots:
  void changeCanvas(DovCanvas* canvas);
  void updateState() override;
  void onTriggered() override;

protected:
  // A new, not yet executed operation; null when nothing is to be inserted.
  virtual DovSuperDocOperation* createOperation() = 0;
  // The history text: the first menu text without its ampersands.
  QString historyText() const;

  QPointer<DovCanvas> m_canvas;
  QPointF m_insertPosition;
  QString m_undoText;
};
