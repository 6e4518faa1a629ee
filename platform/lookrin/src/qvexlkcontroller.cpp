/*
 * Keeps the list of open datasets and feeds the current one to the table, the geometry view and
 * the information pane. addDataset picks a reader by format, fills a cache, appends it to
 * datasets_ and calls showDataset, which sets current_ and refreshes the widgets from it.
 * Selecting a table row highlights its shapes and shows its feature; a further page fetched by the
 * table model redraws the geometry. The widgets are made together on first use, under the host or
 * under a private parent widget.
 */
#include "qvexlkcontroller.h"

#include "qvexjsonviewspacesaver.h"
#include "qvexlkbackgroundmappage.h"
#include "qvexlksettings.h"
#include "sourcedatafile.h"
#include "vxscache.h"
#include "vxstablemodel.h"

#include "vexengine/datasetengine.h"

#include "vexuicore/safetextdocument.h"
#include "vexuicore/text.h"
#include <qvexlog/qvexlogmanager.h>
#include <vexobj/ifeature.h>
#include <vexobj/obsoletestrings.h>
#include <vexobj/vexobj.h>
#include <vexuicore/settingsmanager.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// Each list item carries its dataset's id under this role, so a click leads back to the dataset
// even after the list was reordered.
constexpr int kDatasetIdRole = Qt::UserRole + 1;

// A dataset's parameters (name, value, name, value, ...) as the pairs the
// engine's reader picks its settings from. The reader's settings travel in
// "RUNTIME_MACROS", as a workspace's reader gives them ("--NAME value ...",
// values encoded) or as a format prompt does ("NAME,value,..."); a pair
// given by itself ("-p CSV_SEPARATOR=SEMICOLON") counts too and comes last,
// so it wins. A workspace names a setting for its dataset
// ("CSV_SEPARATOR_CSV_2"): the reader knows it by the setting's own name.
QList<QPair<QString, QString>> readerSettings(const QString& format, const QStringList& parameters)
{
  // The pattern is tied to the end of the name and to this format: for CSV, "_CSV_2" is cut off,
  // while a name ending in "_SQLITE3_1" stays whole. The format is escaped so that its characters
  // are matched literally.
  const QRegularExpression datasetSuffix(QStringLiteral("_%1_\\d+$").arg(QRegularExpression::escape(format)));
  QList<QPair<QString, QString>> macros;
  QList<QPair<QString, QString>> given;
  // Steps over whole pairs; a last name without a value is left out.
  for (qsizetype i = 0; i + 1 < parameters.size(); i += 2) {
    const QString& name = parameters.at(i);
    const QString& value = parameters.at(i + 1);
    if (name != QLatin1String("RUNTIME_MACROS")) {
      given.append({name, value});
      continue;
    }
    const QString text = value.trimmed();
    if (text.startsWith(QLatin1String("--"))) {
      // Splitting at spaces works because the values are encoded, so each is decoded only after
      // the split. "--A 1 --B --C 2" gives A the value 1, B an empty one and C the value 2.
      const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      for (qsizetype k = 0; k < words.size(); ++k) {
        if (!words.at(k).startsWith(QLatin1String("--")))
          continue;
        // A name followed by the next name has an empty value.
        const bool valued = k + 1 < words.size() && !words.at(k + 1).startsWith(QLatin1String("--"));
        // The reference stays on the name while k moves on to the value.
        const QString& key = words.at(k);
        if (valued)
          ++k;
        macros.append({key, valued ? ui::core::vexParsableTextDecode(words.at(k)) : QString()});
      }
    } else {
      // "A,1,B,2" gives the pairs A=1 and B=2; an odd last entry is dropped.
      const QStringList pairs = ui::core::sdfStringToList(text, QLatin1Char(','));
      for (qsizetype k = 0; k + 1 < pairs.size(); k += 2)
        macros.append({pairs.at(k), pairs.at(k + 1)});
    }
  }
  QList<QPair<QString, QString>> settings = macros + given;
  for (auto& [name, value] : settings)
    name.remove(datasetSuffix);
  return settings;
}

// Reads the dataset through the engine's reader into a feature store in a
// folder of its own; the open store is read page by page, and its name goes
// with the folder.
bool readThroughEngine(const QString& format, const QString& path, const QStringList& parameters,
                       VxsCache& into, bool* shortened, QString* error)
{
  QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("vexlookrin-XXXXXX")));
  if (!folder.isValid()) {
    *error = QVEXLKController::tr("Cannot read '%1': no temporary folder for its features").arg(path);
    return false;
  }
  const QString store = folder.filePath(QStringLiteral("features.vxs"));
  qint64 written = 0;
  // At most kMaxRows features go into the store. The caller tells failure by the error text and
  // not by the result, so a false return has to come with a message.
  if (!DatasetEngine::toStore(format, path, readerSettings(format, parameters), store,
                              SourceDataFile::kMaxRows, &written, shortened, error))
    return false;
  if (!into.open(store, error))
    return false;
  // Messages and the bad line report then name the user's dataset and not the temporary store.
  into.setPath(path);
  // A store without a type name borrows the file's: "roads.north.csv" becomes "roads.north".
  if (into.featureType().isEmpty())
    into.setFeatureType(QFileInfo(path).completeBaseName());
  // A table's numeric x and y place a point, as in the table's own file;
  // for that it is read whole (up to the viewer's limit) at once.
  const bool csv = format.compare(QLatin1String("CSV"), Qt::CaseInsensitive) == 0;
  // A table is read up to 100000 rows, other formats 500 at first. placePoints numbers shapes by
  // the position in the list it gets, so a second page given by itself would start again at 0 and
  // no longer match the table's rows. It also has to run before appendRows, as the cache gives its
  // rows out as const only.
  QList<VxsCache::Row> rows = into.readRows(csv ? SourceDataFile::kMaxRows : VxsCache::kPageRows);
  if (csv)
    SourceDataFile::placePoints(into.attributeNames(), rows);
  into.appendRows(rows);
  return true;
}

} // namespace

QVEXLKController::QVEXLKController(QObject* parent) : QObject(parent)
{
  QVEXLKBackgroundMapPage::registerPage();
  // The background map follows its options the moment they are stored.
  connect(ui::core::SettingsManager::instance()->notifier(), &ui::core::SettingsNotifier::settingChanged,
          this, [this](const QString& key, const QVariant&) {
            if (key == QVEXLKSettings::kBackgroundMapShownKey ||
                key == QVEXLKSettings::kBackgroundMapOpacityKey)
              applyBackgroundMapSettings();
          });
  model_ = new VxsTableModel(this);
  // A page fetched while scrolling brings shapes too, so the view is filled again from all rows
  // read so far.
  connect(model_, &VxsTableModel::rowsLoaded, this, [this] {
    refreshGeometry();
    emit tableChanged();
  });
}

QVEXLKController::~QVEXLKController()
{
  // The viewer window holds the widgets it shows.
  delete window_;
  // Widgets no host took over go with the controller.
  const QList<QWidget*> widgets{list_, toolBar_, view_, slideShow_, statusBar_, table_, info_};
  // The list was filled after the window was deleted, so widgets that went with the window are
  // null here. A widget with a parent is left to that parent.
  for (QWidget* w : widgets)
    if (w && !w->parent())
      delete w;
  ownHost_.reset();
}

void QVEXLKController::initForEmbedded(QWidget* host)
{
  // The host counts only when this call comes before the widgets are first asked for; once they
  // exist they keep the parent they were made with.
  host_ = host;
  ensureWidgets();
}

void QVEXLKController::ensureWidgets()
{
  // list_ stands for the whole set, since all the widgets are made in one go.
  if (list_)
    return;
  // Without a host a hidden widget of the controller's own is the parent, until someone embeds the
  // parts or the destructor frees them.
  if (!host_) {
    ownHost_ = std::make_unique<QWidget>();
    host_ = ownHost_.get();
  }
  list_ = new QListWidget(host_);
  list_->setObjectName("lkDatasetList");
  connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item)
      selectDataset(item->data(kDatasetIdRole).toUuid());
  });

  view_ = new QVEXFeatureGeometryView(host_);
  view_->setObjectName("lkGeometryView");

  toolBar_ = new QToolBar(host_);
  toolBar_->setObjectName("lkDisplayToolBar");
  // The first three of the view's own actions, which is why the view is made before the tool bar.
  for (QAction* a : view_->viewActions().mid(0, 3))
    toolBar_->addAction(a);
  // The background map's options live in the program family's options
  // dialog; the host opens it on the viewer's page.
  toolBar_->addSeparator();
  QAction* mapOptions = toolBar_->addAction(tr("Background Map..."));
  mapOptions->setObjectName(QStringLiteral("lkBackgroundMapOptions"));
  mapOptions->setToolTip(tr("Background map options"));
  connect(mapOptions, &QAction::triggered, this, &QVEXLKController::backgroundMapOptionPageRequested);
  // The notifier reports only later changes, so a new view is given the stored values here.
  applyBackgroundMapSettings();

  slideShow_ = new QLabel(tr("Slide show: one feature at a time"), host_);
  slideShow_->setObjectName("lkSlideShow");
  slideShow_->setAlignment(Qt::AlignCenter);
  slideShow_->hide();

  statusBar_ = new QLabel(host_);
  statusBar_->setObjectName("lkStatusBar");
  // Names and values from the data: shown as written.
  statusBar_->setTextFormat(Qt::PlainText);
  statusBar_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  table_ = new QTableView(host_);
  table_->setObjectName("lkTableView");
  // The model has to be set before the connection below: setModel gives the table a new selection
  // model, and a connection to the earlier one would hear nothing.
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->horizontalHeader()->setStretchLastSection(true);
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!view_ || !table_)
      return;
    QList<int> rows;
    // Table row numbers serve as the owners of shapes, so they can be handed to the view as they
    // are.
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
      rows << index.row();
    view_->setHighlighted(rows);
    showSelectedFeature();
  });

  info_ = new QVEXFeatureInfoGLWidget(Qt::WidgetShortcut, host_);
  info_->setObjectName("lkFeatureInfo");
  // The mode may have been set before there were widgets to show it, so it is applied once more.
  setDisplayMode(mode_);
}

void QVEXLKController::applyBackgroundMapSettings()
{
  // A setting may change before the view exists; ensureWidgets then catches up by calling this
  // again.
  if (view_)
    view_->setBackgroundMap(QVEXLKSettings::backgroundMapShown(), QVEXLKSettings::backgroundMapOpacity());
}

// This and the getters after it may be called in any order: the first call makes the whole set,
// and later calls return the same widgets.
QWidget* QVEXLKController::displayControlWidget()
{
  ensureWidgets();
  return list_;
}

QWidget* QVEXLKController::displayToolBar()
{
  ensureWidgets();
  return toolBar_;
}

QWidget* QVEXLKController::displayWidget()
{
  ensureWidgets();
  return view_;
}

QWidget* QVEXLKController::slideShowWidget()
{
  ensureWidgets();
  return slideShow_;
}

QWidget* QVEXLKController::displayStatusBar()
{
  ensureWidgets();
  return statusBar_;
}

QWidget* QVEXLKController::tableViewWidget()
{
  ensureWidgets();
  return table_;
}

QWidget* QVEXLKController::featureInfoWidget()
{
  ensureWidgets();
  return info_;
}

void QVEXLKController::showStatus(const QString& text)
{
  // Kept apart from the label, so statusText also answers while no status bar exists.
  status_ = text;
  if (statusBar_)
    statusBar_->setText(text);
}

QString QVEXLKController::statusText() const { return status_; }

void QVEXLKController::reportBadLines(const VxsCache& cache, int before)
{
  // Counts only what was skipped since the caller's earlier count: 7 bad lines now and 5 before
  // report 2, and no new ones report nothing.
  const int skipped = cache.badLines() - before;
  if (skipped <= 0)
    return;
  const QString text = tr("%1 line(s) of '%2' hold no readable feature and were skipped")
                           .arg(skipped)
                           .arg(QDir::toNativeSeparators(cache.path()));
  QVEXLogManager::instance()->logWarning(text);
  showStatus(text);
}

QUuid QVEXLKController::addDataset(const QString& format, const QString& path, const QStringList& parameters)
{
  // The status bar has to exist before reading starts, so that a failure can be shown in it.
  ensureWidgets();
  auto cache = std::make_shared<VxsCache>();
  QString error;
  // A pack store is a feature store file, as the engine writes it.
  const bool store = format.compare(QLatin1String("VXS"), Qt::CaseInsensitive) == 0 ||
                     format.compare(QLatin1String("PACKSTORE"), Qt::CaseInsensitive) == 0;
  bool shortened = false;
  // A line file is its lines, as the engine reads it too.
  const bool lines = format.compare(QLatin1String("LINEFILE"), Qt::CaseInsensitive) == 0;
  // Three ways to fill the cache: feature stores are opened directly, formats the engine can read
  // go through a temporary store, and the rest, line files among them, are read by SourceDataFile.
  if (!store && !lines && DatasetEngine::canRead(format)) {
    // What the engine reads or writes is read by the engine's own reader,
    // with its geometry, into a feature store the viewer shows like a cache.
    readThroughEngine(format, path, parameters, *cache, &shortened, &error);
  } else if (!store) {
    // A format the engine does not know: its lines as text.
    SourceDataFile::read(format, path, *cache, &error);
  } else if (cache->open(path, &error)) {
    // The first page at once, the rest as the table scrolls.
    cache->appendRows(cache->readRows());
  }
  // Tested before the list is touched, so a failed read changes neither the open datasets nor the
  // current one.
  if (!error.isEmpty()) {
    QVEXLogManager::instance()->logError(error);
    showStatus(error);
    return QUuid();
  }
  reportBadLines(*cache, 0);

  Dataset d{DatasetEntry{QUuid::createUuid(), format, path, parameters}, cache};
  datasets_.append(d);
  rebuildDatasetList();
  // Sent only on the step from none to one; a second dataset does not repeat it.
  if (datasets_.size() == 1)
    emit datasetsChanged(true);
  showDataset(d.entry.id);
  // The note on a shortened read replaces a warning about bad lines, but the plain count does not,
  // so that warning stays visible. The count is of the rows loaded so far: a cache of 1200 good
  // features says 500 at first.
  if (shortened)
    showStatus(tr("%1: the first %2 feature(s) read; the dataset holds more")
                   .arg(cache->featureType())
                   .arg(cache->rows().size()));
  else if (cache->badLines() == 0)
    showStatus(tr("%1: %2 feature(s) read").arg(cache->featureType()).arg(cache->rows().size()));
  return d.entry.id;
}

QUuid QVEXLKController::openDataset(const QString& format, const QString& dataset,
                                    const QStringList& parameters, int, const QString&, Options)
{
  return addDataset(format, dataset, parameters);
}

void QVEXLKController::openDataset(const QList<QUrl>& urls)
{
  // A URL that cannot be opened does not stop the others. Each dataset read becomes the current
  // one, so the last good file ends up on show.
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) {
      const QString text = tr("Cannot open '%1': only local files can be opened").arg(url.toString());
      QVEXLogManager::instance()->logError(text);
      showStatus(text);
      continue;
    }
    const QString path = url.toLocalFile();
    addDataset(formatOfFile(path), path, {});
  }
}

QString QVEXLKController::formatOfFile(const QString& path)
{
  // The suffix is compared in lower case, and one not in the table is its own format in capitals:
  // "Roads.GeoJSON" gives FEATJSON, "a.csv" gives CSV, and a file without a suffix gives an empty
  // format.
  const QString suffix = QFileInfo(path).suffix().toLower();
  // The engine's names of the formats it writes under these suffixes.
  static const QHash<QString, QString> formats{{QStringLiteral("vxs"), QStringLiteral("VXS")},
                                               {QStringLiteral("pks"), QStringLiteral("PACKSTORE")},
                                               {QStringLiteral("geojson"), QStringLiteral("FEATJSON")},
                                               {QStringLiteral("json"), QStringLiteral("FEATJSON")},
                                               {QStringLiteral("sqlite"), QStringLiteral("SQLITE3")},
                                               {QStringLiteral("db"), QStringLiteral("SQLITE3")},
                                               {QStringLiteral("lnf"), QStringLiteral("LINEFILE")}};
  return formats.value(suffix, suffix.toUpper());
}

void QVEXLKController::removeDataset(const QUuid& id, bool)
{
  for (int i = 0; i < datasets_.size(); ++i) {
    if (datasets_.at(i).entry.id != id)
      continue;
    datasets_.removeAt(i);
    rebuildDatasetList();
    // Removing another dataset leaves the view alone. When the current one goes, the first one
    // left takes its place, or a null id empties the widgets.
    if (current_ == id)
      showDataset(datasets_.isEmpty() ? QUuid() : datasets_.constFirst().entry.id);
    if (datasets_.isEmpty())
      emit datasetsChanged(false);
    return;
  }
}

void QVEXLKController::closeAllDatasets()
{
  // Noted before the list is cleared, so that closing an already empty viewer sends no signal.
  const bool had = !datasets_.isEmpty();
  datasets_.clear();
  rebuildDatasetList();
  showDataset(QUuid());
  if (had)
    emit datasetsChanged(false);
}

void QVEXLKController::closeCurrentView()
{
  // Only the drawing and the information pane are emptied; the datasets, the table and current_
  // stay as they are.
  if (view_)
    view_->clear();
  if (info_)
    info_->display(nullptr);
}

void QVEXLKController::updateDatasetRelativeOrder(const QList<QUuid>& order)
{
  QList<Dataset> sorted;
  // Listed datasets move over in the order given and the rest follow in their old order: with A,
  // B, C open, the order C, A gives C, A, B. An id listed twice is found only once, as takeAt has
  // already moved it.
  for (const QUuid& id : order) {
    for (int i = 0; i < datasets_.size(); ++i) {
      if (datasets_.at(i).entry.id == id) {
        sorted << datasets_.takeAt(i);
        break;
      }
    }
  }
  datasets_ = sorted + datasets_;
  rebuildDatasetList();
}

void QVEXLKController::rebuildDatasetList()
{
  if (!list_)
    return;
  // Refilling the list must not look like the user picking an item, which would call selectDataset
  // from inside the rebuild.
  const QSignalBlocker blocker(list_);
  list_->clear();
  for (const Dataset& d : datasets_) {
    auto* item = new QListWidgetItem(
        QStringLiteral("%1 (%2)").arg(d.cache->featureType(), QFileInfo(d.entry.path).fileName()), list_);
    item->setData(kDatasetIdRole, d.entry.id);
    item->setToolTip(ui::core::plainToolTip(QDir::toNativeSeparators(d.entry.path)));
    if (d.entry.id == current_)
      list_->setCurrentItem(item);
  }
}

QList<QVEXLKController::DatasetEntry> QVEXLKController::datasets() const
{
  QList<DatasetEntry> out;
  for (const Dataset& d : datasets_)
    out << d.entry;
  return out;
}

std::shared_ptr<VxsCache> QVEXLKController::cache(const QUuid& id) const
{
  for (const Dataset& d : datasets_)
    if (d.entry.id == id)
      return d.cache;
  // A null id ends here too, which is how showDataset(QUuid()) empties the widgets.
  return nullptr;
}

bool QVEXLKController::selectDataset(const QUuid& id)
{
  if (!cache(id))
    return false;
  // The dataset already on show is not loaded again, but the answer is still true.
  if (id != current_)
    showDataset(id);
  return true;
}

void QVEXLKController::showDataset(const QUuid& id)
{
  // Set first, because the list's marked item, the geometry and the feature pane are all worked
  // out from current_.
  current_ = id;
  model_->setCache(cache(id));
  rebuildDatasetList();
  refreshGeometry();
  showSelectedFeature();
  emit tableChanged();
}

void QVEXLKController::refreshGeometry()
{
  const std::shared_ptr<VxsCache> c = cache(current_);
  if (view_) {
    // The shapes of all loaded rows are gathered anew each time, so the view never mixes two
    // datasets.
    QList<QVEXFeatureGeometryView::Shape> shapes;
    if (c)
      for (const VxsCache::Row& row : c->rows())
        shapes << row.shapes;
    view_->setShapes(shapes);
  }
  emit geometryChanged(c ? c->mask() : 0);
}

void QVEXLKController::setDisplayMode(LK::DisplayMode mode)
{
  mode_ = mode;
  // Before the widgets exist only mode_ is kept. Afterwards the slide show label and the geometry
  // view take turns, so just one of them is set visible.
  if (slideShow_ && view_) {
    slideShow_->setVisible(mode == LK::SlideShow);
    view_->setVisible(mode != LK::SlideShow);
  }
}

int QVEXLKController::numSelectedFeatures() const
{
  // Counts whole selected rows, not cells; without a table the answer is 0.
  return table_ && table_->selectionModel() ? int(table_->selectionModel()->selectedRows().size()) : 0;
}

void QVEXLKController::selectFirstTableViewFeature()
{
  // Selecting the row runs the selection handler, so the highlight and the information pane follow
  // by themselves. An empty table is left alone.
  if (table_ && model_->rowCount() > 0)
    table_->selectRow(0);
}

void QVEXLKController::showSelectedFeature()
{
  if (!info_)
    return;
  const std::shared_ptr<VxsCache> c = cache(current_);
  const QModelIndexList rows =
      table_ && table_->selectionModel() ? table_->selectionModel()->selectedRows() : QModelIndexList();
  // The row is checked against the cache because the selection belongs to the table while the
  // cache follows current_. Of several selected rows only the first is shown.
  if (!c || rows.isEmpty() || rows.first().row() >= c->rows().size()) {
    info_->display(nullptr);
    return;
  }
  const QByteArray line = c->rows().at(rows.first().row()).serialized;
  // The library's own function destroys the feature when this method returns, so the pane gets a
  // pointer to an object that lives only as long as this call.
  std::unique_ptr<vex::v1_1::IFeature, void (*)(vex::v1_1::IFeature*)> feature(VEX_createFeature(),
                                                                               VEX_destroyFeature);
  // A line that cannot be rebuilt empties the pane, so that the previous feature does not stay on
  // show.
  if (feature->rebuild(line.constData(), uint32_t(line.size()), VEXObsoleteStringArrayImp()))
    info_->display(feature.get());
  else
    info_->display(nullptr);
}

bool QVEXLKController::saveViewspace(const QString& path)
{
  QVEXViewspace viewspace;
  viewspace.setWorkingDirectory(QDir::currentPath());
  // The view has to be there before the loop, because addDataset ignores an index without a view.
  // The clean-up flag stays off, so the file does not ask for the datasets to be deleted.
  viewspace.views().append(QVEXViewspace::View());
  for (const Dataset& d : datasets_)
    viewspace.addDataset(0, d.entry.format, d.entry.path, d.entry.parameters);
  QVEXJsonViewspaceSaver saver;
  return saver.saveToFile(QUrl::fromLocalFile(path), viewspace);
}
