#pragma once
// The pop-up tool bar that floats over the selected canvas object. Only its
// frame is here: a tool bar widget in the scene to which actions and
// separators are added. Choosing its actions by object kind comes later, so
// buildForSelection makes none yet.

#include <QGraphicsProxyWidget>
#include <QPointer>
#include <functional>

class DovCanvas;
class DovGraphicsItem;
class QAction;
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

  explicit DovGraphicsToolbarProxy(QGraphicsItem* parent = nullptr);
  ~DovGraphicsToolbarProxy() override;

  // The tool bar of the item's object, placed on the item; null when the
  // object offers none.
  static DovGraphicsToolbarProxy* buildForSelection(const Builder& builder, DovGraphicsItem* item);
  // Test seam: builds the tool bars in place of buildForSelection until the
  // stand-ins are reset.
  using BuildFunction = std::function<DovGraphicsToolbarProxy*(const Builder&, DovGraphicsItem*)>;
  static void setBuildFunctionForTests(BuildFunction build);

  void addSeparator();
  void addAction(QAction* action);
  // A visible action that is not a separator.
  bool hasVisibleActions() const;
  QList<QAction*> actions() const;
  // Keeps the tool bar just above the item it belongs to.
  void setAnchorItem(QGraphicsObject* item);
  void updatePosition();

private:
  QToolBar* m_toolBar = nullptr;
  QPointer<QGraphicsObject> m_anchor;
};
