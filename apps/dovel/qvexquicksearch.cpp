/*
 * Builds a popup that finds transformers and formats as the user types, describes the current one
 * and adds the chosen one to the canvas. Typed text, chips and menu choices go to the results view
 * and its proxy model; the proxy's filterCompleted signal brings counts back to the chips, and a
 * new current item redraws the description pane. A change of the catalogue sets a flag, and the
 * next show event rebuilds before it applies any filter. Accepting hides the popup and inserts
 * from a zero-interval timer. Modes, splitter sizes and usage counts are kept in the settings.
 */
#include "qvexquicksearch.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovdescriptionlink.h"
#include "dovmainwindow.h"
#include "dovquickaddresultsview.h"
#include "dovtranslationcomponentformatitem.h"
#include "dovtranslationcomponentmodel.h"
#include "dovtranslationcomponentproxymodel.h"
#include "dovtranslationcomponenttransformeritem.h"
#include "qvextgnotifier.h"
#include "qvextgutilities.h"
#include "upgradepackageaction.h"

#include "dovmaindoc.h"
#include "dovsuperdoc.h"
#include "qvexext/filterchipbutton.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexhelpengine.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexext/searchbar.h"
#include "qvexres/qvexresourcemanager.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/param/model/formatutil.h"
#include "vex/brelk_rest_api/cache.h"
#include "vex/brelk_rest_api/documentmanager.h"
#include "vex/brelk_rest_api/remotetransformermanager.h"
#include "vexpackage/qvexpackagemanager.h"
#include "vexuicore/safetextdocument.h"
#include "vexuicore/services.h"
#include "vexuicore/settingsmanager.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
// Resolves to "Window States/Quick Add/SplitterSizes": the inner template joins the first two
// parts and the outer one appends the last.
const QString kSplitterKey = QStringLiteral("%0/%1").arg(
    QStringLiteral("%0/%1").arg(QStringLiteral("Window States"), QStringLiteral("Quick Add")),
    QStringLiteral("SplitterSizes"));
const QString kSortModeKey = QStringLiteral("Quick Add Sort Mode");
const QString kSearchModeKey = QStringLiteral("Quick Add Search Mode");
// These four texts are written to the settings and compared at the next start. If one is renamed,
// a choice saved earlier matches neither branch in createMenuButton.
const QString kByName = QStringLiteral("VEX_SEARCH_BY_NAME");
const QString kDescriptions = QStringLiteral("VEX_SEARCH_DESCRIPTIONS");
const QString kAlphabetical = QStringLiteral("VEX_ALPHABETICAL_SORT");
const QString kPopularity = QStringLiteral("VEX_POPULARITY_SORT");
// Used as the href of the link on the no-results page and compared with the whole URL in
// linkClicked. It has no scheme, so it must be tested there before the scheme is looked at.
const QString kClearFilters = QStringLiteral("VEX_CLEAR_FILTERS");
// The summary sits near the top of a help page: it is read in pieces of
// this size and the download stops once it is found.
constexpr qint64 kHelpSummaryChunk = 8300;

ui::core::SettingsManager* settings() { return ui::core::SettingsManager::instance(); }

QString settingText(const QString& key, const QString& fallback)
{
  return settings()->value(ui::core::kValue, key, fallback).toString();
}

struct ThemeColours
{
  QColor border, theme, background, handle;
};

// Read from the theme at the first call and then kept for the life of the process; a theme changed
// later does not reach these colours or the style sheets built from them.
const ThemeColours& colours()
{
  static const ThemeColours kept = [] {
    QVEXThemeSettings* theme = QVEXThemeSettings::instance();
    return ThemeColours{theme->quickAddBorderColor().toQColor(), theme->quickAddThemeColor().toQColor(),
                        theme->quickAddBackgroundColor().toQColor(), theme->quickAddHandleColor().toQColor()};
  }();
  return kept;
}

QString scrollBarStyle()
{
  static const QString style = [] {
    // value(0) gives an empty entry when an icon has no resource, where indexing an empty list
    // would be an error.
    auto resource = [](qvexres::Icon key) { return QVEXResourceManager::getResources(key).value(0); };
    // The markers are filled in ascending order: %0 background, %1 handle, %2 to %4 the up arrow
    // at rest, pressed and hovered, %5 to %7 the same for the down arrow. The single arg() call
    // replaces them in one pass, so a percent sign inside a path is not taken for a marker.
    return QStringLiteral(
               "QScrollBar:vertical { border: 0px solid %0; background: %0; width: 12px; margin: 16px 4px "
               "16px 4px }"
               " QScrollBar::handle:vertical { background: %1; min-height: 10px; border-radius: 2px }"
               " QScrollBar::add-line:vertical { border: 2px solid %0; background: %0; height: 10px;"
               " subcontrol-position: bottom; subcontrol-origin: margin }"
               " QScrollBar::sub-line:vertical { border: 2px solid %0; background: %0; height: 10px;"
               " subcontrol-position: top; subcontrol-origin: margin }"
               " QScrollBar::up-arrow:vertical { image: url(%2) }"
               " QScrollBar::up-arrow:vertical:pressed { image: url(%3) }"
               " QScrollBar::up-arrow:vertical:hover { image: url(%4) }"
               " QScrollBar::down-arrow:vertical { image: url(%5) }"
               " QScrollBar::down-arrow:vertical:pressed { image: url(%6) }"
               " QScrollBar::down-arrow:vertical:hover { image: url(%7) }"
               " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none }")
        .arg(colours().background.name(), colours().handle.name(), resource(qvexres::Icon::kUpCaretRest),
             resource(qvexres::Icon::kUpCaretPressed), resource(qvexres::Icon::kUpCaretHover),
             resource(qvexres::Icon::kDownCaretRest), resource(qvexres::Icon::kDownCaretPressed),
             resource(qvexres::Icon::kDownCaretHover));
  }();
  return style;
}

QFrame* separatorLine(QFrame::Shape shape, QWidget* parent)
{
  auto* line = new QFrame(parent);
  line->setFrameShape(shape);
  line->setFrameShadow(QFrame::Plain);
  line->setLineWidth(1);
  // A Plain frame is drawn in the widget's foreground colour, which is why the border colour is
  // given as "color" and not as a border rule.
  line->setStyleSheet(QStringLiteral("color: %0").arg(colours().border.name()));
  return line;
}

bool mainDocumentCurrent()
{
  DovSuperDoc* workspace = DovApp::instance() ? DovApp::activeDocument() : nullptr;
  DovDoc* current = QVEXTgUtilities::instance()->currentDocument();
  // Testing current for null keeps two null pointers from passing as equal when the workspace has
  // no main document either. Without an application, a workspace or a current document the answer
  // is false.
  return workspace && current && current == static_cast<DovDoc*>(workspace->mainDocument());
}
} // namespace

AutoFocusTextBrowser::AutoFocusTextBrowser(QWidget* parent) : QTextBrowser(parent)
{
  setObjectName(QStringLiteral("QuickAddDescription"));
  // Descriptions come from definition files and the exchange: nothing they
  // name is read.
  setDocument(new ui::core::SafeTextDocument(this));
  // With link opening off the browser does not navigate by itself but still emits anchorClicked,
  // so QVEXQuickSearch::linkClicked decides what each link does.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setReadOnly(true);
  setFocusPolicy(Qt::ClickFocus);
  setFrameShape(QFrame::NoFrame);
}

QVEXQuickSearch::QVEXQuickSearch(QWidget* parent) : QFrame(parent)
{
  setObjectName(QStringLiteral("QuickSearch"));
  // Single shot with interval 0: it fires once, when control is back in the event loop. A second
  // accept() before that restarts it, so one insertion follows and not two.
  m_acceptTimer.setSingleShot(true);
  m_acceptTimer.setInterval(0);

  QFont popupFont = font();
  popupFont.setPointSize(popupFont.pointSize() + 3);
  setFont(popupFont);
  QPalette popupPalette = palette();
  popupPalette.setBrush(QPalette::All, QPalette::Window, colours().background);
  setPalette(popupPalette);
  setAutoFillBackground(true);

  m_searchBar = new ui::ext::SearchBar(QStringLiteral("QuickSearch"), QString(), this);
  m_searchLine = m_searchBar->lineEdit();
  m_searchLine->setObjectName(QStringLiteral("QuickSearchLine"));
  m_searchLine->setStyleSheet(
      QStringLiteral("QLineEdit {  border: 1px solid %0; border-radius: 5px; }          "
                     "QLineEdit:focus {  border: 1px solid %1; border-radius: 5px; }")
          .arg(colours().border.name(), colours().theme.name()));
  // The sizes build on each other: a 9 point base font gives 12 for the popup and its results and
  // 14 for the search line.
  QFont lineFont = popupFont;
  lineFont.setPointSize(popupFont.pointSize() + 2);
  m_searchLine->setFont(lineFont);
  m_searchLine->addAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericSearch),
                          QLineEdit::LeadingPosition);

  m_resultsView = new DovQuickAddResultsView(this);
  m_resultsView->setFont(popupFont);
  m_resultsView->verticalScrollBar()->setStyleSheet(scrollBarStyle());
  // While the user types, the focus is in the search line, and a view without focus may paint its
  // selection in the inactive colours. Copying the active colours over them keeps the current
  // result clearly marked.
  QPalette resultsPalette = m_resultsView->palette();
  resultsPalette.setBrush(QPalette::Inactive, QPalette::Highlight,
                          resultsPalette.color(QPalette::Active, QPalette::Highlight));
  resultsPalette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                          resultsPalette.color(QPalette::Active, QPalette::HighlightedText));
  m_resultsView->setPalette(resultsPalette);
  DovTranslationComponentProxyModel* proxy = m_resultsView->proxyModel();
  connect(proxy, &DovTranslationComponentProxyModel::filterCompleted, this,
          &QVEXQuickSearch::onFilterChanged);
  connect(m_resultsView, &QAbstractItemView::doubleClicked, this, &QVEXQuickSearch::accept);
  // The typed text reaches the filter; the first result becomes current.
  connect(m_searchLine, &QLineEdit::textChanged, this, &QVEXQuickSearch::onSearchTextEdited);

  auto* topRow = new QHBoxLayout();
  topRow->addWidget(m_searchBar, 1);
  // Needs the search line and the results view to exist already, because it applies the stored
  // search and sort modes to them at once.
  createMenuButton();
  topRow->addWidget(m_menuButton);

  m_typeTrustChips = new ui::ext::FilterChipButtonGroup(this);
  m_typeTrustChips->setObjectName(QStringLiteral("QuickAddTypeTrustChips"));
  m_typeTrustChips->addWidget(createFilterChip(QStringLiteral("FilterTransformers"), tr("Transformer"),
                                               DovQuickAddFilters::Transformer));
  m_typeTrustChips->addWidget(
      createFilterChip(QStringLiteral("FilterReaders"), tr("Reader"), DovQuickAddFilters::Reader));
  m_typeTrustChips->addWidget(
      createFilterChip(QStringLiteral("FilterWriters"), tr("Writer"), DovQuickAddFilters::Writer));
  // Kept as a member because setFilterVisibility hides it whenever one of the two groups it
  // divides is not offered.
  m_typeTrustSeparator = separatorLine(QFrame::VLine, this);
  m_typeTrustChips->addWidget(m_typeTrustSeparator);
  m_typeTrustChips->addWidget(
      createFilterChip(QStringLiteral("FilterOfficial"), tr("Official"), DovQuickAddFilters::Official));
  m_typeTrustChips->addWidget(
      createFilterChip(QStringLiteral("FilterVerified"), tr("Verified"), DovQuickAddFilters::Verified));
  m_typeTrustChips->addWidget(
      createFilterChip(QStringLiteral("FilterCommunity"), tr("Community"), DovQuickAddFilters::Community));
  m_categoryChips = new ui::ext::FilterChipButtonGroup(this);
  m_categoryChips->setObjectName(QStringLiteral("QuickAddCategoryChips"));
  m_categorySeparator = separatorLine(QFrame::HLine, this);

  m_descriptionPane = new AutoFocusTextBrowser(this);
  // A document's default style sheet affects only HTML set afterwards, so it is given before the
  // first description. It belongs to the document installed by AutoFocusTextBrowser and would be
  // lost if that were replaced.
  m_descriptionPane->document()->setDefaultStyleSheet(
      QStringLiteral("a { text-decoration: none; } h1, h2, h3, h4, h5, h6 { font-weight: 600; }"));
  m_descriptionPane->verticalScrollBar()->setStyleSheet(scrollBarStyle());
  m_networkManager = new QNetworkAccessManager(this);

  m_splitter = new ui::ext::KeyboardInteractibleSplitter(Qt::Horizontal, this);
  m_splitter->setStyleSheet(
      QStringLiteral(
          "QSplitter::handle { border: 1px solid %0; } QSplitter::handle:pressed { border: 1px solid %1; }")
          .arg(colours().border.name(), colours().theme.name()));
  m_splitter->addWidget(m_resultsView);
  m_splitter->addWidget(m_descriptionPane);
  // Neither pane can be dragged shut, so a stored size cannot leave the results or the description
  // out of reach. The stretch of 1 to 2 follows the same proportion as the default sizes
  // "100,200".
  m_splitter->setCollapsible(0, false);
  m_splitter->setCollapsible(1, false);
  m_splitter->setStretchFactor(0, 1);
  m_splitter->setStretchFactor(1, 2);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 8, 8, 0);
  outer->setSpacing(8);
  outer->addLayout(topRow);
  outer->addWidget(m_typeTrustChips);
  outer->addWidget(m_categorySeparator);
  outer->addWidget(m_categoryChips);
  auto* inner = new QVBoxLayout();
  inner->setSpacing(0);
  inner->addWidget(separatorLine(QFrame::HLine, this));
  inner->addWidget(m_splitter);
  outer->addLayout(inner, 1);

  setFocusProxy(m_searchLine);
  // One filter serves the popup, the results and the search line, so the same keys work wherever
  // the focus is. Watching the popup itself also catches keys that a child ignored and Qt passed
  // up to its parent.
  installEventFilter(this);
  m_resultsView->installEventFilter(this);
  m_searchLine->installEventFilter(this);

  connect(m_resultsView, &DovQuickAddResultsView::currentItemChanged, this,
          &QVEXQuickSearch::updateDescription);
  connect(m_descriptionPane, &QTextBrowser::anchorClicked, this, &QVEXQuickSearch::linkClicked);
  connect(&m_acceptTimer, &QTimer::timeout, this, &QVEXQuickSearch::addSelectedItemToCanvas);

  // Category filter from the settings, written back whatever the action did.
  const bool showCategories = settings()->showQuickAddCategoryFilter();
  // The action starts unchecked and toggled is emitted only on a change, so setShowCategoryFilters
  // runs here when the stored value is true and not when it is false. The calls below bring the
  // setting and the widgets into line in both cases. The category chip group must exist by now,
  // since the slot fills it.
  m_categoryFilterAction->setChecked(showCategories);
  settings()->setShowQuickAddCategoryFilter(showCategories);
  m_categoryChips->setVisible(showCategories);
  m_categorySeparator->setVisible(showCategories);

  // A Qt::Popup window closes at a click outside it. When the setting holds the text "true" a
  // dialog window is used, which stays open until hide() is called.
  Qt::WindowFlags windowFlags = Qt::Popup | Qt::CustomizeWindowHint;
  if (settings()
          ->value(ui::core::kValue, QStringLiteral("ExplicitWindowClose"), QStringLiteral("false"))
          .toString() == QLatin1String("true"))
    windowFlags = Qt::Dialog | Qt::CustomizeWindowHint;
  // Turns the frame into a window of its own but leaves its parent in place; hideEvent needs that
  // parent to find the window to activate.
  setWindowFlags(windowFlags);
  setFocusPolicy(Qt::StrongFocus);
  // The id selector matches the object name given at the top of the constructor. An unqualified
  // border rule would spread to the child widgets.
  setStyleSheet(QStringLiteral("#QuickSearch { border:2px solid %0 }").arg(colours().border.name()));

  QVEXTgNotifier* notifier = QVEXTgNotifier::instance();
  // Each kind of catalogue change ends in the same slot, which does little work, so a burst of
  // notifications costs one rebuild at the next show.
  connect(notifier, &QVEXTgNotifier::transformersReloaded, this, &QVEXQuickSearch::invalidateCatalogue);
  connect(notifier, &QVEXTgNotifier::rebuildEmbeddedFolder, this, &QVEXQuickSearch::invalidateCatalogue);
  connect(notifier, &QVEXTgNotifier::brelkTransformerDownloaded, this, &QVEXQuickSearch::invalidateCatalogue);
  connect(notifier, &QVEXTgNotifier::transformerDefinitionDeleted, this,
          &QVEXQuickSearch::invalidateCatalogue);
  // The cache is optional, hence the test. The queued connection runs the slot later from the
  // popup's own event loop, even if the signal is emitted in another thread, so the pending reply
  // and the stale flag are not touched from there.
  if (vex::brelk_rest_api::Cache* cache = vex::brelk_rest_api::Cache::instance_)
    connect(cache, &vex::brelk_rest_api::Cache::documentsChanged, this, &QVEXQuickSearch::invalidateCatalogue,
            Qt::QueuedConnection);

  // Reads the "first,second" form that hideEvent writes. A part that is not a number counts as 0:
  // "250,x" gives 250 and 0.
  QList<int> sizes;
  for (const QString& part : settingText(kSplitterKey, QStringLiteral("100,200")).split(QLatin1Char(','))) {
    bool ok = false;
    const int size = part.toInt(&ok);
    sizes << (ok ? size : 0);
  }
  m_splitter->setSizes(sizes);
  // Has to follow the creation of the chips and the view, since it sets both. hideEvent stores
  // trust bits only, so the three type chips start unchecked.
  applyFilter(settings()->quickAddTrustFilter());
  hide();
}

QVEXQuickSearch::~QVEXQuickSearch() = default;

void QVEXQuickSearch::invalidateCatalogue()
{
  // The pending summary's item goes with the old catalogue.
  stopPendingReply();
  // showEvent clears this after its rebuild. Until then updateDescription refuses to draw, because
  // the items it is handed belong to the old catalogue.
  m_catalogueStale = true;
}

void QVEXQuickSearch::incrementUsageCount(const QString& key)
{
  // A counter that was never stored reads as 0, so the first call writes 1.
  const int count = settings()->value(ui::core::kValue, key, 0).toInt();
  settings()->setValue(ui::core::kValue, key, count + 1);
}

void QVEXQuickSearch::accept()
{
  // Started before hide() but unable to fire until the event loop runs again. By then hideEvent
  // has saved its state and asked for the owner window to be activated, so the insertion does not
  // happen under an open popup.
  m_acceptTimer.start();
  incrementUsageCount(QStringLiteral("QuickAddFoundItemCount"));
  hide();
}

void QVEXQuickSearch::onSearchTextEdited(const QString& text)
{
  m_resultsView->proxyModel()->setSearchText(text);
  m_resultsView->selectFirstItem();
}

// ---- Menu, chips and filters ----------------------------------------------

void QVEXQuickSearch::createMenuButton()
{
  m_menuButton = new QPushButton(this);
  m_menuButton->setFlat(true);
  m_menuButton->setIcon(QIcon(QVEXResourceManager::getResource(qvexres::Icon::kSettings)));
  m_menuButton->setObjectName(QStringLiteral("QuickAddMenuButton"));
  m_menuButton->setDefault(true);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("QuickAddMenu"));
  m_menuButton->setMenu(menu);

  // Action groups are exclusive by default, so checking one action unchecks its partner. The
  // handlers are connected to triggered, which setChecked() does not emit: code that checks an
  // action must also apply the mode itself, as the end of this method and resetToDefaults do.
  auto* searchGroup = new QActionGroup(menu);
  m_searchByNameAction = menu->addAction(tr("Search By Name"));
  m_searchByNameAction->setCheckable(true);
  m_searchByNameAction->setChecked(true);
  searchGroup->addAction(m_searchByNameAction);
  connect(m_searchByNameAction, &QAction::triggered, this, &QVEXQuickSearch::searchNames);
  m_searchDescriptionsAction = menu->addAction(tr("Search Descriptions"));
  m_searchDescriptionsAction->setCheckable(true);
  searchGroup->addAction(m_searchDescriptionsAction);
  connect(m_searchDescriptionsAction, &QAction::triggered, this, &QVEXQuickSearch::searchAll);
  menu->addSeparator();
  m_categoryFilterAction = menu->addAction(tr("Apply Category Filter"));
  m_categoryFilterAction->setCheckable(true);
  // Connected to toggled, unlike its neighbours, so that setChecked() from the constructor and
  // from resetToDefaults shows or hides the chips as a click does.
  connect(m_categoryFilterAction, &QAction::toggled, this, &QVEXQuickSearch::setShowCategoryFilters);
  menu->addSeparator();
  auto* sortGroup = new QActionGroup(menu);
  m_alphabeticalSortAction = menu->addAction(tr("Sort by Alphabetical A-Z"));
  m_alphabeticalSortAction->setCheckable(true);
  sortGroup->addAction(m_alphabeticalSortAction);
  connect(m_alphabeticalSortAction, &QAction::triggered, this, &QVEXQuickSearch::sortByName);
  m_popularitySortAction = menu->addAction(tr("Sort by Popularity"));
  m_popularitySortAction->setCheckable(true);
  sortGroup->addAction(m_popularitySortAction);
  connect(m_popularitySortAction, &QAction::triggered, this, &QVEXQuickSearch::sortPopularity);

  // The view is sorted directly here, since sortByName and sortPopularity would only write back
  // the value just read. A stored text that is neither mode leaves both actions unchecked and the
  // view's order as it was.
  const QString sortMode = settingText(kSortModeKey, kAlphabetical);
  if (sortMode == kAlphabetical) {
    m_alphabeticalSortAction->setChecked(true);
    m_resultsView->sortAlphabetical();
  } else if (sortMode == kPopularity) {
    m_popularitySortAction->setChecked(true);
    m_resultsView->sortPopularity();
  }
  // searchNames and searchAll are called for the whole mode: they set the proxy, the placeholder
  // and the tool tip, and also store the value again.
  const QString searchMode = settingText(kSearchModeKey, kByName);
  if (searchMode == kByName) {
    m_searchByNameAction->setChecked(true);
    searchNames();
  } else if (searchMode == kDescriptions) {
    m_searchDescriptionsAction->setChecked(true);
    searchAll();
  }
}

void QVEXQuickSearch::searchNames()
{
  settings()->setValue(ui::core::kValue, kSearchModeKey, kByName);
  // The proxy takes the mode as a number: 0 for names here, 1 for descriptions in searchAll.
  m_resultsView->proxyModel()->setSearchMode(0);
  m_searchLine->setPlaceholderText(tr("Search for a transformer or format by name"));
  m_searchLine->setToolTip(tr("Search transformer or format names"));
}

void QVEXQuickSearch::searchAll()
{
  settings()->setValue(ui::core::kValue, kSearchModeKey, kDescriptions);
  m_resultsView->proxyModel()->setSearchMode(1);
  m_searchLine->setPlaceholderText(tr("Search for a transformer or format by description"));
  m_searchLine->setToolTip(tr("Search transformer or format descriptions"));
}

void QVEXQuickSearch::sortByName()
{
  settings()->setValue(ui::core::kValue, kSortModeKey, kAlphabetical);
  m_resultsView->sortAlphabetical();
}

void QVEXQuickSearch::sortPopularity()
{
  settings()->setValue(ui::core::kValue, kSortModeKey, kPopularity);
  m_resultsView->sortPopularity();
}

void QVEXQuickSearch::setShowCategoryFilters(bool on)
{
  settings()->setShowQuickAddCategoryFilter(on);
  m_categoryChips->setVisible(on);
  m_categorySeparator->setVisible(on);
  // The chips are built the first time they are wanted. Switching off unchecks them as well as
  // hiding them, and the toggled signal of each one that was on removes its category from the
  // view, so no hidden chip goes on filtering.
  if (on) {
    if (m_categoryChipList.isEmpty())
      rebuildCategoryChips();
    // Drops the layout's cached sizes, so that the sizeHint used below is measured with the chips
    // as they now are.
    if (m_categoryChips->layout())
      m_categoryChips->layout()->invalidate();
  } else {
    for (ui::ext::FilterChipButton* chip : std::as_const(m_categoryChipList))
      chip->setChecked(false);
  }
  // sizeHint depends on the checked state of the category action, which has already changed when
  // toggled arrives. The top left corner stays where it is and the popup grows or shrinks from
  // there.
  if (isVisible())
    setGeometry(QRect(geometry().topLeft(), sizeHint()));
}

ui::ext::FilterChipButton* QVEXQuickSearch::createFilterChip(const QString& key, const QString& label,
                                                             int bit)
{
  auto* chip = new ui::ext::FilterChipButton(2, this);
  chip->setFont(font());
  chip->setLabel(label);
  DovTranslationComponentProxyModel* proxy = m_resultsView->proxyModel();
  // One function makes both kinds of chip. The Category value marks a chip identified by its
  // category name; any other value is the bit of a type or trust chip.
  if (bit == DovQuickAddFilters::Category) {
    chip->setfilterCount(proxy->categoryCount(key));
    // onFilterChanged gets the category back by cutting these three letters off with mid(3):
    // "CatVector" gives "Vector". A prefix of another length must be changed in both places.
    chip->setObjectName(QStringLiteral("Cat") + key);
    connect(chip, &QPushButton::toggled, this,
            [this, key](bool on) { m_resultsView->updateCategoryFilter(key, on); });
  } else {
    chip->setfilterCount(proxy->filterCount(bit));
    chip->setObjectName(key);
    // Set before the connection is made, so a new chip takes over the view's present filter
    // without triggering a refilter.
    chip->setChecked(m_resultsView->typeTrustFilter() & bit);
    connect(chip, &QPushButton::toggled, this, [this, bit](bool on) {
      const int filter = m_resultsView->typeTrustFilter();
      // Only this chip's bit changes. As plain arithmetic, a filter of 5 with bit 4 switched off
      // becomes 5 & ~4 = 1, and with bit 2 switched on becomes 5 | 2 = 7.
      m_resultsView->updateTypeTrustFilter(on ? (filter | bit) : (filter & ~bit));
      m_resultsView->ensureItemSelected();
    });
    // The map holds type and trust chips alone; category chips are kept in m_categoryChipList.
    // Loops over one collection therefore do not reach the other kind.
    m_filterChipByBit.insert(bit, chip);
  }
  return chip;
}

void QVEXQuickSearch::rebuildCategoryChips()
{
  const QStringList list = QVEXTgUtilities::instance()->transformerCategories();
  // An unchanged list keeps the existing chips together with their checked state. It also ends the
  // call when there are no categories and none were known before, so callers must be ready for a
  // chip list that is still empty.
  if (list == m_categoryNames)
    return;
  m_categoryNames = list;
  // The pointer list is emptied along with the group, so later loops see only the chips built
  // below.
  m_categoryChipList.clear();
  m_categoryChips->clear();
  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  for (const QString& localized : list) {
    // The chip shows the localized name but filters by the catalogue's own one. Without a
    // catalogue the localized name serves as both. The test for "All" uses the translated-back
    // name, so it does not depend on the language of the interface.
    const QString name =
        catalogue ? catalogue->getCategoryNameFromLocalizedCategoryName(localized) : localized;
    if (name == QLatin1String("All"))
      continue;
    ui::ext::FilterChipButton* chip = createFilterChip(name, localized, DovQuickAddFilters::Category);
    m_categoryChipList << chip;
    m_categoryChips->addWidget(chip);
  }
}

void QVEXQuickSearch::applyFilter(int flags)
{
  // The Category bit is an instruction to this method: when present, the category chips stay as
  // they are; when absent, they are unchecked. Their signals are left on because each toggled
  // signal is what takes its category out of the view's filter.
  if (!(flags & DovQuickAddFilters::Category))
    for (ui::ext::FilterChipButton* chip : std::as_const(m_categoryChipList))
      chip->setChecked(false);
  for (auto it = m_filterChipByBit.begin(); it != m_filterChipByBit.end(); ++it) {
    // With signals on, every changed chip would run its handler and alter the view's filter one
    // bit at a time. Blocked, the chips are only brought into line, and the view receives the
    // complete value once, below.
    const QSignalBlocker blocker(it.value());
    it.value()->setChecked(flags & it.key());
  }
  m_resultsView->updateTypeTrustFilter(flags & ~DovQuickAddFilters::Category);
}

void QVEXQuickSearch::setFilterVisibility(bool readersWritersOffered, bool trustFiltersOffered)
{
  // All six type and trust chips are made in the constructor, so the lookups here find one for
  // each bit. Signals are not blocked: unchecking a chip runs its handler and removes its bit from
  // the view, so a chip that disappears stops filtering.
  for (int bit : {DovQuickAddFilters::Reader, DovQuickAddFilters::Writer}) {
    ui::ext::FilterChipButton* chip = m_filterChipByBit.value(bit);
    chip->setVisible(readersWritersOffered);
    if (!readersWritersOffered)
      chip->setChecked(false);
  }
  // Goes out of sight with its two neighbours but is switched on instead of off, which narrows the
  // results to transformers where readers and writers are not offered.
  ui::ext::FilterChipButton* transformers = m_filterChipByBit.value(DovQuickAddFilters::Transformer);
  transformers->setVisible(readersWritersOffered);
  if (!readersWritersOffered)
    transformers->setChecked(true);
  for (int bit :
       {DovQuickAddFilters::Official, DovQuickAddFilters::Verified, DovQuickAddFilters::Community}) {
    ui::ext::FilterChipButton* chip = m_filterChipByBit.value(bit);
    chip->setVisible(trustFiltersOffered);
    if (!trustFiltersOffered)
      chip->setChecked(false);
  }
  // The vertical line needs a group on both sides of it. The horizontal one needs the category row
  // below and at least one group above, and the whole row of chips goes when neither group is
  // offered.
  m_typeTrustSeparator->setVisible(readersWritersOffered && trustFiltersOffered);
  m_categorySeparator->setVisible(m_categoryFilterAction->isChecked() &&
                                  (readersWritersOffered || trustFiltersOffered));
  m_typeTrustChips->setVisible(readersWritersOffered || trustFiltersOffered);
}

void QVEXQuickSearch::onFilterChanged()
{
  if (!m_descriptionPane)
    return; // still under construction
  DovTranslationComponentProxyModel* proxy = m_resultsView->proxyModel();
  for (auto it = m_filterChipByBit.begin(); it != m_filterChipByBit.end(); ++it) {
    it.value()->setfilterCount(proxy->filterCount(it.key()));
    it.value()->updateGeometry();
    it.value()->update();
  }
  for (ui::ext::FilterChipButton* chip : std::as_const(m_categoryChipList)) {
    chip->setfilterCount(proxy->categoryCount(chip->objectName().mid(3)));
    chip->updateGeometry();
    chip->update();
  }
  // With at least one row the pane is left to updateDescription, which follows the current item.
  // With none there is no item to describe, so the pane explains the empty result.
  if (proxy->rowCount() == 0)
    updateDescriptionNoResults();
}

void QVEXQuickSearch::clearFilters()
{
  // Category chips are cleared through their signals, one category at a time, while the type and
  // trust chips below are cleared silently and the view is told once with 0.
  for (ui::ext::FilterChipButton* chip : std::as_const(m_categoryChipList))
    chip->setChecked(false);
  for (ui::ext::FilterChipButton* chip : std::as_const(m_filterChipByBit)) {
    const QSignalBlocker blocker(chip);
    chip->setChecked(false);
  }
  m_resultsView->updateTypeTrustFilter(0);
  // More rows may pass now, and the click came from the page shown when there were none; a result
  // has to be current again for the pane and the Enter key.
  m_resultsView->ensureItemSelected();
}

void QVEXQuickSearch::resetToDefaults()
{
  // Every choice is touched only if it differs from its default, which avoids needless sorting and
  // writes to the settings. Unchecking this action hides and clears the category chips through
  // setShowCategoryFilters.
  if (m_categoryFilterAction->isChecked())
    m_categoryFilterAction->setChecked(false);
  if (!m_searchByNameAction->isChecked()) {
    m_searchByNameAction->setChecked(true);
    searchNames();
  }
  if (!m_alphabeticalSortAction->isChecked()) {
    // setChecked() does not emit triggered, so the setting and the order are changed explicitly,
    // the same two steps as in sortByName.
    m_alphabeticalSortAction->setChecked(true);
    settings()->setValue(ui::core::kValue, kSortModeKey, kAlphabetical);
    m_resultsView->sortAlphabetical();
  }
  for (ui::ext::FilterChipButton* chip : std::as_const(m_categoryChipList))
    chip->setChecked(false);
  for (ui::ext::FilterChipButton* chip : std::as_const(m_filterChipByBit)) {
    const QSignalBlocker blocker(chip);
    chip->setChecked(false);
  }
  m_resultsView->updateTypeTrustFilter(0);
}

void QVEXQuickSearch::countFilterUsage()
{
  // Runs once per closing, from hideEvent, and so counts the filters in force at that moment and
  // not the clicks. Checked categories count once together: three categories plus Reader add 1 to
  // the category counter and 1 to the reader counter.
  for (ui::ext::FilterChipButton* chip : std::as_const(m_categoryChipList))
    if (chip->isChecked()) {
      incrementUsageCount(QStringLiteral("QuickAddCategoryFilterUsageCount"));
      break;
    }
  const std::pair<int, const char*> chips[] = {
      {DovQuickAddFilters::Transformer, "QuickAddTransformerFilterUsageCount"},
      {DovQuickAddFilters::Reader, "QuickAddReaderFilterUsageCount"},
      {DovQuickAddFilters::Writer, "QuickAddWriterFilterUsageCount"},
      {DovQuickAddFilters::Official, "QuickAddOfficialFilterUsageCount"},
      {DovQuickAddFilters::Verified, "QuickAddVerifiedFilterUsageCount"},
      {DovQuickAddFilters::Community, "QuickAddCommunityFilterUsageCount"}};
  for (const auto& [bit, key] : chips)
    if (m_filterChipByBit.value(bit)->isChecked())
      incrementUsageCount(QLatin1String(key));
  // Taken from the settings with the same fallbacks as in createMenuButton, so a user who never
  // chose a mode is counted under alphabetical sorting and search by name.
  const QString sortMode = settingText(kSortModeKey, kAlphabetical);
  if (sortMode == kAlphabetical)
    incrementUsageCount(QStringLiteral("QuickAddAlphabeticalSortUsageCount"));
  else if (sortMode == kPopularity)
    incrementUsageCount(QStringLiteral("QuickAddPopularitySortUsageCount"));
  const QString searchMode = settingText(kSearchModeKey, kByName);
  if (searchMode == kByName)
    incrementUsageCount(QStringLiteral("QuickAddSearchByNameUsageCount"));
  else if (searchMode == kDescriptions)
    incrementUsageCount(QStringLiteral("QuickAddSearchDescriptionsUsageCount"));
}

// ---- Showing, hiding, keys, size and painting ------------------------------

void QVEXQuickSearch::showEvent(QShowEvent* event)
{
  DovTranslationComponentProxyModel* proxy = m_resultsView->proxyModel();
  // The rebuild, the filters and the search reset all lie between the begin and end calls.
  // selectFirstItem comes after the end, so that it picks from the final rows.
  proxy->beginFilterBatch();
  if (m_catalogueStale) {
    m_resultsView->rebuildCatalogue();
    const bool mainCurrent = mainDocumentCurrent();
    auto* cache = vex::brelk_rest_api::Cache::instance_;
    // Readers and writers are offered only while the main document is current, trust chips only
    // while the exchange cache exists and is available. The proxy gets the matching sub-document
    // mode on the next line.
    setFilterVisibility(mainCurrent, cache && cache->available);
    m_resultsView->proxyModel()->setSubDocumentMode(!mainCurrent);
    rebuildCategoryChips();
    // Has to be false before selectFirstItem below, because updateDescription draws nothing while
    // the catalogue is stale.
    m_catalogueStale = false;
  }
  {
    // Clearing the line would otherwise emit textChanged and run onSearchTextEdited in the middle
    // of the batch; resetSearch does that work further down.
    const QSignalBlocker blocker(m_searchLine);
    m_searchLine->clear();
  }
  m_searchLine->end(false);
  m_searchLine->setFocus(Qt::ActiveWindowFocusReason);
  // The requested filter is good for one opening. It is set back to 0 at once, so the next opening
  // without a request starts with the type and trust chips off.
  applyFilter(m_pendingFilter);
  m_pendingFilter = 0;
  m_resultsView->resetSearch();
  proxy->endFilterBatch();
  m_resultsView->selectFirstItem();
  // Done once, at the first show, when all the widgets are in place. Handle 1 is the one between
  // the two panes; a splitter's handle 0 is always hidden.
  if (!m_tabOrderSet) {
    setTabOrder(m_searchLine, m_menuButton);
    setTabOrder(m_menuButton, m_typeTrustChips);
    setTabOrder(m_typeTrustChips, m_categoryChips);
    setTabOrder(m_categoryChips, m_resultsView);
    if (QWidget* handle = m_splitter->handle(1)) {
      setTabOrder(m_resultsView, handle);
      setTabOrder(handle, m_descriptionPane);
    }
    m_tabOrderSet = true;
  }
  incrementUsageCount(QStringLiteral("QuickAddShowCount"));
  QFrame::showEvent(event);
}

void QVEXQuickSearch::hideEvent(QHideEvent* event)
{
  // Stored as the constructor reads it back: panes of 240 and 480 pixels become "240,480".
  QStringList sizes;
  for (int size : m_splitter->sizes())
    sizes << QString::number(size);
  settings()->setValue(ui::core::kValue, kSplitterKey, sizes.join(QLatin1Char(',')));
  // The mask drops the type bits, so only the trust choice is remembered.
  settings()->setQuickAddTrustFilter(m_resultsView->typeTrustFilter() & DovQuickAddFilters::TrustMask);
  // Must run while the chips still show what the user had chosen; the next showEvent resets them.
  countFilterUsage();
  QFrame::hideEvent(event);
  // The keys go back to the window the popup opened over, so that the
  // canvas's own keys (undo first of all) work at once.
  if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
    owner->activateWindow();
}

bool QVEXQuickSearch::eventFilter(QObject* watched, QEvent* event)
{
  if (QFrame::eventFilter(watched, event))
    return true;
  if (event->type() != QEvent::KeyPress)
    return false;
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
  case Qt::Key_Escape:
    hide();
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    accept();
    // The key is not consumed and goes on to the watched widget, unlike Escape above.
    return false;
  case Qt::Key_Up:
  case Qt::Key_Down: {
    // Past the first (Up) or last (Down) result the keys go back to the
    // search line; from the search line they enter the results, wrapping to
    // the far end when the near one is current.
    const bool down = key->key() == Qt::Key_Down;
    // After typing, the first of several results is current and the focus is in the search line.
    // Down then finds atEnd false and moves on to the second result, while Up finds atEnd true and
    // wraps to the last one.
    const bool atEnd = down ? m_resultsView->isLastItemCurrent() : m_resultsView->isFirstItemCurrent();
    if (m_resultsView->hasFocus() && atEnd) {
      m_searchLine->setFocus(Qt::ActiveWindowFocusReason);
      return true;
    }
    // Arrow keys in the middle of the results, or with the focus in neither widget, keep their
    // ordinary meaning.
    if (!m_searchLine->hasFocus())
      return false;
    m_resultsView->setFocus(Qt::ActiveWindowFocusReason);
    if (atEnd && down)
      m_resultsView->selectFirstItem();
    else if (atEnd)
      m_resultsView->selectLastItem();
    else {
      // The view has to move its own current row, so it gets a copy of the key. The copy passes
      // through this filter again, but by then the focus is in the view and the row is not at the
      // end, so it falls through to the view's own handling.
      QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
      QCoreApplication::sendEvent(m_resultsView, &copy);
    }
    return true;
  }
  default:
    break;
  }
  // Letters typed while the focus is elsewhere are sent to the search line. Trimming leaves
  // nothing of a space, which therefore stays with the focused widget, and the control character
  // test does the same for combinations such as Ctrl+C, whose text is U+0003.
  const QString text = key->text().trimmed();
  if (text.isEmpty() || m_searchLine->hasFocus())
    return false;
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control)
      return false;
  m_searchLine->setFocus(Qt::OtherFocusReason);
  // Removes any selection, so that insert() appends to the text already typed and does not replace
  // it. The insertion emits textChanged and so filters at once.
  m_searchLine->end(false);
  m_searchLine->insert(text);
  return true;
}

QSize QVEXQuickSearch::sizeHint() const
{
  const QSize maximum = QVEXDialog::maximumVexDialogSize(QPoint(0, 0), false);
  const QFontMetrics metrics(font());
  const int charWidth = metrics.averageCharWidth();
  const int lineHeight = metrics.lineSpacing();
  int chipsWidth = 0;
  int chipHeight = 0;
  const bool categories = m_categoryFilterAction->isChecked();
  if (categories) {
    // The width depends on chips that may not have been built yet, so this const method builds
    // them. The list can still be empty afterwards if there are no categories, which the next test
    // allows for and which also keeps the division below from dividing by zero.
    if (m_categoryChipList.isEmpty())
      const_cast<QVEXQuickSearch*>(this)->rebuildCategoryChips();
    if (m_categoryChipList.isEmpty()) {
      chipsWidth = 16;
    } else {
      int sum = 0;
      for (ui::ext::FilterChipButton* chip : m_categoryChipList)
        sum += chip->sizeHint().width() + 4;
      // The category chips are reckoned as three rows, in step with the 3 * chipHeight below: a
      // third of their total width plus most of an average chip as slack for uneven rows. Twelve
      // chips of 100 pixels with spacing give 1200 / 3 + 0.8 * 100 + 16 = 496.
      const int a = sum / 3;
      const int b = sum / static_cast<int>(m_categoryChipList.size());
      chipsWidth = static_cast<int>(a + 0.8 * b) + 16;
      chipHeight = m_categoryChipList.last()->sizeHint().height();
    }
  } else {
    chipsWidth = 42;
    // These chips are reckoned as a single row, and hidden ones are included, so the width does
    // not change with what is offered.
    for (ui::ext::FilterChipButton* chip : m_filterChipByBit) {
      chipsWidth += chip->sizeHint().width() + 4;
      chipHeight = chip->sizeHint().height();
    }
  }
  // At least 80 average characters wide, so at 7 pixels each the 496 from the example above gives
  // way to 560. An invalid maximum means no limit is applied.
  int width = std::max(80 * charWidth, chipsWidth);
  if (maximum.isValid())
    width = std::min(width, maximum.width());
  // With a line height of 18, chips 28 high and a search line of 34, this gives 288 + 96 + 84 + 34
  // = 502 with categories and 446 without.
  int height =
      16 * lineHeight + 96 + (categories ? 3 * chipHeight : chipHeight) + m_searchLine->sizeHint().height();
  if (maximum.isValid())
    height = std::min(height, maximum.height());
  return QSize(width, height);
}

void QVEXQuickSearch::paintEvent(QPaintEvent* event)
{
  // The base class paints first, so that the 3 pixel bar in the theme colour lies over the upper
  // edge of the frame's border.
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours().theme);
  painter.drawRoundedRect(QRectF(0, 0, width(), 3.0), 5.0, 5.0, Qt::RelativeSize);
}

// ---- Description pane and links -----------------------------------------

void QVEXQuickSearch::stopPendingReply()
{
  if (!m_pendingReply)
    return;
  QNetworkReply* reply = m_pendingReply;
  // Cleared before abort(), which can emit signals before it returns: anything called from them
  // then finds no reply pending.
  m_pendingReply = nullptr;
  reply->abort();
  // Deletion is deferred because this also runs from the reply's own readyRead handler, where
  // deleting the sender at once would pull it from under the running signal.
  reply->deleteLater();
}

void QVEXQuickSearch::updateDescription(DovTranslationComponentItem* item)
{
  if (!item || item->isGroup()) {
    // No result current: no description of an earlier one stays.
    m_descriptionPane->setHtml(QString());
    return;
  }
  // A summary still on its way belongs to the item that was current before. Its handler ends in
  // updateDescription for that item and would replace the text about to be shown.
  stopPendingReply();
  if (m_catalogueStale)
    return;
  // Each finished page is kept with its item, so moving up and down the results builds it once.
  // Only pages with a description are kept, see the end of this method.
  if (!item->renderedDescription().isEmpty()) {
    m_descriptionPane->setHtml(item->renderedDescription());
    return;
  }
  QString link;
  auto* format = dynamic_cast<DovTranslationComponentFormatItem*>(item);
  // Only transformers that do not come from the exchange are looked up here. Anything else without
  // a description is rendered as it stands.
  if (item->description().isEmpty() && !item->isExchangeItem() &&
      dynamic_cast<DovTranslationComponentTransformerItem*>(item)) {
    // A transformer without a description yet: the summary of its help page.
    QString url;
    if (TransformerCfg* definition = QVEXTgUtilities::instance()->transformer(item->name())) {
      // The first topic's keyword stands for the whole transformer; without one the address stays
      // empty and the definition's own lines are used.
      const QList<QPair<QString, QString>> topics = definition->helpKeywordEntries();
      const QString keyword = topics.isEmpty() ? QString() : topics.first().first;
      if (!keyword.isEmpty())
        url = QVEXHelpEngine::instance()->keywordData(keyword, true, false);
    }
    if (url.isEmpty()) {
      // No help page to summarise: the definition's own description lines
      // (its HTML) stand in, so the pane is not left without a text. The
      // Help link stays: the program opens the transformer's help by its
      // name.
      if (TransformerCfg* definition = QVEXTgUtilities::instance()->transformer(item->name())) {
        const QString lines = definition->descriptionLines().join(QLatin1Char(' ')).trimmed();
        if (!lines.isEmpty())
          item->setDescriptionHtml(lines);
      }
    } else {
      ui::core::setNetworkProxy(m_networkManager, QUrl(url));
      QNetworkReply* reply = m_networkManager->get(QNetworkRequest(QUrl(url)));
      // The reply stops fetching once this much is waiting unread, so the rest of a long page is
      // not downloaded while the handler has not asked for it.
      reply->setReadBufferSize(kHelpSummaryChunk);
      // The handler treats any reply other than this one as outdated and aborts it, so the member
      // must be set before readyRead can arrive.
      m_pendingReply = reply;
      // The reply is its own context object, so the connection ends with it. The item is captured
      // as a bare pointer, which holds only because invalidateCatalogue stops the reply before the
      // old items go.
      connect(
          reply, &QNetworkReply::readyRead, reply, [this, reply, item] { onHelpSummaryReady(reply, item); },
          Qt::DirectConnection);
    }
  }
  // Installed items get an internal link that linkClicked resolves to a help topic; it looks at
  // the scheme and the query, not at the host part. Other items link to their own page.
  if (item->installed()) {
    QUrl url(QStringLiteral("vex://VEX_HELP_LAUNCH"));
    QUrlQuery query;
    if (format) {
      query.addQueryItem(QStringLiteral("type"), QStringLiteral("format"));
      query.addQueryItem(QStringLiteral("name"), item->name());
      // Carries the direction along, because a format's reader and writer can have different help
      // topics.
      query.addQueryItem(QStringLiteral("isWriter"), (item->typeFlags() & DovQuickAddFilters::Writer)
                                                         ? QStringLiteral("true")
                                                         : QStringLiteral("false"));
    } else {
      query.addQueryItem(QStringLiteral("type"), QStringLiteral("transformer"));
      query.addQueryItem(QStringLiteral("name"), item->name());
    }
    url.setQuery(query);
    link = url.toString(QUrl::FullyEncoded);
  } else {
    link = item->pageLink();
  }
  // Drawn at once even if a summary is still being fetched; onHelpSummaryReady calls this method
  // again when it has the text.
  const QString html = buildTranslationComponentDescription(item, link, palette().color(QPalette::WindowText),
                                                            m_descriptionPane->font().pointSize(),
                                                            m_resultsView->font().pointSize());
  m_descriptionPane->setHtml(html);
  // A page without a description is not kept. Otherwise the early return above would go on showing
  // it after a summary had arrived.
  if (!item->description().isEmpty())
    item->setRenderedDescription(html);
}

// Cuts the summary span out of the page text it is given. An empty result means that the span or
// its end is not in that text, which the caller takes as a sign to read on.
QString helpSummaryFromPage(const QString& page)
{
  static const QString open = QStringLiteral("<span class=\"TransformerSummary\">");
  const qsizetype start = page.indexOf(open);
  if (start < 0)
    return QString();
  const qsizetype end = page.indexOf(QLatin1String("</span>"), start);
  if (end < 0)
    return QString();
  // The 7 is the length of "</span>", so the closing tag is included: a start of 100 and an end of
  // 400 take 307 characters.
  QString summary = page.mid(start, end + 7 - start);
  // Concept markers of the help authoring tool.
  for (qsizetype at = summary.indexOf(QLatin1String("<MadCap:concept")); at >= 0;
       at = summary.indexOf(QLatin1String("<MadCap:concept"))) {
    const qsizetype close = summary.indexOf(QLatin1String("/>"), at);
    // Removes by text, so identical markers elsewhere go in the same pass. The 2 covers "/>", and
    // a marker that is never closed takes the rest of the summary with it. Each pass removes at
    // least the marker found, so the loop ends.
    summary.remove(close < 0 ? summary.mid(at) : summary.mid(at, close + 2 - at));
  }
  if (summary.isEmpty())
    return summary;
  // Links of the help page lead nowhere from here: their text stands in
  // single quotes when they were links, plain otherwise.
  for (qsizetype at = summary.indexOf(QLatin1String("<a ")); at >= 0;
       at = summary.indexOf(QLatin1String("<a "))) {
    // The opening tag runs up to and including the first "\">". A link such as <a
    // href="x.htm">Reader</a> turns into 'Reader' in quotes, while <a name="x">Reader</a> turns
    // into plain Reader.
    const qsizetype quote = summary.indexOf(QLatin1String("\">"), at);
    const QString tag = quote < 0 ? summary.mid(at) : summary.mid(at, quote + 2 - at);
    const qsizetype close = summary.indexOf(QLatin1String("</a>"), at);
    const bool quoted = tag.contains(QLatin1String("href="));
    const QString replacement = quoted ? QStringLiteral("'") : QString();
    // The closing tag is replaced first because its position was measured with the opening tag
    // still in place; shortening the opening tag would shift it. The 4 is the length of "</a>".
    if (close >= 0)
      summary.replace(close, 4, replacement);
    summary.replace(tag, replacement);
  }
  demoteHeadings(summary);
  return summary;
}

void QVEXQuickSearch::onHelpSummaryReady(QNetworkReply* reply, DovTranslationComponentItem* item)
{
  // A reply that has been superseded is ended here and its item is not touched.
  if (reply != m_pendingReply) {
    reply->abort();
    reply->deleteLater();
    return;
  }
  QString buffer;
  while (reply->bytesAvailable() >= 1) {
    // A network error gives up the request and leaves the pane with the page drawn when the item
    // was chosen.
    if (reply->error() != QNetworkReply::NoError) {
      stopPendingReply();
      return;
    }
    buffer += QString::fromUtf8(reply->read(kHelpSummaryChunk));
    const QString summary = helpSummaryFromPage(buffer);
    if (summary.isEmpty())
      continue;
    // Stored before updateDescription is called: with a description present that method skips the
    // help page, renders the text and keeps the result. Without it the call would start another
    // request for the same page.
    item->setDescriptionHtml(summary);
    stopPendingReply();
    updateDescription(item);
    return;
  }
}

void QVEXQuickSearch::updateDescriptionNoResults()
{
  // Decides whether the page offers to clear filters. A checked category chip counts only while it
  // is visible, and categories are looked at only if no type or trust chip is on.
  bool filtersOn = false;
  for (ui::ext::FilterChipButton* chip : std::as_const(m_filterChipByBit))
    filtersOn = filtersOn || chip->isChecked();
  if (!filtersOn)
    for (ui::ext::FilterChipButton* chip : std::as_const(m_categoryChipList))
      filtersOn = filtersOn || (chip->isVisible() && chip->isChecked());
  // The typed text is shown as text, whatever it holds.
  const QString typed = m_searchLine->text().toHtmlEscaped();
  QStringList page{QStringLiteral("<table cellspacing=\"8\"><tr><td><h2>"), tr("No Matching Results"),
                   QStringLiteral("</h2></td></tr>"), QStringLiteral("<tr><td>")};
  if (filtersOn) {
    // The typed text goes in through arg() before the pieces are joined, so a percent sign in it
    // is not replaced by a later arg().
    page << tr("We could not find a match for '%0'. Please try different keywords or change the filter "
               "configuration.")
                .arg(typed)
         << QStringLiteral("</td></tr><tr><td><b><a href=\"%0\">").arg(kClearFilters)
         << tr("Clear All Filters") << QStringLiteral("</a></b>");
  } else {
    page << tr("We could not find a match for '%0'. Please try different keywords.").arg(typed);
  }
  page << QStringLiteral("</td></tr></table>");
  m_descriptionPane->setHtml(page.join(QLatin1Char(' ')));
}

void QVEXQuickSearch::linkClicked(const QUrl& url)
{
  // This link comes from the no-results page and has no scheme, so the scheme test below would
  // send it to the web link handler.
  if (url.toString() == kClearFilters) {
    clearFilters();
    return;
  }
  if (url.scheme() != QLatin1String("vex")) {
    // Exchange authors write these links: web pages only.
    dovdescriptionlink::open(url);
    return;
  }
  const QUrlQuery query(url);
  // A link that names a package is handled as such and returns, whatever else its query holds; the
  // rest of the method deals with help links.
  if (query.hasQueryItem(QStringLiteral("package"))) {
    const QString package = query.queryItemValue(QStringLiteral("package"), QUrl::FullyDecoded);
    if (!QVEXPackageManager::instance()->installedVersion(package).isEmpty()) {
      // Over an older installed version the link upgrades it; the upgrade's
      // boxes must not sit behind the popup.
      hide();
      UpgradePackageAction::handleUpgradeLink(url, nullptr);
      return;
    }
    // A package not installed yet is downloaded with the popup left open;
    // a later click tries again.
    QString message;
    DovApp::downloadPackage(package, QStringLiteral("-1"), message);
    DovApp::downloadFailures().clear();
    return;
  }
  const QString name = query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
  const QString type = query.queryItemValue(QStringLiteral("type"));
  QString topic;
  // A link without a type is treated as a transformer. For formats the direction from the link is
  // asked first, and 2 is passed only if that yields no topic.
  if (type == QLatin1String("format")) {
    ui::param::model::FormatUtil* formats = ui::param::model::FormatUtil::instance();
    topic =
        formats->helpContext(name, query.queryItemValue(QStringLiteral("isWriter")) == QLatin1String("true"));
    if (topic.isEmpty())
      topic = formats->helpContext(name, 2);
  } else if (TransformerMgr* catalogue = TransformerMgr::getTransformerMgr()) {
    // The link carries a name but no version, so the newest definition supplies the help topic.
    if (TransformerCfg* definition = catalogue->getTransformer(name, ITransformerMgr::NEWEST_VERSION))
      topic = QVEXTgUtilities::instance()->transformerHelpKeyword(definition);
  }
  // Without a topic the click has no effect and the popup stays open. With one the popup is hidden
  // first, so it does not cover the help window.
  if (!topic.isEmpty()) {
    hide();
    QVEXHelpAssistant::instance()->showHelp(topic, true);
  }
}

// ---- Adding the chosen result ---------------------------------------------

void QVEXQuickSearch::addSelectedItemToCanvas()
{
  DovTranslationComponentProxyModel* proxy = m_resultsView->proxyModel();
  // Until the search is complete the current row may not answer what was typed, so nothing is
  // added.
  if (!proxy->isSearchComplete())
    return;
  const QModelIndex current = m_resultsView->selectionModel()->currentIndex();
  if (!current.isValid())
    return;
  // The current index belongs to the proxy, with its own sorting and filtering, while items are
  // found by the source model's index, hence the mapping.
  DovTranslationComponentItem* item =
      m_resultsView->sourceModel()->itemFromIndex(proxy->mapToSource(current));
  // The insertion asks the canvas where the pointer was when quick add opened.
  m_adding = true;
  // The guard lowers the flag on every way out, including the early returns in the methods called
  // below.
  const auto added = qScopeGuard([this] { m_adding = false; });
  // The item's class chooses the insertion. A null item or one of another class fails all three
  // casts and adds nothing.
  if (dynamic_cast<DovTranslationComponentTransformerItem*>(item))
    addTransformer(item);
  else if (dynamic_cast<DovTranslationComponentCustomTransformerItem*>(item))
    addCustomTransformer(item);
  else if (dynamic_cast<DovTranslationComponentFormatItem*>(item))
    addFormat(item);
}

void QVEXQuickSearch::addTransformer(DovTranslationComponentItem* item)
{
  if (item->isExchangeItem()) {
    TransformerCfg* installed = QVEXTgUtilities::instance()->transformer(item->name());
    // The conflict concerns a transformer of the same name that did not come from the exchange.
    // One already installed from the exchange passes and is simply inserted.
    if (installed && !installed->fromExchange()) {
      QVEXMessageBox::showError(
          DovApp::dialogParent(), tr("Name Conflict"),
          tr("Transformer %0 already exists on your system.  You must rename the existing transformer before "
             "downloading the Brelk transformer.  Transformer is in file: %1")
              .arg(item->displayName(), installed->filePath()),
          QString(), QString(), QString());
      return;
    }
  }
  // At the pointer, where the user typed (the canvas remembers it); the
  // gallery's own insertion places its transformers at the origin.
  // Ranked before the insertion, which may rebuild the catalogue under the item.
  m_resultsView->sourceModel()->raiseRank(item);
  QVEXTgUtilities::instance()->insertTransformerVersion(item->name(), ITransformerMgr::NEWEST_VERSION,
                                                        QPointF());
}

void QVEXQuickSearch::addCustomTransformer(DovTranslationComponentItem* item)
{
  // Relies on the dynamic_cast in addSelectedItemToCanvas; another caller would have to make the
  // same test. Name and kind are copied out before the ranking and the insertion, so the item is
  // not needed after them.
  auto* custom = static_cast<DovTranslationComponentCustomTransformerItem*>(item);
  const QString name = custom->name();
  const bool embedded = custom->isEmbedded();
  m_resultsView->sourceModel()->raiseRank(item);
  // An embedded custom transformer is inserted by name alone; any other goes the way of ordinary
  // transformers, with the newest version requested.
  if (embedded)
    QVEXTgUtilities::instance()->insertCustomTransformer(name, QPointF());
  else
    QVEXTgUtilities::instance()->insertTransformerVersion(name, ITransformerMgr::NEWEST_VERSION, QPointF());
}

void QVEXQuickSearch::addFormat(DovTranslationComponentItem* item)
{
  // The Reader bit alone decides: an item without it is added as a writer.
  const bool isReader = item->typeFlags() & DovQuickAddFilters::Reader;
  const QString kind = isReader ? tr("Reader") : tr("Writer");
  if (!item->isAvailable()) {
    // A QMap is walked in ascending key order, so the reasons appear in a steady order, with a
    // blank line between them.
    const QMap<int, QString> messages =
        ui::param::model::FormatUtil::instance()->errorMessages(item->name(), isReader);
    QStringList escaped;
    for (const QString& message : messages)
      escaped << message;
    QVEXMessageBox::showInformation(DovApp::mainWindow(),
                                    tr("%1 %2 is not available").arg(item->displayName(), kind),
                                    escaped.join(QStringLiteral("\n\n")), tr("'%1' not available").arg(kind));
    return;
  }
  DocumentController* controller = DovApp::activeDocumentController();
  DovSuperDoc* workspace = DovApp::activeDocument();
  DovMainDoc* main = workspace ? workspace->mainDocument() : nullptr;
  // Tested before the rank is raised, so a format that has no document to go into does not climb
  // in the results.
  if (!controller || !main)
    return;
  // Copied before raiseRank, so the call below works on its own text and not on the item.
  QString format = item->name();
  QString chosenDataset;
  QStringList options;
  m_resultsView->sourceModel()->raiseRank(item);
  controller->addOrUpdateDataset(main, QString(),
                                 isReader ? QStringLiteral("READER") : QStringLiteral("WRITER"), isReader,
                                 format, chosenDataset, options);
}
