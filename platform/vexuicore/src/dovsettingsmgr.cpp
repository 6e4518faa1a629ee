/*
 * Typed access to the user's settings, with each getter and setter pair passing a text key, and
 * the getter a default, to the shared SettingsManager. The small helpers at the top choose the
 * scope, kValue unless told otherwise. A pair has to use the same key and the same scope, or a
 * stored value is not found again. Setters store what they are given; range limits and fallbacks
 * for odd stored values are applied on reading.
 */
#include "vexuicore/dovsettingsmgr.h"

#include "vexuicore/settingsmanager.h"

#include <QGuiApplication>

using ui::core::SettingsManager;
using ui::core::VEXStatValType;

namespace {

bool getBool(const char* key, bool def, VEXStatValType scope = ui::core::kValue)
{
  return SettingsManager::instance()->getSettingBool(key, def, scope);
}
int getInt(const char* key, int def, VEXStatValType scope = ui::core::kValue)
{
  return SettingsManager::instance()->getSettingInt(key, def, scope);
}
QString getText(const char* key, const QString& def, VEXStatValType scope = ui::core::kValue)
{
  return SettingsManager::instance()->getSettingString(scope, key, def);
}
// Argument order differs from the manager's: the scope comes last here so that it can default to
// kValue.
void set(const char* key, const QVariant& value, VEXStatValType scope = ui::core::kValue)
{
  SettingsManager::instance()->setValue(scope, key, value);
}

// Starts from the application font, so an empty setting follows the font of the running program.
// The stored text is in the form of QFont::toString(), which the font setters write.
QFont font(const char* key)
{
  QFont f = QGuiApplication::font();
  const QString text = getText(key, QString());
  if (!text.isEmpty())
    f.fromString(text);
  return f;
}

} // namespace

int DovSettingsMgr::getConnectionStyle()
{
  // Clamped on reading, so callers can rely on 0 to 2: a stored 7 gives 2 and a stored -4 gives 0.
  return qBound(0, getInt("Object Connection Style", 0, ui::core::kValue), 2);
}
void DovSettingsMgr::setConnectionStyle(int v) { set("Object Connection Style", v, ui::core::kValue); }
// Kept under kUntracked, unlike most settings here; the setter names the same scope.
bool DovSettingsMgr::getHideTour() { return getBool("HideTourExercises", false, ui::core::kUntracked); }
void DovSettingsMgr::setHideTour(bool v) { set("HideTourExercises", v, ui::core::kUntracked); }
bool DovSettingsMgr::getSaveOnRun() { return getBool("Save on run", false); }
void DovSettingsMgr::setSaveOnRun(bool v) { set("Save on run", v); }
// One of the settings kept under kSwitch. Leaving the scope out in either method would make the
// pair use kValue on one side.
bool DovSettingsMgr::getPromptBeforeRun() { return getBool("Prompt on run", false, ui::core::kSwitch); }
void DovSettingsMgr::setPromptBeforeRun(bool v) { set("Prompt on run", v, ui::core::kSwitch); }
bool DovSettingsMgr::getShowUnexpectedInputDlg()
{
  return getBool("Show Unexpected Input Dialog", true, ui::core::kSwitch);
}
void DovSettingsMgr::setShowUnexpectedInputDlg(bool v)
{
  set("Show Unexpected Input Dialog", v, ui::core::kSwitch);
}
bool DovSettingsMgr::getAddBookmarkToGenerate() { return getBool("Add Bookmark On Generate", true); }
void DovSettingsMgr::setAddBookmarkToGenerate(bool v) { set("Add Bookmark On Generate", v); }
bool DovSettingsMgr::getEmbeddedWorkspaceSearch() { return getBool("Embedded Workspace Search", true); }
void DovSettingsMgr::setEmbeddedWorkspaceSearch(bool v) { set("Embedded Workspace Search", v); }
bool DovSettingsMgr::getShowCheckUpdates() { return getBool("Show Check For Updates", false); }
void DovSettingsMgr::setShowCheckUpdates(bool v) { set("Show Check For Updates", v); }
bool DovSettingsMgr::getShowStartPage() { return getBool("Show Start Page", true); }
void DovSettingsMgr::setShowStartPage(bool v) { set("Show Start Page", v); }
bool DovSettingsMgr::getUseClassicCanvasSelection()
{
  return getBool("Use Classic Rubberband Selection", false);
}
void DovSettingsMgr::setUseClassicCanvasSelection(bool v) { set("Use Classic Rubberband Selection", v); }
// The default hands the file to the desktop's own opener instead of naming an editor.
QString DovSettingsMgr::getTextEditor() { return getText("Editor Command", "xdg-open"); }
void DovSettingsMgr::setTextEditor(const QString& v) { set("Editor Command", v); }
Qt::TextElideMode DovSettingsMgr::getTextTruncationMethod()
{
  const int v = getInt("Text Truncation Method", int(Qt::ElideRight));
  // An out-of-range number falls back to ElideRight and is not clamped: 7 gives ElideRight, where
  // clamping would give ElideNone. The check comes before the cast so that no unknown enum value
  // reaches callers.
  return (v >= int(Qt::ElideLeft) && v <= int(Qt::ElideNone)) ? Qt::TextElideMode(v) : Qt::ElideRight;
}
// Stored as the enum's integer, which is what the getter reads back.
void DovSettingsMgr::setTextTruncationMethod(Qt::TextElideMode v) { set("Text Truncation Method", int(v)); }
QFont DovSettingsMgr::workspaceFont() { return font("Workspace Font"); }
// toString() keeps the whole font description, which font() restores with fromString().
void DovSettingsMgr::setWorkspaceFont(const QFont& v) { set("Workspace Font", v.toString()); }
QFont DovSettingsMgr::annotationFont() { return font("Annotation Font"); }
void DovSettingsMgr::setAnnotationFont(const QFont& v) { set("Annotation Font", v.toString()); }
bool DovSettingsMgr::getQuickConnect() { return getBool("Quick Connect", true); }
void DovSettingsMgr::setQuickConnect(bool v) { set("Quick Connect", v); }
bool DovSettingsMgr::getDragAndInsertTransformer()
{
  return getBool("Drag And Insert Transformer", true, ui::core::kSwitch);
}
void DovSettingsMgr::setDragAndInsertTransformer(bool v)
{
  set("Drag And Insert Transformer", v, ui::core::kSwitch);
}
// Stored as a word, not a boolean. Any text other than exactly "Text" reads as false, including
// "text".
bool DovSettingsMgr::defaultNodeSizeToTextSize() { return getText("Default Node Size", "Text") == "Text"; }
void DovSettingsMgr::setDefaultNodeSizeToTextSize(bool v)
{
  set("Default Node Size", v ? QStringLiteral("Text") : QStringLiteral("Fixed"));
}
bool DovSettingsMgr::getConnectAfterQuickAdd() { return getBool("Connect After Quick Add", true); }
void DovSettingsMgr::setConnectAfterQuickAdd(bool v) { set("Connect After Quick Add", v); }
bool DovSettingsMgr::getCreateSummaryAnnotations() { return getBool("Create Summary Annotations", false); }
void DovSettingsMgr::setCreateSummaryAnnotations(bool v) { set("Create Summary Annotations", v); }
// Limited to 0 to 2 with 1 as the default, so a missing setting gives the middle choice.
int DovSettingsMgr::getInputPortSelection() { return qBound(0, getInt("Input Port Selection", 1), 2); }
// The number is stored unchecked; 5 is written as 5 and comes back from the getter as 2.
void DovSettingsMgr::setInputPortSelection(int v) { set("Input Port Selection", v); }
int DovSettingsMgr::getOutputPortSelection() { return qBound(0, getInt("Output Port Selection", 1), 2); }
void DovSettingsMgr::setOutputPortSelection(int v) { set("Output Port Selection", v); }
bool DovSettingsMgr::getTriggerInspectionOnSelection()
{
  // Only the exact word "Selection" turns this on; "Manual" and anything unexpected read as false.
  return getText("Inspection Trigger", "Manual", ui::core::kValue) == "Selection";
}
void DovSettingsMgr::setTriggerInspectionOnSelection(bool v)
{
  set("Inspection Trigger", v ? QStringLiteral("Selection") : QStringLiteral("Manual"), ui::core::kValue);
}
bool DovSettingsMgr::getUseEmbeddedLookrin() { return getBool("Use Embedded Lookrin", true); }
void DovSettingsMgr::setUseEmbeddedLookrin(bool v) { set("Use Embedded Lookrin", v); }
// No limits are applied here, unlike the port selections, so callers get the stored number as it
// is.
int DovSettingsMgr::translationPriority() { return getInt("Translation Priority", 0); }
void DovSettingsMgr::setTranslationPriority(int v) { set("Translation Priority", v); }
bool DovSettingsMgr::getPopupAttrs() { return getBool("Popup Attributes", true); }
void DovSettingsMgr::setPopupAttrs(bool v) { set("Popup Attributes", v); }
// An empty text means that no path has been set.
QString DovSettingsMgr::getSharedResourcesPath() { return getText("Shared Resources Path", QString()); }
void DovSettingsMgr::setSharedResourcesPath(const QString& v) { set("Shared Resources Path", v); }
