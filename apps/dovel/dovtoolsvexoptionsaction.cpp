/*
 * Opens the options dialog and applies changed settings to the open workspace. The work rests on a
 * snapshot: onTriggered fills it before the dialog opens, and onApplySettings compares it with the
 * current settings, updates what differs and fills it again. Changes that reach into documents go
 * through the three static helpers for connection styles, bookmark palette and annotation colours,
 * which walk the documents of the active workspace. Some refreshes have no snapshot value and run
 * at every apply.
 */
#include "dovtoolsvexoptionsaction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovguitheme.h"
#include "dovmainwindow.h"
#include "dovnavigatorview.h"
#include "dovsuperdocview.h"
#include "dovtoolsactionstate.h"
#include "qvextgutilities.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovrecovery.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexrecenttemplatemanager.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexext/showdoveloptions.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "ui/cmd/dispatcher.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/session.h"
#include "vexuicore/settingsmanager.h"

#include <QHash>
#include <QKeySequence>
#include <QSignalBlocker>

namespace {
ui::core::SettingsManager* settings() { return ui::core::SettingsManager::instance(); }
const QString kDarkMode = QStringLiteral("DarkMode");
const QString kStrokeKeyword = QStringLiteral("VEX_STROKE_MAX_DEVIATION");
} // namespace

DovToolsVEXOptionsAction::DovToolsVEXOptionsAction(QObject* parent, int optionsPage)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kSettings, tr("VEX &Options..."),
                                  dovconst::kActToolsVEXOptions, parent),
      m_optionsPage(optionsPage)
{
  setToolTip(tr("VEX Options"));
  setStatusTip(tr("Edit options for VEX applications"));
  setShortcut(QKeySequence(QStringLiteral("Ctrl+,")));
  // Application-wide, so the shortcut also works when another window of the program has the focus.
  setShortcutContext(Qt::ApplicationShortcut);
}

// A setting compared in onApplySettings must be read here in the same way; a field left out here
// would keep its default and look changed.
void DovToolsVEXOptionsAction::takeSettingsSnapshot()
{
  ui::core::SettingsManager* s = settings();
  m_snapshot.showTransformerVersion = s->getShowTransformerVersion();
  m_snapshot.showTransformerFileName = s->getShowTransformerFileName();
  m_snapshot.textTruncation = int(DovSettingsMgr::getTextTruncationMethod());
  m_snapshot.filledBookmarks = s->getFilledBookmarks();
  // The colour belongs to the active theme, so switching to a theme with another default also
  // counts as a change.
  m_snapshot.annotationColour = s->getDefaultAnnotationColor(s->getActiveTheme());
  m_snapshot.workspaceFont = DovSettingsMgr::workspaceFont();
  m_snapshot.annotationFont = DovSettingsMgr::annotationFont();
  m_snapshot.embeddedSearch = DovSettingsMgr::getEmbeddedWorkspaceSearch();
  m_snapshot.sharedResourcesPath = DovSettingsMgr::getSharedResourcesPath();
  m_snapshot.connectionStyle = DovSettingsMgr::getConnectionStyle();
  m_snapshot.bookmarkPalette = s->getBookmarkPaletteName();
  m_snapshot.annotationFollowsBookmark = s->getAnnotationMatchBookmarkColor();
  m_snapshot.annotationFollowsConnection = s->getAnnotationMatchLinkColor();
  m_snapshot.connectionStyles =
      s->getSettingString(ui::core::kUntracked, QStringLiteral("Link Styles"), QString());
  m_snapshot.themeName = QVEXThemeSettings::instance()->themeName();
  m_snapshot.strokingTolerance = s->getStrokingTolerance();
  m_snapshot.partnerCompatibility = s->getOmbrelOmbrelmapCompatibilityAndVersion().first;
}

void DovToolsVEXOptionsAction::onTriggered()
{
  // Must come before the dialog opens, since the dialog may apply new settings through the slot.
  takeSettingsSnapshot();
  showDovelOptions(DovApp::dialogParent(), m_optionsPage, 0, this, SLOT(onApplySettings()));
}

// May run several times while the dialog is open; each run handles only the differences since the
// one before.
void DovToolsVEXOptionsAction::onApplySettings()
{
  ui::core::SettingsManager* s = settings();
  DovMainWindow* window = DovApp::mainWindow();
  if (window && window->logWidget())
    window->logWidget()->updateFont();
  DovSuperDocView* view = dovtoolsstate::viewInUse();
  DovDoc* current = view ? view->currentDocument() : nullptr;
  // Collects requests for a panel refresh, so that the panels are rebuilt at most once, near the
  // end.
  bool refreshPanels = false;

  if (const bool embedded = DovSettingsMgr::getEmbeddedWorkspaceSearch();
      embedded != m_snapshot.embeddedSearch) {
    // Every open navigator shows or hides its search box at once; the
    // search shown in the tree no longer has a box of its own there.
    if (window)
      for (DovNavigatorView* navigator : window->findChildren<DovNavigatorView*>()) {
        // Clearing the text would otherwise emit the box's change signals. The blocker lasts to
        // the end of this loop turn, so it also covers onEmbedSearchChanged.
        const QSignalBlocker blocker(navigator->searchBox());
        navigator->searchBox()->setEditText(QString());
        navigator->onEmbedSearchChanged(embedded);
      }
    if (current)
      current->search(QString());
    refreshPanels = true;
  }

  const QString theme = s->updateActiveTheme();
  // The name is set here only for a change between two themes that are both not dark mode; going
  // into or out of dark mode is left out.
  if (theme != m_snapshot.themeName && theme != kDarkMode && m_snapshot.themeName != kDarkMode)
    QVEXThemeSettings::instance()->setThemeName(theme);

  if (DovSettingsMgr::workspaceFont() != m_snapshot.workspaceFont ||
      DovSettingsMgr::annotationFont() != m_snapshot.annotationFont)
    DovGUITheme::instance()->updateCanvasFont();
  if (int(DovSettingsMgr::getTextTruncationMethod()) != m_snapshot.textTruncation)
    DovGUITheme::instance()->updateElideMode();
  // A new shared resources path can bring other definitions, hence the full reload.
  if (DovSettingsMgr::getSharedResourcesPath() != m_snapshot.sharedResourcesPath)
    QVEXTgUtilities::instance()->reloadTransformers();
  if (DovSettingsMgr::getConnectionStyle() != m_snapshot.connectionStyle)
    DovApp::setConnectionStyle(DovSettingsMgr::getConnectionStyle());
  if (s->getSettingString(ui::core::kUntracked, QStringLiteral("Link Styles"), QString()) !=
      m_snapshot.connectionStyles)
    upgradeConnectionStyles();

  // Both settings change how transformers are shown, so either one leads to the same node update.
  const bool transformerLook = s->getShowTransformerVersion() != m_snapshot.showTransformerVersion ||
                               s->getShowTransformerFileName() != m_snapshot.showTransformerFileName;
  // A bit mask of node kinds for getNodes: filled bookmarks alone give 1, the transformer look
  // alone 64, both together 65. At 0 the walk over the documents is skipped.
  int kinds = 0;
  if (s->getFilledBookmarks() != m_snapshot.filledBookmarks)
    kinds |= 1;
  if (transformerLook)
    kinds |= 64;
  const int modification = transformerLook ? 1 : 8192;

  if (!(s->getDefaultAnnotationColor(s->getActiveTheme()) == m_snapshot.annotationColour) ||
      s->getAnnotationMatchBookmarkColor() != m_snapshot.annotationFollowsBookmark ||
      s->getAnnotationMatchLinkColor() != m_snapshot.annotationFollowsConnection)
    resetAnnotationColours();

  DovSuperDoc* superDoc = DovApp::activeDocument();
  if (kinds != 0 && superDoc)
    for (DovDoc* doc : superDoc->documents())
      for (DovNode* node : doc->getNodes(kinds)) {
        // Transformers are revalidated before the change notice goes out; other nodes get the
        // notice alone.
        if (auto* transformer = dynamic_cast<DovTransformerNode*>(node))
          transformer->revalidate();
        node->notifyOfChange(QFlags<DovObjProps::Modification>::fromInt(modification), false);
      }

  // Only a workspace never saved under a name takes the new tolerance.
  const double tolerance = s->getStrokingTolerance();
  // The current document itself must be the main document; with another document in view the
  // header is left alone.
  if (auto* main = dynamic_cast<DovMainDoc*>(current); main && main->parent() &&
                                                       main->parent()->filePath.isEmpty() &&
                                                       tolerance != m_snapshot.strokingTolerance) {
    QStringList lines = main->headerMgr()->lines(QString());
    bool changed = false;
    // Matches on the text before the first space, so a line that starts with a space is not
    // matched. A header without the keyword stays unchanged, as no line is added.
    for (QString& line : lines)
      if (line.section(QLatin1Char(' '), 0, 0) == kStrokeKeyword) {
        // Replaces the whole line, with the number at six significant digits: a tolerance of
        // 0.12345678 gives "VEX_STROKE_MAX_DEVIATION 0.123457".
        line = kStrokeKeyword + QLatin1Char(' ') + QString::number(tolerance, 'g', 6);
        changed = true;
      }
    // The header is written back only if a line matched.
    if (changed) {
      main->headerMgr()->setLines(QString(), lines);
      refreshPanels = true;
    }
  }

  // From here to the start page, the steps run at every apply without a comparison.
  if (superDoc && superDoc->recoveryManager)
    superDoc->recoveryManager->resetRecoveryTimer();
  if (QVEXRecentTemplateManager* templates = DovApp::recentTemplateManager())
    templates->reload();
  if (view)
    view->reloadStartPage();
  if (s->getBookmarkPaletteName() != m_snapshot.bookmarkPalette && current)
    applyBookmarkPalette();
  // Only the first part of the pair is compared; a change in the second part alone does not lead
  // here.
  if (s->getOmbrelOmbrelmapCompatibilityAndVersion().first != m_snapshot.partnerCompatibility) {
    ui::cmd::Dispatcher::instance()->notifyGlobalStateChanged();
    ui::core::setOmbrelOmbrelmapCompatibilityForVEXSession();
  }
  if (refreshPanels && window)
    window->refreshDocumentPanels();
  // Makes the settings just applied the new baseline. Without it, a second apply would repeat the
  // same updates and questions.
  takeSettingsSnapshot();
}

void DovToolsVEXOptionsAction::upgradeConnectionStyles()
{
  DovSuperDoc* superDoc = DovApp::activeDocument();
  if (!superDoc || superDoc->documents().isEmpty())
    return;
  ui::core::SettingsManager* s = settings();
  const QList<ui::core::LinkStyle> styles = s->getLinkStyles();
  const ui::core::LinkStyle fallback = s->getDefaultLinkStyle();
  // Holds one answer per deleted style name for this call: five connections with the same missing
  // style, in whichever documents, lead to one question.
  QHash<QString, bool> answers;
  for (DovDoc* doc : superDoc->documents())
    for (DovFeatLink* link : doc->featureLinks()) {
      const QString name = link->linkStyleName();
      // A connection without a style name has nothing to look up and keeps its look.
      if (name.isEmpty())
        continue;
      ui::core::LinkStyle style = fallback;
      // On a match, style holds the current definition, which is set again even if only its
      // details were edited.
      if (s->matchingLinkStyle(styles, name, style)) {
        link->setLinkStyle(style);
        continue;
      }
      if (!answers.contains(name))
        answers.insert(
            name, QVEXMessageBox::showQuestion(
                      DovApp::dialogParent(),
                      tr("Connection was found with style '%0' that has been deleted from the connection "
                         "style list.  Do you wish to set ALL connections with this style to the default "
                         "style?")
                          .replace(QStringLiteral("%0"), name),
                      QString(), tr("Connection Style Removed"), QString()));
      // After a "no" the connection keeps the style it has.
      if (answers.value(name))
        link->setLinkStyle(fallback);
    }
}

void DovToolsVEXOptionsAction::applyBookmarkPalette()
{
  DovSuperDoc* superDoc = DovApp::activeDocument();
  if (!superDoc || superDoc->documents().isEmpty())
    return;
  ui::core::SettingsManager* s = settings();
  const QList<ui::core::PaletteColor> palette = s->getDefaultBookmarkPalette();
  // An empty name in the result means no match. A bookmark without a colour name gets that result
  // without a lookup, which is how it counts as custom.
  const auto match = [&](DovBookmarkNode* bookmark) {
    return bookmark->colourName().isEmpty()
               ? ui::core::PaletteColor()
               : s->matchingPaletteColor(palette, bookmark->colourName(), bookmark->colour());
  };
  // One question, asked before any bookmark changes, decides for every
  // bookmark with a custom colour alike, named or not.
  bool customFound = false;
  for (DovDoc* doc : superDoc->documents())
    for (DovBookmarkNode* bookmark : doc->bookmarks())
      customFound = customFound || match(bookmark).name.isEmpty();
  // The && keeps the question from appearing when each bookmark has a palette match; overwrite is
  // then false and is not needed.
  const bool overwrite =
      customFound && QVEXMessageBox::showQuestion(
                         DovApp::dialogParent(),
                         tr("Bookmark with a custom color was found in this workspace.  Do you wish to "
                            "overwrite custom bookmark colors with colors from the new bookmark palette? "),
                         QString(), tr("Apply Bookmark Palette"), QString());
  for (DovDoc* doc : superDoc->documents())
    for (DovBookmarkNode* bookmark : doc->bookmarks()) {
      const ui::core::PaletteColor matched = match(bookmark);
      if (!matched.name.isEmpty()) {
        // Sets the colour even if the name is the same, since the new palette may give that name
        // another shade.
        bookmark->setColour(matched.lightColour, matched.name);
        continue;
      }
      if (!overwrite)
        continue;
      // Asked of the bookmark itself, once for each one overwritten. If the palette has no colour
      // of that name, the loop ends without a change and the bookmark keeps its colour.
      const QString next = bookmark->getNextPaletteColour();
      for (const ui::core::PaletteColor& colour : palette)
        if (colour.name == next) {
          bookmark->setColour(colour.lightColour, colour.name);
          break;
        }
    }
}

void DovToolsVEXOptionsAction::resetAnnotationColours()
{
  DovSuperDoc* superDoc = DovApp::activeDocument();
  if (!superDoc)
    return;
  // The cast drops nodes that are not annotations, and customColour protects a colour the user
  // chose. The default is asked of each annotation, not computed once for all.
  for (DovDoc* doc : superDoc->documents())
    for (DovNode* node : doc->getNodes(8))
      if (auto* annotation = dynamic_cast<DovAnnotationNode*>(node);
          annotation && !annotation->customColour())
        annotation->setColour(annotation->defaultColor(), false);
}
