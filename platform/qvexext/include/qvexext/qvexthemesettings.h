#pragma once
// The active look theme: every colour, size, font and picture of the canvas,
// the quick-add popup and the comparison screens comes from here.
//
// A theme is the folder <install>/themes/<name>/ holding
//   theme.ini  keys "Kind/Prop"; colours in the text form of
//              ui::core::Colour ("r,g,b,a", "hsv:h,s,v,a", "cmyk:c,m,y[,k],a",
//              "hsl:h,s,l,a"); the named colours below live in [Colours]
//   images/    PNG and SVG pictures, looked up by their bare name
// Theme and image names that are not one plain file name ("/", "\", "..",
// control characters, ...) are rejected, so a theme can never reach outside
// its own images folder.

#include "qvexext/qvexstringtofont.h"

#include <vexuicore/colour.h>

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

class QVEXThemeSettings : public QObject
{
  Q_OBJECT
public:
  enum FileType
  {
    RasterFile = 1,
    SvgFile = 2
  };
  Q_DECLARE_FLAGS(FileTypes, FileType)

  // Created on first use with the theme of the setting "Current Dovel Theme".
  static QVEXThemeSettings* instance();
  ~QVEXThemeSettings() override;

  QString themeName() const;
  // Loads the named theme and emits themeChanged (also when the name is the
  // current one, which reloads it). An unknown theme leaves no settings
  // store, so every value reads as its default.
  void setThemeName(const QString& name);
  void reloadThemeSettings();
  // The loaded theme's folder, ending with "/"; empty when none is loaded.
  QString themeFolder() const;

  bool contains(const QString& key) const;
  // The key's stored value as the store gives it (INI lists for texts holding
  // a comma); invalid when absent. Remembered per key until the next load:
  // the canvas reads the same keys on every paint.
  QVariant value(const QString& key) const;
  // The theme's key store; null when no theme is loaded. Values holding a
  // comma come back as string lists (INI form).
  QSettings* settings() const;
  // Grows with every load of a theme (also the silent ones between tests):
  // callers that keep values of their own drop them when it changed.
  quint64 generation() const { return m_generation; }
  // The key as a number; the default when absent or not a number.
  double themeNumber(const QString& key, double def) const;
  // The picture named by the key's value.
  QPixmap themeImage(const QString& key) const;

  // The stored colour, or the default when the key is absent or its text is
  // no colour. A CMYK text without its black component reads as black 0.
  ui::core::Colour<int> themeValue(const QString& key, const ui::core::Colour<int>& def) const;
  // The stored alignment: a number of Qt::Alignment flags or flag names
  // joined by "|" ("AlignLeft|AlignVCenter"); the default when malformed.
  Qt::Alignment themeValue(const QString& key, Qt::Alignment def) const;

  // "DefaultZoomScale"; 1.0 by default, always above 0.
  double defaultZoomScale() const;

  // The named picture (the name carries its state suffix, with or without
  // its file suffix); null when missing or the name is rejected. An SVG is
  // rendered at its own size.
  QPixmap loadPixmap(const QString& name) const;
  // The picture file's path; RasterFile selects .png, SvgFile .svg (raster
  // first when both are asked); "" when missing or the name is rejected.
  QString findImageFile(const QString& name, FileTypes types) const;
  // As findImageFile, but asks the file system again for a name that was
  // missing before, so a picture added to the theme folder later is found.
  QString findImageFileAgain(const QString& name, FileTypes types) const;
  // Paths of the pictures whose names match the wildcard, sorted by name.
  QStringList getFiles(const QString& pattern, FileTypes types) const;
  // False for names that are not one plain file name (VEXSafePath::checkName).
  static bool isAcceptableImageName(const QString& name);

  // Named colours: section "Colours", key of the getter's name.
  ui::core::Colour<int> canvasColor() const;
  ui::core::Colour<int> canvasPopupBorderColor() const;
  ui::core::Colour<int> invalidTooltipRed() const;
  ui::core::Colour<int> webPageBackgroundColor() const;
  ui::core::Colour<int> hintTextColor() const;
  ui::core::Colour<int> quickAddBorderColor() const;
  ui::core::Colour<int> quickAddThemeColor() const;
  ui::core::Colour<int> quickAddBackgroundColor() const;
  ui::core::Colour<int> quickAddHandleColor() const;
  ui::core::Colour<int> quickAddHeaderColor() const;
  ui::core::Colour<int> quickAddTableCaptionColor() const;
  ui::core::Colour<int> messageBannerWarningBackgroundColor() const;
  ui::core::Colour<int> messageBannerErrorBackgroundColor() const;

  ui::core::Colour<int> diffAddedHighlightColour() const;
  ui::core::Colour<int> diffDeletedHighlightColour() const;
  ui::core::Colour<int> diffModifiedHighlightColour() const;
  ui::core::Colour<int> diffAddedFilteredHighlightColour() const;
  ui::core::Colour<int> diffDeletedFilteredHighlightColour() const;
  ui::core::Colour<int> diffModifiedFilteredHighlightColour() const;
  ui::core::Colour<int> diffAddedOutlineColour() const;
  ui::core::Colour<int> diffDeletedOutlineColour() const;
  ui::core::Colour<int> diffModifiedOutlineColour() const;
  ui::core::Colour<int> diffAddedFilteredOutlineColour() const;
  ui::core::Colour<int> diffDeletedFilteredOutlineColour() const;
  ui::core::Colour<int> diffModifiedFilteredOutlineColour() const;
  ui::core::Colour<int> diffAddedLinkHighlightColour() const;
  ui::core::Colour<int> diffDeletedLinkHighlightColour() const;
  ui::core::Colour<int> diffModifiedLinkHighlightColour() const;
  ui::core::Colour<int> diffAddedFilteredLinkHighlightColour() const;
  ui::core::Colour<int> diffDeletedFilteredLinkHighlightColour() const;
  ui::core::Colour<int> diffModifiedFilteredLinkHighlightColour() const;

  ui::core::Colour<int> diffAddedTabColour() const;
  ui::core::Colour<int> diffDeletedTabColour() const;
  ui::core::Colour<int> diffModifiedTabColour() const;
  ui::core::Colour<int> diffEditableCanvasBackgroundColour() const;
  ui::core::Colour<int> diffReadOnlyCanvasBackgroundColour() const;
  ui::core::Colour<int> diffDeletedCustomXFormerTextColour() const;
  ui::core::Colour<int> diffCardTextColour() const;
  ui::core::Colour<int> diffCardHoverColour() const;
  ui::core::Colour<int> diffCardSelectColour() const;
  ui::core::Colour<int> diffCardOutlineColour() const;
  ui::core::Colour<int> diffCardHoveredTextColour() const;
  ui::core::Colour<int> diffCardOverviewTextColour() const;
  ui::core::Colour<int> diffCardHoveredOverviewTextColour() const;
  ui::core::Colour<int> diffDisabledCardBackgroundColour() const;
  ui::core::Colour<int> diffDisabledCardTextColour() const;
  ui::core::Colour<int> diffGroupCardTextColour() const;
  ui::core::Colour<int> diffGroupCardHoveredTextColour() const;
  ui::core::Colour<int> diffEmptyCardBackgroundColour() const;
  ui::core::Colour<int> diffEmptyCardAccentColour() const;
  ui::core::Colour<int> diffEmptyCardSelectedTextColour() const;
  ui::core::Colour<int> diffEmptyCardHoveredTextColour() const;
  ui::core::Colour<int> diffAddedCardBackgroundColour() const;
  ui::core::Colour<int> diffAddedCardAccentColour() const;
  ui::core::Colour<int> diffModifiedCardBackgroundColour() const;
  ui::core::Colour<int> diffModifiedCardAccentColour() const;
  ui::core::Colour<int> diffDeletedCardBackgroundColour() const;
  ui::core::Colour<int> diffDeletedCardAccentColour() const;
  ui::core::Colour<int> diffPropertyViewModifiedHighlightColour() const;
  ui::core::Colour<int> diffPropertyViewDeletedHighlightColour() const;
  ui::core::Colour<int> diffPropertyViewAddedHighlightColour() const;

  // The names of every named-colour getter above, in declaration order (for
  // tests and the theme files' checks).
  static QStringList namedColourKeys();
  // The named colour of that getter name; the built-in default when the
  // theme has none, an invalid record for an unknown name.
  ui::core::Colour<int> namedColour(const QString& name) const;

  // Reads a colour text as the theme stores it (see the top of this file);
  // an invalid record (all -1) when the text is no colour.
  static ui::core::Colour<int> colourFromText(const QString& text);

signals:
  void themeChanged();

private:
  QVEXThemeSettings();
  void load(const QString& name);
  QString locateImageFile(const QString& name, FileTypes types) const;
  // The key's value as one text (INI lists joined with ",").
  QString text(const QString& key) const;

  QString m_themeName;
  QString m_folder;
  std::unique_ptr<QSettings> m_settings;
  mutable QHash<QString, QPixmap> m_pixmaps; // by file path; emptied on load
  // Looked-up keys (invalid for absent ones) and found picture files (by
  // name and file types; "" for missing ones); emptied on load.
  mutable QHash<QString, QVariant> m_values;
  quint64 m_generation = 0;
  mutable QHash<QString, QString> m_imageFiles;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QVEXThemeSettings::FileTypes)
