#pragma once
// The pop-up tool bar that floats over one canvas object: a tool bar widget
// embedded in the scene just above the object, carrying the object's actions
// (built by kind in buildForSelection), the text formatting of a note being
// edited, or the choices of an automatic connection. It tidies its
// separators, hides itself when no entry is visible and answers the
// shortcuts of its entries, those inside a closed more entry included.

#include <QGraphicsProxyWidget>
#include <QPointF>
#include <QPointer>
#include <functional>

class DovCanvas;
class DovGraphicsItem;
class QAction;
class QActionGroup;
class QKeyEvent;
class QToolBar;

class DovGraphicsToolbarProxy : public QGraphicsProxyWidget
{
  Q_OBJECT
public:
  // What a tool bar is built for: the canvas whose document and lock state
  // decide the actions.
  struct Builder
  {
    DovCanvas* canvas = nullptr;
  };

  // The target's top-level item anchors the tool bar (a child tool bar sits
  // at its parent's origin); placement is added to the anchor.
  explicit DovGraphicsToolbarProxy(QGraphicsItem* target = nullptr, const QPointF& placement = QPointF(),
                                   QGraphicsItem* parent = nullptr);
  ~DovGraphicsToolbarProxy() override;

  // The tool bar of the item's object, by the object's kind; null when the
  // canvas is locked or the object offers none.
  static DovGraphicsToolbarProxy* buildForSelection(const Builder& builder, DovGraphicsItem* item);
  // Test seam: builds the tool bars in place of buildForSelection until the
  // stand-ins are reset.
  using BuildFunction = std::function<DovGraphicsToolbarProxy*(const Builder&, DovGraphicsItem*)>;
  static void setBuildFunctionForTests(BuildFunction build);

  void addSeparator();
  // The caller chooses the action's parent; a more entry joins the tool
  // bar's exclusive group of more entries.
  void addAction(QAction* action);
  // A visible action that is not a separator.
  bool hasVisibleActions() const;
  QList<QAction*> actions() const;
  QToolBar* toolBar() const { return m_toolBar; }
  // Null once the object's item has gone (an undo or a close destroys it
  // while the tool bar may still be shown).
  QGraphicsItem* target() const { return m_targetObject || !m_targetIsObject ? m_target : nullptr; }
  QActionGroup* moreGroup() const { return m_moreGroup; }
  // Left edge on the anchor, bottom edge at anchor plus placement.
  void updatePosition();
  // No separator at either end and never two in a row.
  void updateSeparators();
  // The entry whose shortcut the key press is, entries of more entries
  // included; null when none.
  QAction* actionForKeyEvent(const QKeyEvent& event) const;

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
  void onActionChanged();

protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  static DovGraphicsToolbarProxy* buildByKind(const Builder& builder, DovGraphicsItem* item);
  // The widgets under the pointer hear that it left, before the tool bar
  // hides or leaves its scene.
  void releasePointer();

  QToolBar* m_toolBar = nullptr;
  QPointF m_placement;
  QActionGroup* m_moreGroup = nullptr;
  QGraphicsItem* m_target = nullptr;
  QPointer<QGraphicsObject> m_targetObject;
  bool m_targetIsObject = false;
  // Shown by its owner and not hidden by it since; a bar that only hid
  // itself for want of visible entries shows again when one comes back.
  bool m_shownByOwner = false;
  bool m_hidingEmpty = false;
};
