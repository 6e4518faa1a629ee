#pragma once
// The canvas's one source of look: every colour, size, font, picture and look
// switch of the workspace canvas, read from the active theme
// (QVEXThemeSettings) with a built-in default each, and the user's grid and
// guide settings. The theme settings remember the keys and picture files
// they were asked for, and this object the pictures it found, each until the
// theme is loaded again; so a theme change still only needs a repaint.
//
// Theme keys are "<kind name>/<property>" for kind-qualified reads, falling
// back to "Object/<property>" when the theme lacks the kind's own key.
// Getters taking an object record accept null (read as kind 0, enabled).

#include "dovobjprops.h"

#include <vexuicore/colour.h>

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;
class QSvgRenderer;

class DovGUITheme : public QObject
{
  Q_OBJECT
public:
  // The look of the hint shown on an empty canvas.
  struct BlankCanvasHintStyle
  {
    QFont smallFont;
    QFont largeFont;
    QColor textColor;
    QColor linkColor;
    Qt::Alignment alignment = Qt::AlignCenter;
  };

  // Created on first call, parented to the application object.
  static DovGUITheme* instance();

  // ---- Lookup ----------------------------------------------------------
  Qt::TextElideMode elideMode() const;
  // "DarkMode": whether the active theme draws light on dark. The theme
  // publishes it as the application's dark-mode switch
  // (ui::core::SettingsManager::darkMode_) whenever the theme changes.
  bool isDarkTheme() const;
  void syncDarkMode() const;
  // "Transformer", "Port", ... by the exact kind value; "Object" otherwise.
  static QString themeKindName(int kind);

  // Typed reads of one key with a default: absent key, no theme, or a value
  // that is no number (for the numeric forms) give the default. An integer
  // read truncates a fractional stored value.
  double readValue(const QString& key, double def) const;
  int readValue(const QString& key, int def) const;
  bool readValue(const QString& key, bool def) const;
  QString readValue(const QString& key, const QString& def) const;
  QString readValue(const QString& key, const char* def) const;
  QStringList readValue(const QString& key, const QStringList& def) const;

  // Kind-qualified reads ("<kind name>/<property>", else "Object/<property>").
  double readDouble(int kind, const QString& property, double def) const;
  int readInt(int kind, const QString& property, int def) const;
  ui::core::Colour<int> readColour(int kind, const QString& property, const ui::core::Colour<int>& def) const;
  // "DescriptionAlignment" or "TextAlignment", default Qt::AlignLeft.
  int textAlignment(int kind, bool description) const;

  // Colour record <-> QColor; an out-of-range record gives an invalid
  // colour; a CMYK record without black reads black 0.
  static QColor toColor(const ui::core::Colour<int>& colour);
  static ui::core::Colour<int> fromColor(const QColor& colour);

  // Fonts.
  QFont objectFont(int kind) const;
  QFont themeFont(const QString& key, const QFont& def) const;

  // Images; state flags: 1 disabled, 2 selected, 4 hovered, 8 pressed.
  static QString stateSuffix(int stateFlags);
  static QString imageKey(const QString& name, int stateFlags);
  // Falls back state by state (selected, hovered, pressed); never drops
  // "disabled".
  QPixmap themePixmap(const QString& name, int stateFlags = 0) const;
  // Cached per name for the theme's lifetime (a theme change reloads it in
  // place from the new theme); null when there is no SVG.
  QSvgRenderer* svgRenderer(const QString& name) const;
  // fileTypes: QVEXThemeSettings::FileType flags (1 raster, 2 SVG).
  bool hasThemeImage(const QString& name, int fileTypes, int stateFlags) const;

  // Level of detail. True when the painter draws at less than half the
  // default zoom (below 50 % on the canvas): nodes are then drawn as their
  // box and title only, without pictures, buttons, ports and stems.
  bool isLowDetail(const QPainter* painter) const;
  // The same test for a scale (QStyleOptionGraphicsItem::levelOfDetailFromTransform).
  bool isLowDetailScale(double scale) const;

  // ---- Colours ---------------------------------------------------------
  QColor canvasColor() const;
  QColor canvasPopupToolbarColor() const;
  QColor guideHighlightColor() const;
  // "View/<name>", default rgb(204, 204, 204).
  QColor viewColor(const QString& name) const;
  QColor dragTargetColor() const;
  QColor highlightColor() const;
  QColor attributePortHighlightColor() const;
  QColor selectionOutlinedColor() const;
  QColor smartDeleteColor() const;
  QColor disconnectColor() const;
  QColor includeInRunColor() const;
  QColor portConnectionColor() const;
  QColor bookmarkFillColorDisabled() const;
  QColor canvasResizeItemColor() const;
  QColor overviewBackgroundColor() const;

  // By highlight type (DovObjProps::HighlightType).
  QColor selectionColor(int highlightType) const;
  QColor diffOutlineColour(int highlightType) const;
  QColor diffLinkHighlightColour(int highlightType) const;

  // By kind or object.
  QColor borderColourDisabled(int kind) const;
  QColor moveArrowColor(int kind) const;
  QColor featureLinkPenColor() const;
  QColor attributeLinkPenColor() const;
  QColor penColorRevealed() const;
  QColor bannerPenColor(const DovObjProps* object) const;
  QColor penColor(const DovObjProps* object) const;
  QColor borderColour(const DovObjProps* object) const;
  QColor decorationColour(const DovObjProps* object) const;
  QColor summaryAnnotationColour(const DovObjProps* object) const;
  QColor portHighlightColor(const DovObjProps* object) const;
  QColor disabledFillColor(const DovObjProps* object) const;

  // By state.
  QColor breakpointFillColor(const DovObjProps* object, bool hovered) const;
  QColor featureCountFillColor(int featureCountMode, bool hovered, bool selected) const;
  QColor featureCountPenColor(int featureCountMode) const;

  // The colour with the alpha of "Bookmark/FillAlpha" (default 26).
  QColor bookmarkFillColor(const QColor& colour) const;

  // ---- Sizes, metrics and switches (scene units) -----------------------
  double minimumWidth(const DovObjProps* object) const;
  double minimumHeight(const DovObjProps* object) const;
  double bannerHeight(int kind) const;
  double decorationBarWidth(int kind) const;
  double decorationImageWidth(int kind) const;
  double componentMargin(int kind) const;
  double componentHorizontalSpacing(int kind) const;
  double componentVerticalSpacing(int kind) const;
  double hoverColorMultiplier(int kind) const;
  double componentColorMultiplier(int kind) const;
  double textHeight(int kind) const;
  double penWidth(const DovObjProps* object) const;
  double moveArrowHLength(int kind) const;
  double moveArrowVLength(int kind) const;
  double moveArrowheadSize(int kind) const;
  double moveArrowPenSize(int kind) const;
  double borderRadius(int kind) const;
  double borderWidth(const DovObjProps* object) const;

  double bannerInputPortWidth() const;
  double bannerInternalBorderWidth() const;
  double resizeEdgeSize() const;
  double resizeCornerSize() const;
  double portConnectionGravity() const;
  double linkStemLength() const;
  double linkAttachPointShift() const;
  double rejectedPortStemLength() const;
  double rejectedPortSymbolSize() const;
  double hiddenEllipseSize() const;
  double layoutHorizontalSpace() const;
  double layoutVerticalSpace() const;
  double layoutHeaderHeight() const;
  double layoutMaxGenerateSpace() const;
  double portOverlap(const DovObjProps* object) const;
  double junctionPortBoundsReduction() const;
  double breakpointMinimumSize() const;
  double guideHighlightWidth() const;
  double guideHighlightZ() const;
  double dragTargetSize() const;
  double dragTargetLeftOffset() const;
  double dragTargetRightOffset() const;
  double dragTargetCornerRadius() const;
  double selectionOutlineBuffer() const;
  double bookmarkOutlineColourMultiplier() const;
  double annotationFoldBorderRadius() const;
  double annotationFoldSize() const;
  double annotationOutlineColourMultiplier() const;

  int alignment() const;
  int layoutCollisionDetection() const;
  bool selectionUseHighlight() const;
  bool annotationDrawFold() const;

  // component: DovObjProps::BannerComponent.
  double bannerMargin(const DovObjProps* object, int component) const;
  double bannerLeftEdgeMargin(const DovObjProps* object) const;
  double bannerRightEdgeMargin(const DovObjProps* object) const;
  // Four times the width of the picture "banner_xformer_t"; 0 when missing.
  double transformerBannerImageWidth() const;

  // ---- Colour maps, banner layout, blank-canvas hint -------------------
  QColor annotationOutlineColour(const QColor& fill) const;
  QColor bookmarkOutlineColour(const QColor& colour) const;
  QColor annotationFillColour(const QColor& colour) const;
  // The theme's entry "<map>/<aarrggbb>", or the default.
  QColor mappedColour(const QString& mapName, const QColor& colour, const QColor& def) const;
  QList<DovObjProps::BannerComponent> bannerLayout(int kind) const;
  // Keys "BlankCanvasHint/HintText" + "SmallFont", "LargeFont", "Color",
  // "LinkColor", "Align".
  BlankCanvasHintStyle blankCanvasHintStyle() const;

  // ---- Grid and guides (user settings) ---------------------------------
  bool gridShow() const;
  bool guideShow() const;
  // Snapping: only while shown.
  bool gridEnabled() const;
  bool guidesEnabled() const;
  double gridSizeH() const;
  double gridSizeV() const;
  double gridGravity() const;
  double guideSensitivity() const;
  double guideGravity() const;
  // The user's colour, else the theme's "View/GridColor" / "View/GuideColor".
  QColor gridColor() const;
  QColor guideColor() const;
  // Built-in defaults by settings key (the dialog's "Restore Defaults").
  static bool defaultBoolSetting(const QString& key);
  static double defaultNumberSetting(const QString& key);

public slots:
  // Called after the user changed the options.
  void updateCanvasFont();
  void updateElideMode();

signals:
  void themeChanged();
  void themeFontChanged();
  void elideModeChanged(Qt::TextElideMode mode);

private:
  explicit DovGUITheme(QObject* parent);
  // The kind's own key when the theme has it, else the "Object/" key.
  QString qualifiedKey(int kind, const QString& property) const;
  // The number stored for a kind's property, none when absent or no number.
  std::optional<double> kindNumber(int kind, const QString& property) const;
  // Forgets the numbers kept from an earlier load of the theme.
  void keepNumbersOfThisLoad() const;
  QColor themeColour(const QString& key, const ui::core::Colour<int>& def) const;
  QColor kindColour(int kind, const QString& property, const QColor& def) const;
  void reloadSvgRenderers();
  QPixmap findThemePixmap(const QString& name, int stateFlags) const;

  mutable QHash<QString, QSvgRenderer*> m_svgRenderers;
  // themePixmap answers by (name, state flags), for one load of the theme.
  mutable QHash<QPair<QString, int>, QPixmap> m_pixmaps;
  mutable quint64 m_pixmapGeneration = 0;
  // Numbers of kinds' keys by (kind, property), for one theme load.
  mutable QHash<QPair<int, QString>, std::optional<double>> m_numbers;
  mutable quint64 m_numberGeneration = 0;
  // Every paint of every connection asks for it: kept without building and
  // hashing a key each time.
  mutable std::optional<double> m_linkStemLength;
  // The colours and numbers every paint asks of each object in sight (pen,
  // border and fill colours, pen and border widths, colour multiplier) by
  // what chooses them: the kind and a few marks (see lookKey in the source).
  // Kept per theme load, the colours also per application palette (the pen
  // colour falls back on its text colour).
  const QColor* keptLookColour(quint64 key) const;
  QColor keepLookColour(quint64 key, const QColor& colour) const;
  double lookNumber(quint64 key, int kind, const QString& property, double def) const;
  mutable QHash<quint64, QColor> m_lookColours;
  mutable QHash<quint64, double> m_lookNumbers;
  mutable qint64 m_lookPalette = 0;
};

// The name other canvas code uses for the hint record.
using DovBlankCanvasHintStyle = DovGUITheme::BlankCanvasHintStyle;
