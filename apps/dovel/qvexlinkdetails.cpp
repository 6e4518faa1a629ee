/*
 * Shows one connection as two described ends with an arrow between them and steps through a
 * selection of them. QVEXLinkDetails turns m_index into a live object through find() and hands it
 * to QVEXLink::setLink(), which words both ends and passes the style on to the arrow's line.
 * Clicks on the arrow or on a name come back to the panel, which looks the connection up again
 * before it moves the canvas. A panel built from an empty list has no child widgets, so later
 * calls test their pointers first.
 */
#include "qvexlinkdetails.h"

#include "deleteaction.h"
#include "dovcanvas.h"
#include "dovguitheme.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvexutils.h"
#include "qvexres/qvexresourcemanager.h"
#include "transformercfg.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Reads the kind as a set of bits: at least one of the two link bits must be set and no other.
// Zero needs its own test because it would pass the mask.
bool isConnectionKind(int kind)
{
  return kind != 0 && (kind & ~(DovObjProps::FeatureLink | DovObjProps::AttributeLink)) == 0;
}

// The numbers are those of Qt::PenStyle. 1 is the solid line, and every value outside 2 to 5,
// including 0 (no pen), is named SolidLine too.
QString penName(int penStyle)
{
  switch (penStyle) {
  case 2:
    return QStringLiteral("DashLine");
  case 3:
    return QStringLiteral("DotLine");
  case 4:
    return QStringLiteral("DashDotLine");
  case 5:
    return QStringLiteral("DashDotDotLine");
  default:
    return QStringLiteral("SolidLine");
  }
}

// Sorts a width into three steps with inclusive upper limits: 4 is Normal, 5 and 8 are Thick, 9 is
// ExtraThick.
QString widthName(int penWidth)
{
  if (penWidth <= 4)
    return QStringLiteral("Normal");
  return penWidth <= 8 ? QStringLiteral("Thick") : QStringLiteral("ExtraThick");
}

// Keeps the components in the colour's own model instead of converting to RGB. The fourth place
// holds black for CMYK and is empty for the other models; an invalid colour gives a
// default-constructed result.
ui::core::Colour<int> colourOf(const QColor& colour)
{
  ui::core::Colour<int> result;
  if (!colour.isValid())
    return result;
  switch (colour.spec()) {
  case QColor::Hsv:
    result = {colour.hue(), colour.saturation(), colour.value(),
              std::nullopt, colour.alpha(),      ui::core::kHSV};
    break;
  case QColor::Cmyk:
    result = {colour.cyan(),  colour.magenta(), colour.yellow(),
              colour.black(), colour.alpha(),   ui::core::kCMYK};
    break;
  case QColor::Hsl:
    result = {colour.hslHue(), colour.hslSaturation(), colour.lightness(),
              std::nullopt,    colour.alpha(),         ui::core::kHSL};
    break;
  // Besides plain RGB this takes QColor::ExtendedRgb, whose components red(), green() and blue()
  // return as whole numbers from 0 to 255.
  default:
    result = {colour.red(), colour.green(), colour.blue(), std::nullopt, colour.alpha(), ui::core::kRGB};
    break;
  }
  return result;
}

// Only the value is escaped, so a name such as "a<b" shows as written in the rich text label; the
// caption is inserted as it is.
QString line(const QString& caption, const QString& value)
{
  return QStringLiteral("<br>") + caption + value.toHtmlEscaped();
}

// The port's id makes the name a clickable link. The slots connected to linkActivated take no
// argument, so they do not read the id but find the port through the current connection.
QString heading(const DovPort* port, const QString& name)
{
  return QStringLiteral("<big><a href=") + QString::number(port->id()) + QLatin1Char('>') +
         name.toHtmlEscaped() + QStringLiteral("</a></big>");
}

// A transformer named after its type ("Logger", "Logger_2") says nothing
// more by naming the type again.
QString typeLine(const DovTransformerNode* transformer)
{
  const TransformerCfg* cfg = transformer->transformerCfg();
  if (!cfg)
    return QString();
  // For kind 2 the type shown comes from the SUB_DOC_NAME parameter, for the others from the
  // configuration's own name.
  const QString type = cfg->kind() == 2 ? cfg->parameterValue(QStringLiteral("SUB_DOC_NAME")) : cfg->name();
  const QString name = transformer->name();
  // The underscore belongs to the comparison: type "Log" is still shown for a transformer named
  // "Logger", but not for "Log_2".
  if (type.isEmpty() || name == type || name.startsWith(type + QLatin1Char('_')))
    return QString();
  return line(QVEXLink::tr("Type: "), type);
}

} // namespace

// --- QVEXArrowLabel

QVEXArrowLabel::QVEXArrowLabel(QWidget* parent) : QVEXLabel(QStringLiteral("linkArrow"), QString(), parent)
{
  setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  // An explicit minimum takes the place of the size hint as the layout's lower limit, so the label
  // can shrink again although its pixmap was drawn for a greater width.
  setMinimumWidth(10);
  setCursor(Qt::PointingHandCursor);
}

// The style is kept because the pixmap fits one width only and resizeEvent() has to draw it again.
// Before layout the width may be 0, hence the lower limit of 1 for the pixmap.
void QVEXArrowLabel::setLinkStyle(const ui::core::LinkStyle& style)
{
  m_style = style;
  setPixmap(QVEXGetLinkStylePixmap(style, qMax(1, width()), 16));
}

void QVEXArrowLabel::resizeEvent(QResizeEvent* event)
{
  QVEXLabel::resizeEvent(event);
  setLinkStyle(m_style);
}

// --- QVEXArrow

QVEXArrow::QVEXArrow(QWidget* parent) : QWidget(parent)
{
  const QString file = QVEXThemeSettings::instance()->findImageFile(QStringLiteral("port_input_connected"),
                                                                    QVEXThemeSettings::SvgFile);
  const QPixmap end =
      QVEXResourceManager::getPixmapFromSVG(file, QSize(16, 16), QIcon::Normal, QIcon::Off, -1);
  auto makeEnd = [&](Qt::Alignment alignment) {
    auto* label = new QVEXLabel(QString(), QString(), this);
    label->setPixmap(end);
    label->setMaximumHeight(end.isNull() ? 16 : end.height());
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
  };
  m_start = makeEnd(Qt::AlignLeft);
  m_end = makeEnd(Qt::AlignRight);

  auto* middle = new QWidget(this);
  auto* row = new QHBoxLayout(middle);
  // Half an icon is left free on each side so that the line runs from centre to centre: 16 pixel
  // icons give 8 pixels. If the image cannot be loaded, 16 is assumed here and for the label
  // height.
  const int half = (end.isNull() ? 16 : end.width()) / 2;
  row->setContentsMargins(0, 0, 0, 0);
  row->addSpacing(half);
  m_line = new QVEXArrowLabel(middle);
  row->addWidget(m_line, 0, Qt::AlignVCenter);
  row->addSpacing(half);

  auto* stack = new QStackedLayout(this);
  // StackAll keeps all three layers visible at once; the default mode would show only the current
  // one.
  stack->setStackingMode(QStackedLayout::StackAll);
  stack->setSpacing(0);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(m_start);
  stack->addWidget(middle);
  stack->addWidget(m_end);
  // The end icons sit above the line.
  m_start->raise();
  m_end->raise();
}

// --- QVEXLink

QVEXLink::QVEXLink(QWidget* parent) : QWidget(parent)
{
  auto* grid = new QGridLayout(this);
  auto makeLabel = [this](const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
  };
  m_sourceIcon = makeLabel("sourceIcon");
  m_sourceText = makeLabel("sourceText");
  m_destIcon = makeLabel("destIcon");
  m_destText = makeLabel("destText");
  for (QLabel* text : {m_sourceText, m_destText}) {
    text->setTextFormat(Qt::RichText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                  Qt::LinksAccessibleByKeyboard);
  }
  m_arrow = new QVEXArrow(this);
  grid->addWidget(m_sourceIcon, 0, 0, Qt::AlignTop);
  grid->addWidget(m_sourceText, 0, 1, Qt::AlignTop);
  grid->addWidget(m_arrow, 0, 2, Qt::AlignTop);
  // Only the arrow's column stretches, so extra width lengthens the line and not the texts.
  grid->setColumnStretch(2, 1);
  grid->addWidget(m_destIcon, 0, 3, Qt::AlignTop);
  grid->addWidget(m_destText, 0, 4, Qt::AlignTop);
}

// Uses the link's own values only if both the class and the object type say feature link.
// Everything else, null included, gets the theme's attribute link colour with a solid line of
// normal width.
ui::core::LinkStyle QVEXLink::styleOfLink(const DovLink* link)
{
  ui::core::LinkStyle style;
  if (auto* feature = dynamic_cast<const DovFeatLink*>(link);
      feature && feature->objectType() == DovObjProps::FeatureLink) {
    style.name = feature->linkStyleName();
    style.colour = feature->colour();
    style.darkColour = feature->colour();
    style.penStyleName = penName(feature->penStyle());
    style.penWidthName = widthName(feature->penWidth());
    return style;
  }
  const DovGUITheme* theme = DovGUITheme::instance();
  // Without a theme an invalid colour goes in, and colourOf() answers with its default.
  style.colour = colourOf(theme ? theme->attributeLinkPenColor() : QColor());
  style.darkColour = style.colour;
  style.penStyleName = QStringLiteral("SolidLine");
  style.penWidthName = QStringLiteral("Normal");
  return style;
}

void QVEXLink::setLink(DovLink* link)
{
  if (!link)
    return;
  // The two kinds put different things in the heading: a feature end names the node, an attribute
  // end names the attribute.
  if (link->objectType() == DovObjProps::FeatureLink) {
    describeFeatureEnd(link->fromPort(), true);
    describeFeatureEnd(link->toPort(), false);
  } else {
    describeAttributeEnd(link->fromPort(), true);
    describeAttributeEnd(link->toPort(), false);
  }
  m_arrow->lineLabel()->setLinkStyle(styleOfLink(link));
}

void QVEXLink::setEnd(bool isSource, const QString& text, DovObject* iconOf)
{
  (isSource ? m_sourceText : m_destText)->setText(text);
  if (!iconOf)
    return;
  const QPixmap picture(QVEXResourceManager::getResource(iconOf->iconKey(true)));
  (isSource ? m_sourceIcon : m_destIcon)->setPixmap(picture);
}

// Builds the text for one end from the kind of node: a record node adds dataset and format, a
// transformer its type and perhaps its port, and an input or output node of a custom transformer
// has just the heading. A missing port or node, or a node of another kind, gives an empty text.
void QVEXLink::describeFeatureEnd(DovPort* port, bool isSource)
{
  DovNetworkNode* node = port ? port->parentNode() : nullptr;
  if (!node) {
    setEnd(isSource, QString(), nullptr);
    return;
  }
  QString text = heading(port, node->name());
  if (auto* record = dynamic_cast<DovRecordNode*>(node)) {
    text += line(tr("Dataset: "), port->name()) + line(tr("Format: "), record->format());
  } else if (auto* transformer = dynamic_cast<DovTransformerNode*>(node)) {
    text += typeLine(transformer);
    // Direction 2 counts the outputs, any other value the inputs. The port is named only if that
    // side has more than one; a transformer with one input and three outputs gets the line just at
    // its output end.
    const int ports = port->direction() == 2 ? transformer->outputs().size() : transformer->inputs().size();
    if (ports > 1 && port->parentObject())
      text += line(tr("Port: "), port->parentObject()->name());
  } else if (!dynamic_cast<DovSubDocIONode*>(node)) {
    setEnd(isSource, QString(), nullptr);
    return;
  }
  setEnd(isSource, text, node);
}

// Here the port's parent object is the attribute and supplies the heading, while the node moves to
// a line below. Both must exist, and only record and transformer nodes are described.
void QVEXLink::describeAttributeEnd(DovPort* port, bool isSource)
{
  DovNetworkNode* node = port ? port->parentNode() : nullptr;
  DovObject* attribute = port ? port->parentObject() : nullptr;
  if (!node || !attribute) {
    setEnd(isSource, QString(), nullptr);
    return;
  }
  QString text = heading(port, attribute->name());
  if (auto* record = dynamic_cast<DovRecordNode*>(node)) {
    text += line(tr("Feature Type Name: "), node->name()) + line(tr("Format: "), record->format());
  } else if (auto* transformer = dynamic_cast<DovTransformerNode*>(node)) {
    text += line(tr("Transformer Name: "), transformer->name()) + typeLine(transformer);
  } else {
    setEnd(isSource, QString(), nullptr);
    return;
  }
  setEnd(isSource, text, node);
}

// --- QVEXLinkDetails

QVEXLinkDetails::QVEXLinkDetails(const QList<DovObject*>& links, DovCanvas* canvas, QWidget* parent)
    : QWidget(parent), m_canvas(canvas)
{
  setObjectName(QStringLiteral("QVEXLinkDetails"));
  if (links.isEmpty())
    return;
  // Both lists grow together and null entries are skipped in both, so one index always means the
  // same connection in each. count() can therefore be smaller than the list passed in.
  for (DovObject* link : links)
    if (link) {
      m_links << link->persistentID();
      m_lastIds << link->id();
    }
  if (m_links.isEmpty())
    return;

  m_zoom = new QToolButton(this);
  m_zoom->setObjectName(QStringLiteral("zoomToLink"));
  m_zoom->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kZoomTo));
  m_zoom->setToolTip(tr("Zoom to Link"));
  connect(m_zoom, &QToolButton::clicked, this, &QVEXLinkDetails::zoomToLink);
  // The delete button exists only with a canvas, which is why hideToolButtons() and
  // contextMenuEvent() test it for null.
  if (m_canvas) {
    m_delete = new QToolButton(this);
    m_delete->setObjectName(QStringLiteral("deleteLink"));
    m_delete->setDefaultAction(new DeleteAction(m_canvas, {currentLinkId()}, m_delete));
  }

  m_link = new QVEXLink(this);
  QVEXArrow* arrow = m_link->arrow();
  for (QVEXLabel* label :
       {arrow->startLabel(), arrow->endLabel(), static_cast<QVEXLabel*>(arrow->lineLabel())})
    connect(label, &QVEXLabel::clicked, this, &QVEXLinkDetails::zoomToLink);
  connect(m_link->destText(), &QLabel::linkActivated, this, &QVEXLinkDetails::scrollToDestNode);
  connect(m_link->sourceText(), &QLabel::linkActivated, this, &QVEXLinkDetails::scrollToSourceNode);
  // currentLink() needs a canvas. If there is one but the connection is no longer in its document,
  // the ends stay blank.
  if (DovLink* link = currentLink())
    m_link->setLink(link);
  else if (!m_canvas)
    // Without a canvas there is no document to find it in again: the
    // panel describes the connection as it is now.
    m_link->setLink(dynamic_cast<DovLink*>(links.first()));

  m_group = new QGroupBox(this);
  auto* grid = new QGridLayout(m_group);
  // Stepping buttons and the title are set up only for two or more connections; for a single one
  // m_previous and m_next stay null. The index starts at 0, so only the previous button starts
  // disabled.
  if (m_links.size() >= 2) {
    m_previous = new QPushButton(m_group);
    m_previous->setObjectName(QStringLiteral("previousLink"));
    m_previous->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kToolbarPrev));
    m_previous->setFlat(true);
    m_previous->setEnabled(false);
    connect(m_previous, &QPushButton::clicked, this, &QVEXLinkDetails::previous);
    m_next = new QPushButton(m_group);
    m_next->setObjectName(QStringLiteral("nextLink"));
    m_next->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kToolbarNext));
    m_next->setFlat(true);
    connect(m_next, &QPushButton::clicked, this, &QVEXLinkDetails::next);
    grid->addWidget(m_previous, 0, 0);
    grid->addWidget(m_link, 0, 1, Qt::AlignTop);
    grid->addWidget(m_next, 0, 2);
    updateTitle();
  } else {
    grid->addWidget(m_link, 0, 0, Qt::AlignTop);
  }

  auto* tools = new QWidget(this);
  auto* column = new QVBoxLayout(tools);
  column->setSpacing(0);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_zoom);
  if (m_delete)
    column->addWidget(m_delete);
  column->addStretch(1);

  auto* layout = new QGridLayout(this);
  layout->addWidget(tools, 0, 0, Qt::AlignVCenter);
  layout->addWidget(m_group, 0, 1);
  layout->setSpacing(0);
  layout->setContentsMargins(2, 2, 2, 2);

  // A right-click anywhere on the panel reaches the panel's own menu.
  for (QWidget* child : findChildren<QWidget*>())
    child->setContextMenuPolicy(Qt::NoContextMenu);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QVEXLinkDetails::~QVEXLinkDetails() = default;

// Returns null without a canvas, when the connection is no longer in the document, or when the
// object found is not a link, so callers must test the result. The pointer is looked up on each
// call and should not be kept.
DovLink* QVEXLinkDetails::currentLink() const
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc || m_index < 0 || m_index >= m_links.size())
    return nullptr;
  DovObject* object = find(doc, m_index);
  if (!object || !isConnectionKind(object->objectType()))
    return nullptr;
  return dynamic_cast<DovLink*>(object);
}

// The index must be valid for both lists; the callers check it before.
DovObject* QVEXLinkDetails::find(DovDoc* doc, int index) const
{
  // The id the connection had when last found is tried first: undo and redo
  // keep ids, so the persistent identifier is searched for only when the
  // object under that id is another one.
  const DovObjProps::PersistentID& wanted = m_links.at(index);
  DovObject* object = doc->objectWithID(m_lastIds.at(index));
  if (object && object->persistentID() == wanted)
    return object;
  // The new id is remembered for the next call, which is why m_lastIds is mutable. A connection
  // that is gone is stored as INVALID_ID, but the persistent identifier is searched again each
  // time, so one restored by undo is found again.
  object = doc->objectWithPersistentID(wanted);
  m_lastIds[index] = object ? object->id() : DovObject::INVALID_ID;
  return object;
}

// Unlike currentLink() this does not check the object's type; INVALID_ID stands for no canvas or
// no such object.
DovObjectID QVEXLinkDetails::currentLinkId() const
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc || m_index < 0 || m_index >= m_links.size())
    return DovObject::INVALID_ID;
  DovObject* object = find(doc, m_index);
  return object ? object->id() : DovObject::INVALID_ID;
}

// A missing port or node is left out, so the list has five ids for a fully attached connection,
// fewer for a loose one, and none if the connection is not found.
QList<DovObjectID> QVEXLinkDetails::currentLinkObjectIds() const
{
  QList<DovObjectID> ids;
  DovLink* link = currentLink();
  if (!link)
    return ids;
  for (DovPort* port : {link->toPort(), link->fromPort()}) {
    if (!port)
      continue;
    ids << port->id();
    if (DovNetworkNode* node = port->parentNode())
      ids << node->id();
  }
  ids << link->id();
  return ids;
}

// The index counts from 0 and the title from 1: index 0 of three reads "1 of 3 Selected
// Connections".
void QVEXLinkDetails::updateTitle()
{
  if (m_group)
    m_group->setTitle(tr("%0 of %1 Selected Connections").arg(m_index + 1).arg(m_links.size()));
}

void QVEXLinkDetails::hideToolButtons()
{
  if (m_zoom)
    m_zoom->hide();
  if (m_delete)
    m_delete->hide();
}

// Reads the connection from the document again, so the panel also picks up changed names and
// styles.
void QVEXLinkDetails::updateLabel()
{
  if (DovLink* link = currentLink(); link && m_link)
    m_link->setLink(link);
}

void QVEXLinkDetails::previous()
{
  if (m_index > 0) {
    --m_index;
    updateLabel();
  }
  stepped();
}

void QVEXLinkDetails::next()
{
  if (m_index < m_links.size() - 1) {
    ++m_index;
    updateLabel();
  }
  stepped();
}

// Runs after each step, even one stopped at an end of the list, and derives the buttons from the
// index alone: with three connections index 0 disables previous, 1 enables both and 2 disables
// next.
void QVEXLinkDetails::stepped()
{
  if (m_previous)
    m_previous->setEnabled(m_index != 0);
  if (m_next)
    m_next->setEnabled(m_index != m_links.size() - 1);
  updateTitle();
}

// m_canvas is a QPointer and becomes null when the canvas is destroyed, so a panel that outlives
// it does nothing here.
void QVEXLinkDetails::zoomToLink()
{
  if (m_canvas)
    m_canvas->zoomToObject(currentLinkId(), 100);
}

// The source end is the output port the connection leaves from, which is why the menu calls this
// "Scroll to Output Port". The canvas is sent to the port, not to the node as a whole.
void QVEXLinkDetails::scrollToSourceNode()
{
  DovLink* link = currentLink();
  if (m_canvas && link && link->fromPort())
    m_canvas->enqueueScrollToObject(link->fromPort()->id());
}

void QVEXLinkDetails::scrollToDestNode()
{
  DovLink* link = currentLink();
  if (m_canvas && link && link->toPort())
    m_canvas->enqueueScrollToObject(link->toPort()->id());
}

void QVEXLinkDetails::contextMenuEvent(QContextMenuEvent* event)
{
  QMenu menu(this);
  menu.addAction(tr("Scroll to Output Port"), this, &QVEXLinkDetails::scrollToSourceNode);
  menu.addAction(tr("Scroll to Input Port"), this, &QVEXLinkDetails::scrollToDestNode);
  menu.addSeparator();
  menu.addAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kZoomTo), tr("Zoom to Link"), this,
                 &QVEXLinkDetails::zoomToLink);
  // After hideToolButtons() the menu offers no deletion either. isHidden() tells whether the
  // button itself was hidden, whereas isVisible() would also be false under a hidden parent.
  if (m_delete && !m_delete->isHidden() && m_canvas) {
    menu.addSeparator();
    // The action is made for the connection shown at this moment and belongs to the menu, so it
    // goes away with it when the function returns.
    menu.addAction(new DeleteAction(m_canvas, {currentLinkId()}, &menu));
  }
  // exec() without a position opens the menu at its own pos(), so it has to be moved first.
  menu.move(event->globalPos());
  menu.exec();
  event->accept();
}
