#pragma once
// A small item that shows one picture of the theme: an element of a theme
// SVG document, or a per-state SVG document of its own, in the variant that
// fits the current interaction state (disabled, selected, hovered, pressed).
// A state without a picture falls back to a plainer one; the disabled state
// is never given up. Renderers are shared from the theme's cache.

#include "dovobjprops.h"

#include <QFlags>
#include <QGraphicsItem>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <optional>

class DovGUITheme;
class DovSvgPictureItem;
class QSvgRenderer;

class DovThemeImageItem : public QGraphicsItem {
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
  std::optional<QString> findStateSuffix(ImageFlags flags, const std::function<bool(const QString&)>& test) const;
  // theme image + "_" + image name + suffix.
  QString stateImageName(const QString& suffix) const;

  // The picture's renderer and element as shown now (for inspection).
  QSvgRenderer* shownRenderer() const;
  QString shownElement() const;
  // The child that draws the picture.
  QGraphicsItem* svgItem() const;

protected:
  DovGUITheme* theme() const { return m_theme; }
  // Replaces the document renderer by the theme's renderer of the name
  // (possibly null) and shows it when there is one.
  void useDocument(const QString& themeImage);
  void updateElement();
  void setRenderer(QSvgRenderer* renderer);

private:
  QString m_themeImage;
  QString m_imageName;
  ImageFlags m_imageFlags;
  DovSvgPictureItem* m_svgItem = nullptr;
  QMetaObject::Connection m_repaintConnection;
  QSvgRenderer* m_documentRenderer = nullptr;
  DovGUITheme* m_theme = nullptr;
};
