#pragma once
// A small item that shows one picture of the theme: an element of a theme
// SVG document, or a per-state SVG document of its own, in the variant that
// fits the current interaction state (disabled, selected, hovered, pressed).
// A state without a picture falls back to a plainer one; the disabled state
// is never given up. Renderers are shared from the theme's cache. The item
// draws the picture itself (no child item: a canvas holds tens of thousands
// of them), from a picture rendered once per element and device size and
// shared by every item that shows it; an animated document is drawn live.
// Far zoomed out (DovGUITheme::isLowDetail) pictures are left out.

#include "dovobjprops.h"

#include <QFlags>
#include <QGraphicsItem>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <optional>

class DovGUITheme;
class QSvgRenderer;

class DovThemeImageItem : public QGraphicsItem
{
public:
  using ImageFlags = QFlags<DovObjProps::ImageFlag>;

  DovThemeImageItem(const QString& themeImage, DovGUITheme* theme, QGraphicsItem* parent = nullptr);
  ~DovThemeImageItem() override;

  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // An empty name shows the picture named "normal".
  void setImageName(const QString& name);
  QString imageName() const { return m_imageName; }
  QString themeImage() const { return m_themeImage; }
  void setThemeImage(const QString& name);
  void setImageFlag(DovObjProps::ImageFlag flag, bool on);
  ImageFlags imageFlags() const { return m_imageFlags; }

  // The element id the theme document offers for these flags; null when none.
  QString currentElement(ImageFlags flags) const;
  // The renderer of the per-state document for these flags; null when none.
  QSvgRenderer* currentSVGRenderer(ImageFlags flags) const;
  // The state suffix of the flags, or of the flags with selected, hovered and
  // pressed given up one after the other, that first passes the test.
  std::optional<QString> findStateSuffix(ImageFlags flags,
                                         const std::function<bool(const QString&)>& test) const;
  // theme image + "_" + image name + suffix.
  QString stateImageName(const QString& suffix) const;

  // The picture's renderer and element as shown now (for inspection).
  QSvgRenderer* shownRenderer() const;
  QString shownElement() const;
  // The item that draws the picture: the item itself.
  QGraphicsItem* svgItem() const;

  // Hosted pictures stand in no scene: the host item (a canvas button) calls
  // paint itself at the picture's origin, and every repaint the picture asks
  // for goes to the host. Made without a parent for this.
  void setHost(QGraphicsItem* host) { m_host = host; }
  QGraphicsItem* host() const { return m_host; }

protected:
  DovGUITheme* theme() const { return m_theme; }
  // Replaces the document renderer by the theme's renderer of the name
  // (possibly null) and shows it when there is one.
  void useDocument(const QString& themeImage);
  void updateElement();
  void setRenderer(QSvgRenderer* renderer);

private:
  void setElementId(const QString& id);
  void repaint();
  QRectF measuredBounds() const;
  void updateBounds();

  QString m_themeImage;
  QString m_imageName;
  ImageFlags m_imageFlags;
  // What is drawn: the renderer shown (shared, not owned), its element (the
  // whole document when empty) and their size at the origin.
  QSvgRenderer* m_shownRenderer = nullptr;
  QString m_elementId;
  mutable QRectF m_bounds;
  mutable quint64 m_boundsGeneration = 0;
  QMetaObject::Connection m_repaintConnection;
  QGraphicsItem* m_host = nullptr;
  QSvgRenderer* m_documentRenderer = nullptr;
  DovGUITheme* m_theme = nullptr;
};
