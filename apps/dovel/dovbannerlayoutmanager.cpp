/*
 * Creates, places and measures the parts of a node's banner, such as its picture, title and
 * buttons. arrange walks the object's list of parts from the left up to the title and from the
 * right back to it, and gives the title the space between. minimumBannerSize adds up the live
 * parts; rememberLook stores their measures under a key, from which measureFromLook can size a
 * similar banner without touching any parts. These sums have to stay in step, or a node would
 * change size once its parts exist. The stored looks are shared by all items.
 */
#include "dovbannerlayoutmanager.h"

#include "dovfeaturecachebutton.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicstextitem.h"
#include "dovguitheme.h"
#include "dovnodecollapsebutton.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovobjectimageitem.h"
#include "dovparameterbutton.h"

#include <qvexext/qvexthemesettings.h>
#include <vexuicore/settingsmanager.h>

#include <QGraphicsItem>
#include <QHash>
#include <QPointer>

#include <limits>

namespace {

// Accepts a null item, because minimumBannerSize asks for the theme before it tests its item.
DovGUITheme* themeOf(DovNodeComponentGraphicsItem* item)
{
  DovGraphicsItemDelegate* d = item ? item->delegate() : nullptr;
  DovGUITheme* theme = d ? d->theme() : nullptr;
  return theme ? theme : DovGUITheme::instance();
}

// What one look's parts measured, in the order minimumBannerSize adds
// them up (so that the sums come out the same to the last bit).
struct MeasuredLook
{
  // One entry for each part that existed when the look was taken. The margin is kept apart from
  // the width, since adding a ready-made sum could round differently.
  struct Part
  {
    qreal margin = 0;
    qreal width = 0; // unused for the title, whose width is its text's
    qreal height = 0;
    bool title = false;
  };
  qreal edges = 0;
  qreal height = 0;
  // Mirrors the early return of minimumBannerSize for an empty set of parts.
  bool noParts = false;
  QList<Part> parts;
  // Only the title's font belongs to the look, not its text. measureFromLook measures each
  // object's own title with it, so nodes that differ only in their titles share one entry.
  QFont titleFont;
  bool hasTitle = false;
};

// Past this many looks the table starts again.
constexpr qsizetype kMostLooks = 10'000;

// Everything the banner parts' sizes follow: the theme and its generation,
// the kind and its list of parts, the font the theme gives the kind, and
// the object states the parts show.
struct LookKey
{
  // The address serves only to tell themes apart and is not followed.
  quintptr theme = 0;
  // A new generation makes the older entries unreachable; they stay in the table until it is
  // cleared.
  quint64 generation = 0;
  int kind = 0;
  bool dark = false;
  QFont font;
  QString states; // the parts, the picture name and the states
  bool operator==(const LookKey& other) const
  {
    return theme == other.theme && generation == other.generation && kind == other.kind &&
           dark == other.dark && states == other.states && font == other.font;
  }
};

// Each field hashed here is also compared in operator==, so equal keys hash alike. A new field
// must reach operator== at least, or two different looks would pass for one and hand out each
// other's sizes.
size_t qHash(const LookKey& key, size_t seed = 0)
{
  return qHashMulti(seed, key.theme, key.generation, key.kind, key.dark, key.states, key.font);
}

// One table for all items, created on first use. It has no lock, so it is to be used from the GUI
// thread only, like the items it measures.
QHash<LookKey, MeasuredLook>& measuredLooks()
{
  static QHash<LookKey, MeasuredLook> looks;
  return looks;
}

// Whether the last arrangement boxed the title (its font then takes the
// theme's text height) and would do so again: the look is only known for
// a node laid out at a size.
bool laysOutTitle(DovNodeComponentGraphicsItem* item, const DovObjProps* info, DovGUITheme* theme)
{
  const QRectF r = item->layoutRect();
  double bannerHeight = theme->bannerHeight(info->objectType());
  if (bannerHeight <= 0)
    bannerHeight = r.height();
  // These are the conditions under which arrange goes on, so both have to change together. With a
  // theme height of 0 and a rectangle of 50 by 30, the height becomes 30 and the answer is true
  // for a visible object.
  return info->isVisible() && r.width() > 0 && bannerHeight > 0;
}

// The look of the object; none (false) for objects whose parts read more
// than the key holds (bookmarks choose their buttons' pictures by colour).
bool lookKey(const DovObjProps* info, DovGUITheme* theme, LookKey& key)
{
  const int kind = info->objectType();
  if (kind == DovObjProps::Bookmark)
    return false;
  key.theme = quintptr(theme);
  key.generation = QVEXThemeSettings::instance()->generation();
  key.kind = kind;
  key.dark = ui::core::SettingsManager::darkMode_;
  key.font = theme->objectFont(kind);
  QString& states = key.states;
  states.reserve(64);
  for (DovObjProps::BannerComponent part : DovBannerLayoutManager::componentList(info)) {
    // The separator keeps lists apart: parts 1 and 12 give "1,12,", while parts 11 and 2 would
    // otherwise run together into the same "112".
    states += QString::number(int(part));
    states += QLatin1Char(',');
  }
  states += QLatin1Char('|');
  states += info->imageName();
  // A missing property still adds its bar, so each value keeps its position in the string. A
  // property that starts to affect a part's size has to be added here, or nodes of different sizes
  // would share a look.
  for (int property :
       {DovObjProps::PropEnabled, DovObjProps::PropCollapsed, DovObjProps::PropDisclosure,
        DovObjProps::PropParameterState, DovObjProps::PropCacheState, DovObjProps::PropCacheViewing,
        DovObjProps::PropBannerImage, DovObjProps::PropItalic, DovObjProps::PropDataSource}) {
    states += QLatin1Char('|');
    if (info->hasProperty(property))
      states += info->property(property).toString();
  }
  return true;
}

} // namespace

DovBannerLayoutManager::~DovBannerLayoutManager() = default;

// Both managers are shared by all items and stay owned here, so callers must not delete the
// result. Whatever belongs to one item has to come in through the item and its set of parts.
DovBannerLayoutManager* DovBannerLayoutManager::forKind(int kind)
{
  // Function-local statics: created once, on first use, thread-safe.
  static DovBannerLayoutItemsMgr itemsManager;
  static DovBannerLayoutEmptyMgr emptyManager;
  // True when the kind has no bit outside the mask: 0x1 and 0x10 pass, 0x2 does not. Zero would
  // pass the mask test as well and is therefore ruled out on its own.
  if (kind != 0 && (kind & ~0x4F071) == 0)
    return &itemsManager;
  return &emptyManager;
}

// An empty list stands for a missing record, a missing property and a value of a type that cannot
// be read, so callers simply loop over the result.
QList<DovObjProps::BannerComponent> DovBannerLayoutManager::componentList(const DovObjProps* info)
{
  QList<DovObjProps::BannerComponent> list;
  if (!info)
    return list;
  const QVariant value = info->property(DovObjProps::PropBannerComponents);
  if (!value.isValid())
    return list;
  const QMetaType wanted = QMetaType::fromType<QList<DovObjProps::BannerComponent>>();
  if (value.metaType() == wanted)
    return value.value<QList<DovObjProps::BannerComponent>>();
  if (QMetaType::canConvert(value.metaType(), wanted)) {
    QMetaType::convert(value.metaType(), value.constData(), wanted, &list);
    return list;
  }
  // A plain list of numbers serves as well.
  if (value.canConvert<QVariantList>()) {
    // An entry of 3 becomes BannerComponent(3). toInt gives 0 for an entry that is not a number,
    // and that 0 goes into the list too.
    for (const QVariant& entry : value.toList())
      list << DovObjProps::BannerComponent(entry.toInt());
  }
  return list;
}

// Returns the part if it exists and otherwise creates and stores it, so parts come into being
// during arrange. A kind without an item gives null and is not stored, which keeps null pointers
// out of the set.
QGraphicsItem* DovBannerLayoutManager::component(DovNodeComponentGraphicsItem* item,
                                                 DovObjProps::BannerComponent kind,
                                                 DovBannerComponents& components)
{
  if (QGraphicsItem* existing = components.value(kind, nullptr))
    return existing;
  // The item tells its parts of its record (forwardInfo).
  DovGraphicsItem::ForwardedPartScope forwarded(item);
  QGraphicsItem* created = createComponent(item, kind);
  if (created)
    components.insert(kind, created);
  return created;
}

QGraphicsItem* DovBannerLayoutItemsMgr::createComponent(DovNodeComponentGraphicsItem* item,
                                                        DovObjProps::BannerComponent kind)
{
  if (!item)
    return nullptr;
  DovGraphicsItemDelegate* delegate = item->delegate();
  switch (kind) {
  case DovObjProps::ObjectImage:
    return new DovObjectImageItem(themeOf(item), item);
  case DovObjProps::ExpandCollapseButton: {
    auto* button = new DovNodeCollapseButton(item);
    // The handler copies the id and not the item, so the edit names the object without relying on
    // this item.
    const DovObjectID id = item->objectId();
    // The button asks; the collapse itself is one undoable document edit.
    QObject::connect(button, &DovAbstractCanvasButton::clicked, button, [delegate, id](bool collapse) {
      if (delegate)
        DovNodeCollapseButton::applyCollapse(delegate->canvas(), id, collapse);
    });
    return button;
  }
  case DovObjProps::Title: {
    auto* title = new DovGraphicsTextItem(item, false, false);
    const DovObjProps* info = item->objectInfo();
    QFont font = title->font();
    const int objectKind = info ? info->objectType() : 0;
    // Italic takes precedence: an italic title of one of the four kinds below does not become
    // demi-bold.
    if (info && info->property(DovObjProps::PropItalic).toBool())
      font.setStyle(QFont::StyleItalic);
    else if (objectKind == DovObjProps::Bookmark || objectKind == DovObjProps::SubDocIONode ||
             objectKind == DovObjProps::RecordNode || objectKind == DovObjProps::Transformer)
      font.setWeight(QFont::DemiBold);
    title->setFont(font);
    QObject::connect(title, &DovGraphicsTextItem::doneEditing, item,
                     &DovNodeComponentGraphicsItem::commitTitleEdit);
    return title;
  }
  case DovObjProps::ParameterButton: {
    auto* button = new DovParameterButton(item);
    // The QPointer turns null when the item is destroyed, so a click that arrives after that does
    // nothing.
    QPointer<DovNodeComponentGraphicsItem> owner(item);
    QObject::connect(button, &DovAbstractCanvasButton::clicked, button, [delegate, owner](bool) {
      if (delegate && owner)
        delegate->editProperties(owner);
    });
    return button;
  }
  case DovObjProps::FeatureCacheButton:
    return new DovFeatureCacheButton(item);
  default:
    // InputPortSpace ends up here: it is only room, not an item. arrange adds its width itself and
    // skips the null result.
    return nullptr;
  }
}

void DovBannerLayoutItemsMgr::arrange(DovNodeComponentGraphicsItem* item, DovBannerComponents& components)
{
  if (!item)
    return;
  DovObjProps* info = item->objectInfo();
  if (!info)
    return;
  DovGUITheme* theme = themeOf(item);
  const int kind = info->objectType();
  const QRectF r = item->layoutRect();
  double bannerHeight = theme->bannerHeight(kind);
  if (bannerHeight <= 0)
    bannerHeight = r.height();
  if (!info->isVisible() || r.width() <= 0 || bannerHeight <= 0)
    return;

  const QList<DovObjProps::BannerComponent> list = componentList(info);
  // Starts with the parts that exist and loses each kind the list names. What is left over at the
  // end is no longer listed and gets deleted.
  DovBannerComponents remaining = components;

  // Left pass: from the left edge up to and including a visible title.
  double x = r.x() + theme->bannerLeftEdgeMargin(info);
  // The port space counts only as the first entry; anywhere else in the list it adds nothing.
  if (!list.isEmpty() && list.first() == DovObjProps::InputPortSpace)
    x += theme->bannerInputPortWidth();
  for (DovObjProps::BannerComponent k : list) {
    QGraphicsItem* c = component(item, k, components);
    if (!c)
      continue;
    // Struck off before the visibility test, so a hidden part takes no room but is kept for when
    // it is shown again.
    remaining.remove(k);
    if (!c->isVisible())
      continue;
    const QRectF b = c->boundingRect();
    // Centres the part vertically and moves on by margin and width. With x at 4, a margin of 2 and
    // a part of 16 by 16 in a banner 24 high, the part sits at (6, 4) and x becomes 22.
    c->setPos(x + theme->bannerMargin(info, k), (bannerHeight - b.height()) / 2);
    x = c->pos().x() + c->boundingRect().width();
    if (k == DovObjProps::Title)
      break;
  }

  // Right pass: from the right edge back to the title, which fills the rest.
  auto* title = dynamic_cast<DovGraphicsTextItem*>(components.value(DovObjProps::Title, nullptr));
  // If the set holds no title, there is nothing to stretch and the parts stay where the left pass
  // put them.
  if (title) {
    double right = r.x() + r.width() - theme->bannerRightEdgeMargin(info);
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
      const DovObjProps::BannerComponent k = *it;
      QGraphicsItem* c = component(item, k, components);
      if (!c)
        continue;
      remaining.remove(k);
      if (!c->isVisible())
        continue;
      const double y = (bannerHeight - c->boundingRect().height()) / 2;
      // The title's margin is taken off before the loop ends, so the title keeps a gap on its
      // right. From 196, a button with margin 2 and width 16 lands at 178, and a title margin of 2
      // leaves 176; a title starting at 24 then gets a box 152 wide.
      right -= theme->bannerMargin(info, k);
      if (k == DovObjProps::Title)
        break;
      right -= c->boundingRect().width();
      c->setPos(right, y);
    }
    title->setTextBoxSize(QSizeF(right - title->pos().x(), theme->textHeight(kind)));
  }

  // Components the object no longer lists.
  for (auto it = remaining.cbegin(); it != remaining.cend(); ++it) {
    // Taken out of the set before it is deleted, so the set does not keep a pointer to a dead
    // item. The loop runs over the separate copy, which stays unchanged.
    QGraphicsItem* gone = components.take(it.key());
    delete gone;
  }
}

// Measures only parts that already exist and creates none; a listed part that is not made yet adds
// neither width nor margin.
QSizeF DovBannerLayoutItemsMgr::minimumBannerSize(DovNodeComponentGraphicsItem* item,
                                                  const DovBannerComponents& components)
{
  DovGUITheme* theme = themeOf(item);
  const DovObjProps* info = item ? item->objectInfo() : nullptr;
  const int kind = info ? info->objectType() : 0;
  double height = qMax(theme->bannerHeight(kind), 0.0);
  double width = theme->bannerLeftEdgeMargin(info) + theme->bannerRightEdgeMargin(info);
  if (components.isEmpty())
    return QSizeF(width, height);
  for (DovObjProps::BannerComponent k : componentList(info)) {
    QGraphicsItem* c = components.value(k, nullptr);
    if (!c)
      continue;
    const QRectF b = c->boundingRect();
    height = qMax(height, b.height());
    width += theme->bannerMargin(info, k);
    if (k == DovObjProps::Title) {
      auto* titleItem = dynamic_cast<DovGraphicsTextItem*>(c);
      // The text's own width counts, not that of the box, which arrange has stretched to fill the
      // banner; counting the box would keep a widened banner from shrinking. Edges of 8, a picture
      // of 2 + 16 and a title of 2 + 80 make 108.
      const QSizeF text = titleItem ? titleItem->textSize() : b.size();
      width += text.width();
      height = qMax(height, text.height());
    } else {
      width += b.width();
    }
  }
  return QSizeF(width, height);
}

// Belongs after arrange: a title whose box does not have the theme's text height yet is turned
// away, and so is an item without a usable size.
void DovBannerLayoutItemsMgr::rememberLook(DovNodeComponentGraphicsItem* item,
                                           const DovBannerComponents& components)
{
  const DovObjProps* info = item ? item->objectInfo() : nullptr;
  if (!info)
    return;
  DovGUITheme* theme = themeOf(item);
  if (!laysOutTitle(item, info, theme))
    return;
  auto* title = dynamic_cast<DovGraphicsTextItem*>(components.value(DovObjProps::Title, nullptr));
  // A title being edited, or one whose box the last arrangement did not
  // set, has another font than a new one would get.
  if (title && (title->isEditing() || title->isRichText() ||
                title->textBoxSize().height() != theme->textHeight(info->objectType())))
    return;
  LookKey key;
  // The first measurement of a look stays; later nodes with the same key leave it as it is.
  if (!lookKey(info, theme, key) || measuredLooks().contains(key))
    return;
  MeasuredLook look;
  look.edges = theme->bannerLeftEdgeMargin(info) + theme->bannerRightEdgeMargin(info);
  look.height = qMax(theme->bannerHeight(info->objectType()), 0.0);
  look.noParts = components.isEmpty();
  for (DovObjProps::BannerComponent k : componentList(info)) {
    QGraphicsItem* c = components.value(k, nullptr);
    if (!c)
      continue;
    MeasuredLook::Part part;
    part.margin = theme->bannerMargin(info, k);
    part.height = c->boundingRect().height();
    // Set only for a real text item. A title of another type is added with its recorded width,
    // which matches what minimumBannerSize does with it.
    part.title = k == DovObjProps::Title && title;
    part.width = c->boundingRect().width();
    look.parts.append(part);
  }
  if (title) {
    look.titleFont = title->font();
    look.hasTitle = true;
  }
  // The whole table is dropped before the insertion, so it does not grow beyond kMostLooks entries
  // and the new look is kept.
  if (measuredLooks().size() >= kMostLooks)
    measuredLooks().clear();
  measuredLooks().insert(key, look);
}

// On false the measure is left untouched and the caller has to get the size from real parts. On
// true it holds what minimumBannerSize would give, with this object's title text measured afresh.
bool DovBannerLayoutItemsMgr::measureFromLook(DovNodeComponentGraphicsItem* item, ShelvedMeasure& measure)
{
  const DovObjProps* info = item ? item->objectInfo() : nullptr;
  if (!info || measuredLooks().isEmpty())
    return false;
  DovGUITheme* theme = themeOf(item);
  if (!laysOutTitle(item, info, theme))
    return false;
  LookKey key;
  if (!lookKey(info, theme, key))
    return false;
  const auto found = measuredLooks().constFind(key);
  if (found == measuredLooks().constEnd())
    return false;
  const MeasuredLook& look = found.value();
  // As minimumBannerSize adds it up from the parts.
  double height = look.height;
  double width = look.edges;
  // Minus infinity loses against any height in qMax, so it cannot raise the banner. A look without
  // a title also reports it as its titleHeight.
  QSizeF text(0, -std::numeric_limits<qreal>::infinity());
  if (look.hasTitle)
    text = DovGraphicsTextItem::plainTextSize(look.titleFont, info->title());
  if (!look.noParts) {
    // Margin and width are added one after the other, in the order used by minimumBannerSize.
    // Floating-point sums depend on that order, and a different one could shift the result by a
    // last bit.
    for (const MeasuredLook::Part& part : look.parts) {
      height = qMax(height, part.height);
      width += part.margin;
      if (part.title) {
        width += text.width();
        height = qMax(height, text.height());
      } else {
        width += part.width;
      }
    }
  }
  measure.bannerMinimum = QSizeF(width, height);
  measure.titleHeight = text.height();
  return true;
}

// Changes that show in LookKey, such as a new theme generation, miss the old entries by
// themselves. This call is for dropping all measurements at once; the table fills again through
// rememberLook.
void DovBannerLayoutItemsMgr::forgetLooks() { measuredLooks().clear(); }
