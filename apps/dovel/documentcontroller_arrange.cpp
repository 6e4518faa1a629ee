// Arranging a generated workspace: the network is laid out, the reader and
// the writer feature types each get a sticky bookmark, and the view moves
// to the content.

#include "documentcontroller.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitem.h"
#include "dovguitheme.h"

#include "dovmaindoc.h"
#include "dovnodes.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/localizer.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/valuetypes.h"

#include <QCoreApplication>
#include <QGraphicsScene>

#include <limits>

namespace {

// The colour of the generated bookmarks when no palette entry fits.
ui::core::Colour<int> fallbackColour()
{
  ui::core::Colour<int> colour;
  colour.c1 = 213;
  colour.c2 = 183;
  colour.c3 = 148;
  colour.alpha = 255;
  return colour;
}

// The entry's colour for the current theme, the other one when that is
// not valid.
ui::core::Colour<int> themeColour(const ui::core::PaletteColor& entry)
{
  const bool dark = ui::core::SettingsManager::darkMode_;
  const ui::core::Colour<int>& wanted = dark ? entry.darkColour : entry.lightColour;
  const ui::core::Colour<int>& other = dark ? entry.lightColour : entry.darkColour;
  return wanted.isValid() ? wanted : other;
}

bool mentionsReaderOrWriter(const QString& name)
{
  const QStringList words = {QStringLiteral("reader"), QStringLiteral("writer"),
                             ui::core::Localizer::localize(QStringLiteral("reader")),
                             ui::core::Localizer::localize(QStringLiteral("writer"))};
  for (const QString& word : words)
    if (!word.isEmpty() && name.contains(word, Qt::CaseInsensitive))
      return true;
  return false;
}

// The palette entry for the generated bookmarks: an exact "Reader/Writer"
// name first, then the last name that mentions readers or writers, else
// the active entry nearest to the fallback colour.
const ui::core::PaletteColor* chooseEntry(const QList<ui::core::PaletteColor>& palette,
                                          const ui::core::Colour<int>& fallback)
{
  const QString localized = ui::core::Localizer::localize(QStringLiteral("Reader/Writers"));
  const ui::core::PaletteColor* chosen = nullptr;
  bool nameMatched = false;
  double best = std::numeric_limits<double>::max();
  for (const ui::core::PaletteColor& entry : palette) {
    if (entry.name == QLatin1String("Reader/Writer") || entry.name == localized)
      return &entry;
    if (mentionsReaderOrWriter(entry.name)) {
      chosen = &entry;
      nameMatched = true;
      continue;
    }
    if (nameMatched || !entry.active)
      continue;
    const ui::core::Colour<int> c = themeColour(entry);
    const double d1 = c.c1 - fallback.c1;
    const double d2 = c.c2 - fallback.c2;
    const double d3 = c.c3 - fallback.c3;
    const double distance = d1 * d1 + d2 * d2 + d3 * d3;
    if (distance < best) {
      best = distance;
      chosen = &entry;
    }
  }
  return chosen;
}

} // namespace

void DocumentController::arrangeGeneratedWorkspace(DovMainDoc* mainDoc)
{
  auto* notifier = mainDoc ? dynamic_cast<DovDocCanvasNotifier*>(mainDoc->appNotifier()) : nullptr;
  DovCanvas* canvas = notifier ? notifier->firstCanvas() : nullptr;
  if (!canvas)
    return;
  canvas->arrangeNetwork();

  if (DovSettingsMgr::getAddBookmarkToGenerate()) {
    RecordNodeMgr* records = mainDoc->recordNodeMgr();
    const QList<DovRecordNode*> readers = records->getList(true);
    const QList<DovRecordNode*> writers = records->getList(false);
    const QList<DovNode*> others = canvas->document() ? canvas->document()->getNodes() : QList<DovNode*>();
    DovObject* first = !readers.isEmpty()   ? static_cast<DovObject*>(readers.first())
                       : !writers.isEmpty() ? static_cast<DovObject*>(writers.first())
                       : !others.isEmpty()  ? static_cast<DovObject*>(others.first())
                                            : nullptr;
    if (first)
      first->notifyOfChange(DovObjProps::ModGeneral, false);
    // The canvas makes its items for the new objects.
    QCoreApplication::processEvents();
    const QList<DovObject*> readerObjects(readers.cbegin(), readers.cend());
    const QList<DovObject*> writerObjects(writers.cbegin(), writers.cend());
    bookmarkGeneratedNodes(canvas, true, readerObjects, fallbackColour());
    bookmarkGeneratedNodes(canvas, false, writerObjects, fallbackColour());
  }

  DovGUITheme* theme = DovGUITheme::instance();
  const double hs = theme->layoutHorizontalSpace();
  const double vs = theme->layoutVerticalSpace();
  const QRect viewport = canvas->viewportSize();
  const QRectF v(viewport.left(), viewport.top(), viewport.right() - viewport.left() + 1,
                 viewport.bottom() - viewport.top() + 1);
  const QRectF bounds = canvas->scene()->itemsBoundingRect();
  canvas->moveViewport(
      QRectF(QPointF(bounds.x() - hs, bounds.y() - vs), QPointF(v.x() + v.width(), v.y() + v.height())));
  // The view keeps the document's view position when it is laid out or
  // shown: the document records where the view now is.
  if (DovDoc* doc = canvas->document()) {
    const QPointF corner = canvas->visibleSceneRect().topLeft();
    doc->setViewPosition(QPointF(corner.x(), -corner.y()));
  }
}

void DocumentController::bookmarkGeneratedNodes(DovCanvas* canvas, bool reader,
                                                const QList<DovObject*>& objects,
                                                const ui::core::Colour<int>& colour)
{
  if (!canvas || objects.isEmpty() || !canvas->document())
    return;
  const QList<ui::core::PaletteColor> palette =
      ui::core::SettingsManager::instance()->getDefaultBookmarkPalette();
  const ui::core::PaletteColor* entry = chooseEntry(palette, colour);

  bool any = false;
  double minX = 0, maxY = 0, maxRight = 0, minBottom = 0;
  for (DovObject* object : objects) {
    DovGraphicsItem* item = canvas->sceneController()->itemForObject(object->id());
    if (!item)
      continue;
    auto* node = dynamic_cast<DovNode*>(object);
    if (!node)
      continue;
    const QPointF p = node->position();
    const QRectF r = item->boundingRect();
    if (!any) {
      minX = p.x();
      maxY = p.y();
      maxRight = p.x() + r.width();
      minBottom = p.y() - r.height();
      any = true;
      continue;
    }
    minX = qMin(minX, p.x());
    maxY = qMax(maxY, p.y());
    maxRight = qMax(maxRight, p.x() + r.width());
    minBottom = qMin(minBottom, p.y() - r.height());
  }
  if (!any)
    return;

  DovGUITheme* theme = DovGUITheme::instance();
  const int margin = int(theme->componentMargin(DovObjProps::Bookmark) * 2 + 15);
  const double banner = theme->bannerHeight(DovObjProps::Bookmark);
  const double left = reader ? minX - 35 - margin : minX - margin - 30;
  const double right = maxRight + margin;
  const double top = maxY + banner + margin;
  const double bottom = minBottom - margin;

  DovBookmarkNode* bookmark = canvas->document()->addBookmark(DovObject::INVALID_ID);
  if (!bookmark)
    return;
  bookmark->setPosition(QPointF(left, top));
  bookmark->setSize(QSizeF(right - left, top - bottom), true);
  // The enclosed objects are its contents from the start: a sticky
  // bookmark keeps them, and its rectangle is the one computed above.
  for (DovObject* object : objects)
    if (canvas->sceneController()->itemForObject(object->id()))
      bookmark->addToContents(object, false);
  bookmark->setSticky(true);
  bookmark->setName(reader ? tr("Reader Feature Types") : tr("Writer Feature Types"));
  if (entry)
    bookmark->setColour(themeColour(*entry), entry->name);
  else
    bookmark->setColour(colour, QString());
}
