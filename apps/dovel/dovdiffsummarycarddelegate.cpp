#include "dovdiffsummarycarddelegate.h"

#include "dovguitheme.h"

#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvexutils.h"
#include "qvexres/qvexresourcemanager.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

// Shared by every card of every summary view.
struct SharedCardState
{
  QPersistentModelIndex hoveredCard;
  QPersistentModelIndex hoveredLink;
  bool groupPressPending = false;
  bool linkPressPending = false;
  bool cardPressPending = false;
  bool fontsReady = false;
  QFont cardFont;
  QFont groupFont;
  QFont linkFont;
  QHash<int, QIcon> icons;
};

SharedCardState& shared()
{
  static SharedCardState state;
  return state;
}

void ensureFonts(const QFont& optionFont)
{
  SharedCardState& s = shared();
  if (s.fontsReady)
    return;
  s.cardFont = optionFont;
  s.groupFont = optionFont;
  s.groupFont.setWeight(QFont::Bold);
  s.linkFont = optionFont;
  s.linkFont.setPointSize(qvex::adjustedFontSize(0));
  s.fontsReady = true;
}

QFont linkFont(bool hovered)
{
  QFont font = shared().linkFont;
  font.setUnderline(hovered);
  return font;
}

const QIcon& componentIcon(int componentType)
{
  SharedCardState& s = shared();
  if (s.icons.isEmpty()) {
    using qvexres::Icon;
    const std::pair<int, Icon> keys[] = {{1, Icon::kTransformer},
                                         {2, Icon::kTransformer},
                                         {4, Icon::kCustomTransformerInput},
                                         {5, Icon::kCustomTransformerOutput},
                                         {6, Icon::kConnectCurve},
                                         {7, Icon::kReader},
                                         {8, Icon::kWriter},
                                         {9, Icon::kFeatureTypeEnabled},
                                         {10, Icon::kFeatureTypeEnabled},
                                         {11, Icon::kWorkspaceDefaults},
                                         {12, Icon::kVexVessenParameter},
                                         {13, Icon::kUserParameterPublished}};
    for (const auto& [type, key] : keys)
      s.icons.insert(type, QVEXResourceManager::getResourceIcon(key));
  }
  static const QIcon none;
  const auto it = s.icons.constFind(componentType);
  return it == s.icons.cend() ? none : *it;
}

QColor themeColour(ui::core::Colour<int> (QVEXThemeSettings::*getter)() const)
{
  return DovGUITheme::toColor((QVEXThemeSettings::instance()->*getter)());
}

QString detailsText() { return QCoreApplication::translate("DovDiffLeafCard", "Details"); }

QPoint roundedPosition(QEvent* event)
{
  if (auto* mouse = dynamic_cast<QMouseEvent*>(event))
    return mouse->position().toPoint();
  if (auto* hover = dynamic_cast<QHoverEvent*>(event))
    return hover->position().toPoint();
  return {};
}

bool sameIndex(const QModelIndex& a, const QModelIndex& b) { return a == b; }

void drawText(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect, const QString& text)
{
  QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  style->drawItemText(painter, rect, Qt::AlignLeft | Qt::AlignVCenter, option.palette,
                      option.state.testFlag(QStyle::State_Enabled), text, QPalette::NoRole);
}

QRect iconRect(const QRect& r)
{
  return QRect(QPoint(r.left() + 10, r.top()), QPoint(r.left() + 25, r.bottom()));
}

} // namespace

// ---------------------------------------------------------------------------

DovDiffAbstractCard::DovDiffAbstractCard(const QModelIndex& index)
    : m_name(index.data(Qt::DisplayRole).toString()),
      m_componentType(
          DovDiffSummaryItem::ComponentType(index.data(DovDiffSummaryItem::ComponentTypeRole).toInt())),
      m_changeType(DovDiffSummaryItem::ChangeType(index.data(DovDiffSummaryItem::ChangeTypeRole).toInt()))
{}

// --- group card

void DovDiffGroupCard::paint(QPainter* painter, const QStyleOptionViewItem& option)
{
  painter->save();
  const QModelIndex index = option.index;
  const bool active = index.flags().testFlag(Qt::ItemIsUserCheckable);
  const bool hovered =
      active && (sameIndex(index, shared().hoveredCard) || option.state.testFlag(QStyle::State_MouseOver));
  painter->fillRect(option.rect, hovered ? themeColour(&QVEXThemeSettings::diffCardHoverColour)
                                         : themeColour(&QVEXThemeSettings::diffDisabledCardBackgroundColour));
  using qvexres::Icon;
  const Icon arrow = !active                                     ? Icon::kRightDisabled
                     : option.state.testFlag(QStyle::State_Open) ? Icon::kDown
                                                                 : Icon::kRight;
  QVEXResourceManager::getResourceIcon(arrow).paint(painter, iconRect(option.rect), Qt::AlignCenter,
                                                    QIcon::Normal, QIcon::Off);
  painter->setFont(shared().groupFont);
  painter->setPen(!active   ? themeColour(&QVEXThemeSettings::diffDisabledCardTextColour)
                  : hovered ? themeColour(&QVEXThemeSettings::diffGroupCardHoveredTextColour)
                            : themeColour(&QVEXThemeSettings::diffGroupCardTextColour));
  const QRect text(QPoint(option.rect.left() + 35, option.rect.top()),
                   QPoint(option.rect.right() - 10, option.rect.bottom()));
  drawText(painter, option, text, option.text);
  painter->restore();
}

QSize DovDiffGroupCard::sizeHint(const QStyleOptionViewItem&, const QModelIndex&)
{
  const QSize size = QFontMetrics(shared().cardFont).size(0, m_name);
  return {size.width() + 46, size.height() + 20};
}

bool DovDiffGroupCard::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
  const QPoint position = roundedPosition(event);
  bool& pending = shared().groupPressPending;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
    pending = option.rect.contains(position);
    break;
  case QEvent::MouseButtonRelease:
    if (pending && option.rect.contains(position)) {
      pending = false;
      emit toggleExpandState(index);
    } else {
      pending = false;
    }
    break;
  default:
    pending = false;
    break;
  }
  return true;
}

bool DovDiffGroupCard::hoverEvent(QEvent* event, const QStyleOptionViewItem&, const QModelIndex& index)
{
  SharedCardState& s = shared();
  switch (event->type()) {
  case QEvent::HoverEnter:
  case QEvent::HoverMove: {
    if (sameIndex(index, s.hoveredCard))
      return false;
    const QModelIndex previous = s.hoveredCard;
    s.hoveredCard = index;
    emit update(previous);
    emit update(index);
    return true;
  }
  case QEvent::HoverLeave: {
    const QModelIndex previous = s.hoveredCard;
    s.hoveredCard = QModelIndex();
    emit update(previous);
    return true;
  }
  default:
    return false;
  }
}

// --- leaf card

DovDiffLeafCard::DovDiffLeafCard(const QModelIndex& index, int emptyChangeType)
    : DovDiffAbstractCard(index), m_emptyChangeType(emptyChangeType)
{
  // The right side's list shows the component as the right side holds it.
  if (emptyChangeType == 3)
    if (const QVariant after = index.data(DovDiffSummaryItem::AfterTextRole); after.isValid())
      m_name = after.toString();
}

QRect DovDiffLeafCard::linkRect(const QRect& r, const QModelIndex& index) const
{
  const QSize size = QFontMetrics(linkFont(sameIndex(index, shared().hoveredLink))).size(0, detailsText());
  const int right = r.right() - 10;
  const int left = right - (size.width() + 3);
  const int top = (r.top() + r.bottom()) / 2 - (size.height() - 1) / 2;
  return QRect(QPoint(left, top), QSize(right - left + 1, size.height()));
}

void DovDiffLeafCard::paint(QPainter* painter, const QStyleOptionViewItem& option)
{
  painter->save();
  const QModelIndex index = option.index;
  const QRect link = linkRect(option.rect, index);
  const QRect name(QPoint(option.rect.left() + 35, option.rect.top()),
                   QPoint(link.left() - 10, option.rect.bottom()));
  const bool linkHovered = sameIndex(index, shared().hoveredLink);
  const bool hovered = !linkHovered && (sameIndex(index, shared().hoveredCard) ||
                                        option.state.testFlag(QStyle::State_MouseOver));
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const bool empty = m_changeType == m_emptyChangeType;

  QColor background;
  QColor accent;
  if (empty) {
    background = themeColour(&QVEXThemeSettings::diffEmptyCardBackgroundColour);
    accent = themeColour(&QVEXThemeSettings::diffEmptyCardAccentColour);
  } else if (m_changeType == DovDiffSummaryItem::Modified) {
    background = themeColour(&QVEXThemeSettings::diffModifiedCardBackgroundColour);
    accent = themeColour(&QVEXThemeSettings::diffModifiedCardAccentColour);
  } else if (m_changeType == DovDiffSummaryItem::Deleted) {
    background = themeColour(&QVEXThemeSettings::diffDeletedCardBackgroundColour);
    accent = themeColour(&QVEXThemeSettings::diffDeletedCardAccentColour);
  } else if (m_changeType == DovDiffSummaryItem::Added) {
    background = themeColour(&QVEXThemeSettings::diffAddedCardBackgroundColour);
    accent = themeColour(&QVEXThemeSettings::diffAddedCardAccentColour);
  } else {
    background = themeColour(&QVEXThemeSettings::diffDisabledCardBackgroundColour);
  }

  painter->setRenderHint(QPainter::Antialiasing, true);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(option.rect), 3.0, 3.0, Qt::AbsoluteSize);
  painter->fillPath(shape, selected  ? themeColour(&QVEXThemeSettings::diffCardSelectColour)
                           : hovered ? themeColour(&QVEXThemeSettings::diffCardHoverColour)
                                     : background);
  painter->setPen(themeColour(&QVEXThemeSettings::diffCardOutlineColour));
  painter->drawPath(shape);
  QPainterPath band;
  band.addRect(QRectF(option.rect.topLeft(), QSizeF(option.rect.width(), 2.0)));
  painter->fillPath(shape.intersected(band), accent);

  if (empty) {
    painter->setFont(linkFont(linkHovered));
    painter->setPen(selected  ? themeColour(&QVEXThemeSettings::diffEmptyCardSelectedTextColour)
                    : hovered ? themeColour(&QVEXThemeSettings::diffEmptyCardHoveredTextColour)
                              : themeColour(&QVEXThemeSettings::diffDisabledCardTextColour));
    drawText(
        painter, option, name,
        QCoreApplication::translate("DovDiffLeafCard", "There is no corresponding component on this side."));
    painter->restore();
    return;
  }
  componentIcon(m_componentType)
      .paint(painter, iconRect(option.rect), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
  painter->setFont(shared().cardFont);
  painter->setPen(hovered && !selected ? themeColour(&QVEXThemeSettings::diffCardHoveredTextColour)
                                       : themeColour(&QVEXThemeSettings::diffCardTextColour));
  const QString elided = QFontMetrics(shared().cardFont).elidedText(m_name, Qt::ElideRight, name.width());
  drawText(painter, option, name, elided);
  painter->setFont(linkFont(linkHovered));
  painter->setPen(hovered && !selected ? themeColour(&QVEXThemeSettings::diffCardHoveredOverviewTextColour)
                                       : themeColour(&QVEXThemeSettings::diffCardOverviewTextColour));
  drawText(painter, option, link, detailsText());
  painter->restore();
}

QSize DovDiffLeafCard::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index)
{
  const QSize size = QFontMetrics(shared().cardFont).size(0, m_name);
  const int linkWidth =
      QFontMetrics(linkFont(sameIndex(index, shared().hoveredLink))).size(0, detailsText()).width();
  return {size.width() + 46 + linkWidth + 10, size.height() + 20};
}

bool DovDiffLeafCard::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
  SharedCardState& s = shared();
  const QPoint position = roundedPosition(event);
  const QRect link = linkRect(option.rect, index);
  switch (event->type()) {
  case QEvent::MouseButtonDblClick:
    s.linkPressPending = false;
    s.cardPressPending = false;
    return true;
  case QEvent::MouseButtonPress:
    if (link.contains(position))
      s.linkPressPending = true;
    else
      s.cardPressPending = true;
    return true;
  case QEvent::MouseButtonRelease:
    if (s.linkPressPending && link.contains(position)) {
      s.linkPressPending = false;
      const QModelIndex previous = s.hoveredLink;
      s.hoveredLink = QModelIndex();
      emit update(previous);
      emit overviewTextClicked(index);
      return true;
    }
    if (s.cardPressPending) {
      s.cardPressPending = false;
      emit cardClicked(index);
      return true;
    }
    break;
  default:
    break;
  }
  s.linkPressPending = false;
  s.cardPressPending = false;
  return false;
}

bool DovDiffLeafCard::hoverEvent(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index)
{
  SharedCardState& s = shared();
  if (event->type() == QEvent::HoverLeave) {
    const QModelIndex previousCard = s.hoveredCard;
    s.hoveredCard = QModelIndex();
    emit update(previousCard);
    const QModelIndex previousLink = s.hoveredLink;
    s.hoveredLink = QModelIndex();
    emit update(previousLink);
    emit update(s.hoveredLink);
    emit propertyHoverChanged(false);
    return true;
  }
  if (event->type() != QEvent::HoverEnter && event->type() != QEvent::HoverMove)
    return false;
  const QPoint position = roundedPosition(event);
  const QRect link = linkRect(option.rect, index);
  if (link.contains(position) && !sameIndex(index, s.hoveredLink)) {
    const QModelIndex previousCard = s.hoveredCard;
    s.hoveredCard = QModelIndex();
    emit update(previousCard);
    const QModelIndex previousLink = s.hoveredLink;
    s.hoveredLink = index;
    emit update(previousLink);
    emit update(index);
    emit propertyHoverChanged(true);
    return true;
  }
  if (!link.contains(position) && s.hoveredLink.isValid()) {
    const QModelIndex previousLink = s.hoveredLink;
    s.hoveredLink = QModelIndex();
    emit update(previousLink);
    emit propertyHoverChanged(false);
    return true;
  }
  if (sameIndex(index, s.hoveredCard))
    return false;
  const QModelIndex previousCard = s.hoveredCard;
  s.hoveredCard = index;
  emit update(previousCard);
  emit update(index);
  return true;
}

// ---------------------------------------------------------------------------

DovDiffSummaryCardDelegate::DovDiffSummaryCardDelegate(int emptyChangeType, QObject* parent)
    : QStyledItemDelegate(parent), m_emptyChangeType(emptyChangeType)
{}

DovDiffAbstractCard* DovDiffSummaryCardDelegate::createCard(const QModelIndex& index) const
{
  const int changeType = index.data(DovDiffSummaryItem::ChangeTypeRole).toInt();
  const int componentType = index.data(DovDiffSummaryItem::ComponentTypeRole).toInt();
  if (changeType != 0 && componentType != 0)
    return new DovDiffLeafCard(index, m_emptyChangeType);
  if (changeType != 0 || componentType != 0)
    return new DovDiffGroupCard(index);
  return nullptr;
}

void DovDiffSummaryCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
  std::unique_ptr<DovDiffAbstractCard> card(createCard(index));
  if (!card)
    return;
  QStyleOptionViewItem copy(option);
  initStyleOption(&copy, index);
  ensureFonts(copy.font);
  card->paint(painter, copy);
}

QSize DovDiffSummaryCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  std::unique_ptr<DovDiffAbstractCard> card(createCard(index));
  if (!card)
    return {0, 0};
  QStyleOptionViewItem copy(option);
  initStyleOption(&copy, index);
  ensureFonts(copy.font);
  return card->sizeHint(copy, index);
}

bool DovDiffSummaryCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                             const QStyleOptionViewItem& option, const QModelIndex& index)
{
  const QEvent::Type type = event->type();
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                     type == QEvent::MouseButtonDblClick;
  std::unique_ptr<DovDiffAbstractCard> card(mouse ? createCard(index) : nullptr);
  if (!card)
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  QStyleOptionViewItem copy(option);
  initStyleOption(&copy, index);
  ensureFonts(copy.font);
  if (auto* leaf = qobject_cast<DovDiffLeafCard*>(card.get())) {
    connect(leaf, &DovDiffAbstractCard::overviewTextClicked, this,
            &DovDiffSummaryCardDelegate::overviewTextClicked);
    connect(leaf, &DovDiffAbstractCard::update, this, &DovDiffSummaryCardDelegate::update);
    connect(leaf, &DovDiffAbstractCard::cardClicked, this, &DovDiffSummaryCardDelegate::cardClicked);
  } else {
    connect(card.get(), &DovDiffAbstractCard::toggleExpandState, this,
            &DovDiffSummaryCardDelegate::toggleExpandState);
    connect(card.get(), &DovDiffAbstractCard::itemSelected, this, &DovDiffSummaryCardDelegate::itemSelected);
    if (type == QEvent::MouseButtonDblClick)
      return card->editorEvent(event, model, copy, index);
  }
  const bool base = QStyledItemDelegate::editorEvent(event, model, option, index);
  return card->editorEvent(event, model, copy, index) ? base : false;
}

bool DovDiffSummaryCardDelegate::hoverEvent(QEvent* event, QWidget* view, const QModelIndex& index,
                                            const QRect& rect)
{
  std::unique_ptr<DovDiffAbstractCard> card(createCard(index));
  if (!card) {
    const QModelIndex previous = shared().hoveredCard;
    shared().hoveredCard = QModelIndex();
    emit update(previous);
    return false;
  }
  QStyleOptionViewItem option;
  option.rect = rect;
  option.widget = view;
  if (view)
    ensureFonts(view->font());
  if (auto* leaf = qobject_cast<DovDiffLeafCard*>(card.get())) {
    connect(leaf, &DovDiffLeafCard::propertyHoverChanged, this,
            &DovDiffSummaryCardDelegate::propertyHoverChanged);
    connect(leaf, &DovDiffAbstractCard::update, this, &DovDiffSummaryCardDelegate::update);
  } else {
    connect(card.get(), &DovDiffAbstractCard::update, this, &DovDiffSummaryCardDelegate::update);
  }
  return card->hoverEvent(event, option, index);
}

void DovDiffSummaryCardDelegate::setCheckable(bool checkable, QAbstractItemModel* model)
{
  m_checkable = checkable;
  if (model)
    setCheckStateRecursive(model, QModelIndex(), Qt::Unchecked);
}

// ---------------------------------------------------------------------------

void setCheckStateRecursive(QAbstractItemModel* model, const QModelIndex& index, int state)
{
  if (index.isValid())
    model->setData(index, QVariant::fromValue(Qt::CheckState(state)), Qt::CheckStateRole);
  int count = model->rowCount(index);
  for (int row = 0; row < count;) {
    setCheckStateRecursive(model, model->index(row, 0, index), state);
    const int now = model->rowCount(index);
    if (now == count - 1) {
      // Setting the state filtered the child away: the next one took its row.
      count = now;
      continue;
    }
    count = now;
    ++row;
  }
}

void updateGroupCheckState(QAbstractItemModel* model, const QModelIndex& index)
{
  int checked = 0;
  int unchecked = 0;
  int checkable = 0;
  for (int row = 0; row < model->rowCount(index); ++row) {
    const QModelIndex child = model->index(row, 0, index);
    if (!model->flags(child).testFlag(Qt::ItemIsUserCheckable))
      continue;
    ++checkable;
    const int state = child.data(Qt::CheckStateRole).toInt();
    if (state == Qt::Checked)
      ++checked;
    else if (state == Qt::Unchecked)
      ++unchecked;
  }
  Qt::CheckState state = Qt::PartiallyChecked;
  if (checkable == 0 || unchecked == checkable)
    state = Qt::Unchecked;
  else if (checked == checkable)
    state = Qt::Checked;
  model->setData(index, QVariant::fromValue(state), Qt::CheckStateRole);
}

void updateGroupCheckStates(QAbstractItemModel* model)
{
  for (int row = 0; row < model->rowCount(); ++row)
    updateGroupCheckState(model, model->index(row, 0));
}
