/*
 * Stores the application's settings in vex.ini in the settings folder and announces changes
 * through a signal. The typed getters go through value() and the setters of stored settings
 * through setValue(); both lock the mutex and reach the file by store(), which reopens it when the
 * folder has changed. A scope does not choose where a value is stored: setValue() only records it.
 * Colours and link styles have built-in fallbacks for when nothing usable is stored. A few flags
 * and the Ombrelmap pair live in memory alone, and reset() puts them back to their starting
 * values.
 */
#include "vexuicore/settingsmanager.h"

#include <seams/folders.h>
#include <seams/reset.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

namespace ui::core {

bool SettingsManager::darkMode_ = false;

namespace {

const QString kLinkStylesKey = QStringLiteral("Link Styles");
const QString kLastSearchesKey = QStringLiteral("Last Searches");
const int kMaxSearches = 10;

Colour<int> rgb(int r, int g, int b)
{
  Colour<int> c;
  c.c1 = r;
  c.c2 = g;
  c.c3 = b;
  return c;
}

LinkStyle builtInStyle(const QString& name, const Colour<int>& light, const Colour<int>& dark,
                       const QString& pen, const QString& width)
{
  return LinkStyle{name, light, dark, pen, width};
}

// The order matters: getDefaultLinkStyle() takes the first entry as the default.
QList<LinkStyle> builtInLinkStyles()
{
  return {builtInStyle("Default", rgb(64, 64, 64), rgb(200, 200, 200), "SolidLine", "Normal"),
          builtInStyle("Dashed", rgb(64, 64, 64), rgb(200, 200, 200), "DashLine", "Normal"),
          builtInStyle("Emphasis", rgb(214, 48, 49), rgb(255, 118, 117), "SolidLine", "Thick")};
}

// One log line for each damaged text, however often it is read again.
void noteDamagedLinkStyles(const QString& text, const QString& why)
{
  // Keyed by the whole stored text: a changed but still damaged text is logged anew, while a
  // second damaged entry in the same text adds no line.
  static QSet<QString> seen;
  static QMutex mutex;
  QMutexLocker lock(&mutex);
  if (seen.contains(text))
    return;
  seen.insert(text);
  qWarning("Connection styles in the settings: %s; the default styles are used instead.", qPrintable(why));
}

// The stored styles: a style of a built-in name replaces the built-in one,
// others follow in their order. A damaged list, or a damaged entry (no
// name, an invalid colour, an unknown line or width name), reads as if it
// were not there.
QList<LinkStyle> linkStylesFromJson(const QString& text)
{
  static const QStringList pens{"SolidLine", "DashLine", "DotLine", "DashDotLine", "DashDotDotLine"};
  static const QStringList widths{"Normal", "Thick", "ExtraThick"};
  // Starting from the built-in styles means that each early return below still gives a usable
  // list.
  QList<LinkStyle> styles = builtInLinkStyles();
  if (text.trimmed().isEmpty())
    return styles;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  // Valid JSON that holds an object instead of an array counts as unreadable too.
  if (error.error != QJsonParseError::NoError || !document.isArray()) {
    noteDamagedLinkStyles(text, QStringLiteral("the list cannot be read"));
    return styles;
  }
  for (const QJsonValue& v : document.array()) {
    // An entry that is not an object reads as an empty one, and its empty name gets it rejected
    // below.
    const QJsonObject o = v.toObject();
    const LinkStyle style{o.value("name").toString(), Colour<int>::fromString(o.value("colour").toString()),
                          Colour<int>::fromString(o.value("darkColour").toString()),
                          o.value("penStyle").toString(), o.value("penWidth").toString()};
    if (style.name.isEmpty() || !style.colour.isValid() || !style.darkColour.isValid() ||
        !pens.contains(style.penStyleName) || !widths.contains(style.penWidthName)) {
      noteDamagedLinkStyles(text, QStringLiteral("a damaged entry is left out"));
      // Only this entry is lost; those after it are still read.
      continue;
    }
    bool replaced = false;
    for (LinkStyle& existing : styles)
      if (existing.name == style.name) {
        // Replaced in place, so the position stays: a stored "Default" is still first in the list.
        // Of two stored styles with one name, the later one wins at the place of the earlier.
        existing = style;
        replaced = true;
      }
    if (!replaced)
      styles << style;
  }
  return styles;
}

// INI files keep texts: compare in the form the value reads back in.
bool sameStoredValue(const QVariant& stored, const QVariant& value)
{
  // A list of one element may come back from an INI file as a plain text; converting both sides
  // makes the list holding "a" equal to the text "a".
  if (value.typeId() == QMetaType::QStringList)
    return stored.toStringList() == value.toStringList();
  // A number read back from the file is a text, so a stored "7" and a new 7 count as equal and
  // storing it again announces nothing.
  if (value.canConvert<QString>() && stored.canConvert<QString>())
    return stored.toString() == value.toString();
  return stored == value;
}

} // namespace

SettingsManager::SettingsManager()
{
  registerColourMetaType();
  // reset() sets the same pair, so the two places must stay alike.
  ombrelmap_ = {QStringLiteral("OMBRELMAP_AUTO"), QStringLiteral("3.3")};
}

SettingsManager* SettingsManager::instance()
{
  // Made on the heap at first use and not deleted here, so the pointer stays valid while static
  // objects are torn down.
  static SettingsManager* manager = [] {
    auto* m = new SettingsManager;
    // notify() emits in the thread this object lives in, so the object moves to the application's
    // thread when the first call comes from another one. Without an application object it stays
    // where it was made.
    if (QCoreApplication::instance() && m->thread() != QCoreApplication::instance()->thread())
      m->moveToThread(QCoreApplication::instance()->thread());
    platform::seams::onReset([m] { m->reset(); });
    // Post routines run while the application object is being destroyed; what is still pending is
    // written out then.
    qAddPostRoutine([] {
      SettingsManager* sm = SettingsManager::instance();
      QMutexLocker lock(&sm->mutex_);
      if (sm->settings_)
        sm->settings_->sync();
    });
    return m;
  }();
  return manager;
}

// Takes out the arguments handled here and closes the gaps in argv in place, so that later parsers
// do not see them: "app --test-environment a" becomes "app a" with argc 2. The program name in
// argv[0] stays untouched.
void SettingsManager::initFromAppArguments(int& argc, char** argv)
{
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    // Without a value after it the option is not handled and stays in argv.
    if (arg == "--settings-dir" && i + 1 < argc) {
      platform::seams::Folders::setSettingsFolder(QString::fromLocal8Bit(argv[++i]));
      continue;
    }
    if (arg == "--test-environment") {
      instance()->testEnvironment = true;
      continue;
    }
    argv[out++] = argv[i];
  }
  // Ends the shortened array with a null pointer, as argv must; if nothing was taken out, the old
  // end still stands.
  if (out < argc)
    argv[out] = nullptr;
  argc = out;
}

// The caller must hold the mutex, since settings_ and folder_ can be replaced here, and must not
// keep the reference after unlocking. The folder is asked for on each call, so a changed one takes
// effect with the next access, after the old file has been written out.
QSettings& SettingsManager::store()
{
  const QString folder = platform::seams::Folders::settingsFolder();
  if (!settings_ || folder != folder_) {
    if (settings_)
      settings_->sync();
    QDir().mkpath(folder);
    folder_ = folder;
    settings_ = std::make_unique<QSettings>(folder + "/vex.ini", QSettings::IniFormat);
  }
  return *settings_;
}

QString SettingsManager::fileName()
{
  QMutexLocker lock(&mutex_);
  return store().fileName();
}

// Called after the mutex is released, so a receiver that reads or writes settings in its slot does
// not run under the caller's lock. From another thread the signal is queued and arrives later,
// when the setting may already have changed again.
void SettingsManager::notify(const QString& key, const QVariant& value)
{
  if (QThread::currentThread() == thread()) {
    emit settingChanged(key, value);
  } else {
    // Key and value are captured as copies, because the caller's references may be gone when the
    // queued call runs.
    QMetaObject::invokeMethod(
        this, [this, key, value] { emit settingChanged(key, value); }, Qt::QueuedConnection);
  }
}

// Writes to the file at once but signals only a real change: a new key, or a value whose stored
// form differs.
void SettingsManager::setValue(VEXStatValType scope, const QString& key, const QVariant& value)
{
  // Nothing happens in this case: no write, no recorded scope and no signal.
  if (writesDisabled)
    return;
  bool changed = false;
  {
    QMutexLocker lock(&mutex_);
    QSettings& s = store();
    scopes_.insert(key, int(scope));
    // Has to be read before the write below replaces it.
    const QVariant old = s.value(key);
    // The test for the key is needed: an absent one reads as an invalid value, which would compare
    // equal to a new empty text and hide the change.
    changed = !s.contains(key) || !sameStoredValue(old, value);
    s.setValue(key, value);
    s.sync();
  }
  if (changed)
    notify(key, value);
}

QVariant SettingsManager::value(VEXStatValType, const QString& key, const QVariant& defaultValue)
{
  QMutexLocker lock(&mutex_);
  return store().value(key, defaultValue);
}

// Removes the key and its recorded scope. The signal carries the caller's default, since that is
// what a reader with the same default gets from now on; removing an absent key sends none.
void SettingsManager::unsetValue(const QString& key, VEXStatValType, const QVariant& defaultValue)
{
  if (writesDisabled)
    return;
  bool had = false;
  {
    QMutexLocker lock(&mutex_);
    QSettings& s = store();
    had = s.contains(key);
    // QSettings also removes the keys grouped under this one, such as "a/b" along with "a".
    s.remove(key);
    s.sync();
    scopes_.remove(key);
  }
  if (had)
    notify(key, defaultValue);
}

bool SettingsManager::getSettingBool(const QString& key, bool def, VEXStatValType scope)
{
  // QVariant reads a text as false when it is empty, "0" or "false" in any case, and as true
  // otherwise.
  return value(scope, key, def).toBool();
}

int SettingsManager::getSettingInt(const QString& key, int def, VEXStatValType scope)
{
  bool ok = false;
  const int v = value(scope, key, def).toInt(&ok);
  // Covers a stored text that is no int: "abc" with a default of 7 gives 7, not 0.
  return ok ? v : def;
}

QString SettingsManager::getSettingString(VEXStatValType scope, const QString& key, const QString& def)
{
  return value(scope, key, def).toString();
}

QStringList SettingsManager::getSettingStringList(VEXStatValType scope, const QString& key,
                                                  const QStringList& def)
{
  const QVariant v = value(scope, key, def);
  // A list of one element can come back from the INI file as a plain text and is made a list
  // again.
  return v.typeId() == QMetaType::QString ? QStringList{v.toString()} : v.toStringList();
}

bool SettingsManager::hasValue(const QString& key)
{
  QMutexLocker lock(&mutex_);
  return store().contains(key);
}

VEXStatValType SettingsManager::recordedScope(const QString& key)
{
  QMutexLocker lock(&mutex_);
  // Filled by setValue() and emptied by reset(), so a key that has only been read from the file
  // reports kUntracked.
  return VEXStatValType(scopes_.value(key, int(kUntracked)));
}

// Makes a new object for a second file beside the main one. It belongs to the parent; with a null
// parent the caller has to delete it.
QSettings* SettingsManager::getDovelSettings(QObject* parent)
{
  QMutexLocker lock(&mutex_);
  // Called for its effect on folder_: afterwards the folder is made and the path below is current.
  store();
  return new QSettings(folder_ + "/vexdovel.ini", QSettings::IniFormat, parent);
}

// Opens another object on the main file, without a parent, so the caller has to delete it. What is
// written through it bypasses setValue() and sends no settingChanged().
QSettings* SettingsManager::getVEXSettings()
{
  QMutexLocker lock(&mutex_);
  QSettings& s = store();
  s.sync(); // the new object reads what this one wrote
  return new QSettings(folder_ + "/vex.ini", QSettings::IniFormat);
}

// As with getDovelSettings(), a null parent leaves the deletion to the caller.
QSettings* SettingsManager::getApplicationSettings(const QString& applicationName, QObject* parent)
{
  QMutexLocker lock(&mutex_);
  store();
  return new QSettings(folder_ + "/" + applicationName + ".ini", QSettings::IniFormat, parent);
}

QString SettingsManager::getSettingsKeyForApplication() { return QCoreApplication::applicationName(); }

bool SettingsManager::isInternalTellmarkDeveloperMode()
{
  QMutexLocker lock(&mutex_);
  return developerMode_;
}

// Held in memory alone: it is not written to the file, and reset() turns it off.
void SettingsManager::setInternalTellmarkDeveloperMode(bool on)
{
  QMutexLocker lock(&mutex_);
  developerMode_ = on;
}

QString SettingsManager::developerModeParameter(const QString& name, const QString& def)
{
  // The slash puts these parameters in an INI group of their own.
  return getSettingString(kUntracked, "Developer Mode/" + name, def);
}

bool SettingsManager::getFeatureCountsEnabled() { return getSettingBool("Log Counts", true, kSwitch); }
bool SettingsManager::getRunWithFeatureCaching()
{
  return getSettingBool("Full Inspection Mode", false, kSwitch);
}
bool SettingsManager::getRunWithBreakpoints()
{
  return getSettingBool("Breakpoint Run Mode", false, kSwitch);
}
bool SettingsManager::getLogDebugInformation()
{
  return getSettingBool("Log Debug Information", false, kSwitch);
}
void SettingsManager::appendLogDebugArguments(QStringList& args)
{
  if (getLogDebugInformation())
    args << QStringLiteral("LOG_DEBUG") << QStringLiteral("YES");
}

QString SettingsManager::pythonEffectiveVersion(const QString& compatibility)
{
  // The anchors demand the whole text: "python39" and "Python311" are returned as given, while
  // "python3.11" and an empty text give python311.
  static const QRegularExpression version(QStringLiteral("\\Apython\\d+\\z"),
                                          QRegularExpression::CaseInsensitiveOption);
  return version.match(compatibility).hasMatch() ? compatibility : QStringLiteral("python311");
}

QPair<QString, QString> SettingsManager::getOmbrelOmbrelmapCompatibilityAndVersion()
{
  QMutexLocker lock(&mutex_);
  return ombrelmap_;
}

// Kept in memory, not in the file, and no settingChanged() is sent.
void SettingsManager::setOmbrelOmbrelmapCompatibilityAndVersion(const QPair<QString, QString>& v)
{
  QMutexLocker lock(&mutex_);
  ombrelmap_ = v;
}

bool SettingsManager::getShowTransformerFileName()
{
  return getSettingBool("Show Transformer File Name", false, kValue);
}
bool SettingsManager::getShowTransformerVersion()
{
  return getSettingBool("Show Transformer Version", false, kValue);
}
bool SettingsManager::enableDataVirtualization()
{
  return getSettingBool("Enable Data Virtualization", false, kValue);
}
bool SettingsManager::getFilledBookmarks() { return getSettingBool("Filled Bookmarks", true, kValue); }
double SettingsManager::getStrokingTolerance() { return value(kValue, "Stroking Tolerance", 0.0).toDouble(); }
bool SettingsManager::getAnnotationMatchBookmarkColor()
{
  return getSettingBool("Annotation Match Bookmark Color", false, kValue);
}
bool SettingsManager::getAnnotationMatchLinkColor()
{
  return getSettingBool("Annotation Match Link Color", false, kValue);
}

QString SettingsManager::getActiveTheme()
{
  return getSettingString(kValue, "Current Dovel Theme", "Default");
}
// Changes nothing: it reads the stored name again.
QString SettingsManager::updateActiveTheme() { return getActiveTheme(); }

Colour<int> SettingsManager::getDefaultAnnotationColor(const QString& theme)
{
  // A theme name that holds "dark" in any case, such as "MyDarkBlue", picks the dark key and
  // fallback; all others count as light.
  const bool dark = theme.contains(QLatin1String("Dark"), Qt::CaseInsensitive);
  const QString key = dark ? "Default Annotation Color Dark" : "Default Annotation Color Light";
  const Colour<int> fallback = dark ? rgb(74, 74, 40) : rgb(255, 255, 204);
  // An absent key is parsed as an empty text; whatever fails isValid() gives way to the fallback
  // for the same brightness.
  const Colour<int> stored = Colour<int>::fromString(getSettingString(kValue, key, QString()));
  return stored.isValid() ? stored : fallback;
}

QList<PaletteColor> SettingsManager::getDefaultBookmarkPalette()
{
  // Fixed entries, made once: every node's record asks for its colour here.
  const auto entry = [](const QString& name, const Colour<int>& light, const Colour<int>& dark) {
    return PaletteColor{true, name, light, dark};
  };
  // Later calls share this list's data. QList copies on write, so an edit to a returned list does
  // not reach it.
  static const QList<PaletteColor> palette = {entry("Default", rgb(207, 224, 240), rgb(52, 73, 94)),
                                              entry("Reader", rgb(200, 230, 201), rgb(46, 94, 52)),
                                              entry("Writer", rgb(255, 224, 178), rgb(120, 72, 20)),
                                              entry("Transformer", rgb(187, 222, 251), rgb(25, 84, 135)),
                                              entry("Annotation", rgb(255, 249, 196), rgb(110, 100, 30)),
                                              entry("Green", rgb(220, 237, 200), rgb(60, 100, 40)),
                                              entry("Orange", rgb(255, 204, 188), rgb(140, 60, 30)),
                                              entry("Purple", rgb(225, 190, 231), rgb(90, 40, 110))};
  return palette;
}

QString SettingsManager::getBookmarkPaletteName()
{
  return getSettingString(kValue, "Bookmark Palette", "Default");
}

// The name wins over the colour, so the whole palette is searched by name before a colour is
// compared: "Green" with the colour of Orange gives Green. An empty name or an invalid colour
// matches nothing in its round, and the light and dark colours both count. Without a match a
// default-made entry comes back.
PaletteColor SettingsManager::matchingPaletteColor(const QList<PaletteColor>& palette, const QString& name,
                                                   const Colour<int>& colour)
{
  for (const PaletteColor& p : palette)
    if (!name.isEmpty() && p.name == name)
      return p;
  for (const PaletteColor& p : palette)
    if (colour.isValid() && (p.lightColour == colour || p.darkColour == colour))
      return p;
  return PaletteColor{};
}

// Parsed anew on each call, so a stored change shows at once; a loop over many links should fetch
// the list once.
QList<LinkStyle> SettingsManager::getLinkStyles()
{
  return linkStylesFromJson(getSettingString(kUntracked, kLinkStylesKey, QString()));
}

LinkStyle SettingsManager::getDefaultLinkStyle() { return builtInLinkStyles().first(); }

// Writes to out only on a match, so the caller can fill it with a fallback beforehand.
bool SettingsManager::matchingLinkStyle(const QList<LinkStyle>& styles, const QString& name, LinkStyle& out)
{
  for (const LinkStyle& s : styles) {
    if (s.name == name) {
      out = s;
      return true;
    }
  }
  return false;
}

// The keys must match those read by linkStylesFromJson(); a renamed one would make it reject each
// entry as damaged.
QString SettingsManager::toJsonLinkStyles(const QList<LinkStyle>& styles)
{
  QJsonArray array;
  for (const LinkStyle& s : styles)
    array.append(QJsonObject{{"name", s.name},
                             {"colour", s.colour.toString()},
                             {"darkColour", s.darkColour.toString()},
                             {"penStyle", s.penStyleName},
                             {"penWidth", s.penWidthName}});
  return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

int SettingsManager::quickAddTrustFilter() { return getSettingInt("Quick Add Trust Filter", 7, kValue); }
void SettingsManager::setQuickAddTrustFilter(int value) { setValue(kValue, "Quick Add Trust Filter", value); }
bool SettingsManager::showQuickAddCategoryFilter()
{
  return getSettingBool("Show Quick Add Category Filter", true, kSwitch);
}
void SettingsManager::setShowQuickAddCategoryFilter(bool value)
{
  setValue(kSwitch, "Show Quick Add Category Filter", value);
}

// Filters while reading, so empty texts, repeats and whatever exceeds the limit drop out even when
// the file holds them.
QStringList SettingsManager::lastSearches()
{
  QStringList out;
  for (const QString& s : getSettingStringList(kValue, kLastSearchesKey, {}))
    if (!s.isEmpty() && !out.contains(s) && out.size() < kMaxSearches)
      out << s;
  return out;
}

// Keeps the latest search first: with a, b, c stored, adding c gives c, a, b. The old place is
// removed before the text is put in front, or it would appear twice.
void SettingsManager::addSearch(const QString& text)
{
  if (text.isEmpty())
    return;
  QStringList list = lastSearches();
  list.removeAll(text);
  list.prepend(text);
  // The list read above has at most ten entries, so a new text makes at most eleven and the oldest
  // one goes.
  while (list.size() > kMaxSearches)
    list.removeLast();
  setValue(kValue, kLastSearchesKey, list);
}

int SettingsManager::defaultWorkspaceFolderKind()
{
  return getSettingInt("Default Save Directory Type For New Workspaces", 0, kValue);
}

// Writes out what is pending and then forgets the open file, so the next access opens it in the
// folder valid at that time. Stored settings stay in the file, and no signal is sent.
void SettingsManager::reset()
{
  QMutexLocker lock(&mutex_);
  if (settings_)
    settings_->sync();
  settings_.reset();
  folder_.clear();
  scopes_.clear();
  developerMode_ = false;
  ombrelmap_ = {QStringLiteral("OMBRELMAP_AUTO"), QStringLiteral("3.3")};
  testEnvironment = false;
  writesDisabled = false;
  darkMode_ = false;
  skipExchangeRefreshOnReload = false;
}

} // namespace ui::core
