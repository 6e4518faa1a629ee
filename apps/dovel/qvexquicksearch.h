#pragma once
// The quick-add popup: one per process, opened by typing on a canvas. It
// searches the catalogue of transformers, custom transformers, readers and
// writers, filters it by kind, trust and category, describes the current
// result and adds the chosen one to the current workspace.

#include <QFrame>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

class DovQuickAddResultsView;
class DovTranslationComponentItem;
class QAction;
class QNetworkAccessManager;
class QNetworkReply;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
namespace ui::ext {
class FilterChipButton;
class FilterChipButtonGroup;
class SearchBar;
} // namespace ui::ext

// The description pane: a read-only browser that never opens links itself
// and that Tab passes over.
class AutoFocusTextBrowser : public QTextBrowser
{
  Q_OBJECT
public:
  explicit AutoFocusTextBrowser(QWidget* parent);
};

class QVEXQuickSearch : public QFrame
{
  Q_OBJECT
public:
  explicit QVEXQuickSearch(QWidget* parent);
  ~QVEXQuickSearch() override;

  void invalidateCatalogue();
  bool isCatalogueStale() const { return m_catalogueStale; }
  void resetToDefaults();
  void setInitialFilter(int flags) { m_pendingFilter = flags; }
  void incrementUsageCount(const QString& key);

  QLineEdit* searchLine() const { return m_searchLine; }
  DovQuickAddResultsView* resultsView() const { return m_resultsView; }
  AutoFocusTextBrowser* descriptionPane() const { return m_descriptionPane; }
  QPushButton* menuButton() const { return m_menuButton; }
  ui::ext::FilterChipButton* filterChip(int bit) const { return m_filterChipByBit.value(bit); }
  QList<ui::ext::FilterChipButton*> categoryChips() const { return m_categoryChipList; }

  QSize sizeHint() const override;

  // Whether a picked entry is being put on the canvas just now.
  bool isAdding() const { return m_adding; }

public slots:
  void accept();
  void updateDescription(DovTranslationComponentItem* item);
  void updateDescriptionNoResults();
  void searchNames();
  void searchAll();
  void sortPopularity();
  void sortByName();
  void setShowCategoryFilters(bool on);
  void linkClicked(const QUrl& url);
  void onFilterChanged();
  void addSelectedItemToCanvas();
  void onHelpSummaryReady(QNetworkReply* reply, DovTranslationComponentItem* item);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void createMenuButton();
  ui::ext::FilterChipButton* createFilterChip(const QString& key, const QString& label, int bit);
  void rebuildCategoryChips();
  void applyFilter(int flags);
  void setFilterVisibility(bool readersWritersOffered, bool trustFiltersOffered);
  void clearFilters();
  void countFilterUsage();
  void addTransformer(DovTranslationComponentItem* item);
  void addCustomTransformer(DovTranslationComponentItem* item);
  void addFormat(DovTranslationComponentItem* item);
  void onSearchTextEdited(const QString& text);
  void stopPendingReply();

  ui::ext::SearchBar* m_searchBar = nullptr;
  QLineEdit* m_searchLine = nullptr;
  DovQuickAddResultsView* m_resultsView = nullptr;
  AutoFocusTextBrowser* m_descriptionPane = nullptr;
  QSplitter* m_splitter = nullptr;
  QTimer m_acceptTimer;
  QPushButton* m_menuButton = nullptr;
  QAction* m_categoryFilterAction = nullptr;
  QAction* m_searchByNameAction = nullptr;
  QAction* m_searchDescriptionsAction = nullptr;
  QAction* m_alphabeticalSortAction = nullptr;
  QAction* m_popularitySortAction = nullptr;
  bool m_catalogueStale = true;
  QNetworkAccessManager* m_networkManager = nullptr;
  QNetworkReply* m_pendingReply = nullptr; // the help summary in flight
  int m_pendingFilter = 0;
  ui::ext::FilterChipButtonGroup* m_typeTrustChips = nullptr;
  ui::ext::FilterChipButtonGroup* m_categoryChips = nullptr;
  QFrame* m_typeTrustSeparator = nullptr;
  QFrame* m_categorySeparator = nullptr;
  QStringList m_categoryNames;
  QList<ui::ext::FilterChipButton*> m_categoryChipList;
  QMap<int, ui::ext::FilterChipButton*> m_filterChipByBit;
  bool m_tabOrderSet = false;
  bool m_adding = false;
};

// The summary span of a transformer's help page, its concept markers
// removed, its links unwrapped and its headings demoted; empty when the text
// holds no whole span.
QString helpSummaryFromPage(const QString& page);

// The description pane's HTML of an item. Every name, category and text
// that comes from a definition or from typing is escaped.
QString buildTranslationComponentDescription(DovTranslationComponentItem* item, const QString& helpLink,
                                             const QColor& textColour, int descriptionPointSize,
                                             int resultsPointSize);
