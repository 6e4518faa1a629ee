#pragma once
// The one settings store of all programs: INI files in the settings folder
// ("vex.ini" for its own values and getVEXSettings, "vexdovel.ini" for
// getDovelSettings, "<application>.ini" for getApplicationSettings).
// Getters and setters are thread-safe (one mutex); settingChanged is emitted
// on the manager's thread (queued when the change came from another thread).

#include "vexuicore/colour.h"
#include "vexuicore/valuetypes.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace ui::core {

// The scope code callers pass; it never changes where a value is stored.
enum VEXStatValType
{
  kUntracked = 0,
  kValue = 1,
  kSwitch = 2
};

class SettingsNotifier : public QObject
{
  Q_OBJECT
public:
  using QObject::QObject;
signals:
  void settingChanged(const QString& key, const QVariant& value);
};

class SettingsManager : public SettingsNotifier
{
  Q_OBJECT
public:
  // Reads and removes "--settings-dir <folder>" and "--test-environment".
  static void initFromAppArguments(int& argc, char** argv);
  // Never null.
  static SettingsManager* instance();
  SettingsNotifier* notifier() { return this; }

  // Generic access.
  void setValue(VEXStatValType scope, const QString& key, const QVariant& value);
  void setValue(const QString& key, const QVariant& value, VEXStatValType scope)
  {
    setValue(scope, key, value);
  }
  QVariant value(VEXStatValType scope, const QString& key, const QVariant& defaultValue = {});
  QVariant value(const QString& key, const QVariant& defaultValue, VEXStatValType scope)
  {
    return value(scope, key, defaultValue);
  }
  QVariant value(const QString& key, VEXStatValType scope, const QVariant& defaultValue)
  {
    return value(scope, key, defaultValue);
  }
  void unsetValue(const QString& key, VEXStatValType scope, const QVariant& defaultValue = {});
  bool getSettingBool(const QString& key, bool def, VEXStatValType scope);
  int getSettingInt(const QString& key, int def, VEXStatValType scope);
  QString getSettingString(VEXStatValType scope, const QString& key, const QString& def);
  QStringList getSettingStringList(VEXStatValType scope, const QString& key, const QStringList& def);
  bool hasValue(const QString& key);
  // The scope a key was last written with (kUntracked when never).
  VEXStatValType recordedScope(const QString& key);

  // New QSettings objects (the caller deletes them when the parent is null).
  QSettings* getDovelSettings(QObject* parent = nullptr);
  QSettings* getVEXSettings();
  QSettings* getApplicationSettings(const QString& applicationName, QObject* parent);
  QString getSettingsKeyForApplication();
  // The path of the store's own INI file.
  QString fileName();

  // Flags.
  bool testEnvironment = false;
  bool writesDisabled = false;
  static bool darkMode_;
  bool skipExchangeRefreshOnReload = false;
  bool isInternalTellmarkDeveloperMode();
  void setInternalTellmarkDeveloperMode(bool on);
  QString developerModeParameter(const QString& name, const QString& def);

  // Run and log.
  bool getFeatureCountsEnabled();
  bool getRunWithFeatureCaching();
  bool getRunWithBreakpoints();
  bool getLogDebugInformation();
  void appendLogDebugArguments(QStringList& args);

  // Python and partner-GIS compatibility.
  QString pythonEffectiveVersion(const QString& compatibility);
  QPair<QString, QString> getOmbrelOmbrelmapCompatibilityAndVersion();
  void setOmbrelOmbrelmapCompatibilityAndVersion(const QPair<QString, QString>& value);

  // Display options.
  bool getShowTransformerFileName();
  bool getShowTransformerVersion();
  bool enableDataVirtualization();
  bool getFilledBookmarks();
  double getStrokingTolerance();
  bool getAnnotationMatchBookmarkColor();
  bool getAnnotationMatchLinkColor();

  // Themes and colours.
  QString getActiveTheme();
  QString updateActiveTheme();
  Colour<int> getDefaultAnnotationColor(const QString& theme);
  void updateLinkStyleColours() {}
  void migrateAnnotationSettings() {}

  // Bookmark palette.
  QList<PaletteColor> getDefaultBookmarkPalette();
  QString getBookmarkPaletteName();
  PaletteColor matchingPaletteColor(const QList<PaletteColor>& palette, const QString& name,
                                    const Colour<int>& colour);

  // Connection styles: the built-in ones, each replaced by a stored style
  // of its name, then the other stored ones ("Link Styles", JSON). A
  // damaged list or entry reads as absent, with one log line.
  QList<LinkStyle> getLinkStyles();
  LinkStyle getDefaultLinkStyle();
  bool matchingLinkStyle(const QList<LinkStyle>& styles, const QString& name, LinkStyle& out);
  QString toJsonLinkStyles(const QList<LinkStyle>& styles);

  // Quick add.
  int quickAddTrustFilter();
  void setQuickAddTrustFilter(int value);
  bool showQuickAddCategoryFilter();
  void setShowQuickAddCategoryFilter(bool value);

  // Searches: newest first, at most 10, no duplicates, no empty texts.
  QStringList lastSearches();
  void addSearch(const QString& text);

  int defaultWorkspaceFolderKind();

  // Drops the cached files and starts over from the current settings folder
  // (the test reset).
  void reset();

private:
  SettingsManager();
  QSettings& store(); // mutex held
  void notify(const QString& key, const QVariant& value);

  QMutex mutex_;
  std::unique_ptr<QSettings> settings_;
  QString folder_;
  bool developerMode_ = false;
  QPair<QString, QString> ombrelmap_;
  QHash<QString, int> scopes_;
};

} // namespace ui::core
