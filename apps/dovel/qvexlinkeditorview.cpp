/*
 * Builds the connection style form as definition lines, fills it from an existing link and turns
 * the field values back into a LinkStyle. Loading goes from a link through setValue() into the
 * form's parameters and then updateFromQuery(); reading goes from value() through currentStyle(),
 * which feeds the preview, the saving and outside callers. The settings' style list is the shared
 * state: the choice lists are built from it, and saveCustomStyle() writes it back and rebuilds
 * them. The dialog at the end calls saveCustomStyle() before it lets an OK close it.
 */
#include "qvexlinkeditorview.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "qvexlinkdetails.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexparameterchoice.h"
#include "qvexext/qvexparametermessage.h"
#include "qvexext/qvexutils.h"
#include "seams/dialogscript.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/localizer.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// These names are used both in the form's definition lines and in each parameter lookup. A name
// that differs between the two makes value() return a null string and setValue() do nothing.
const QString kLinkStyle = QStringLiteral("LINK_STYLE");
const QString kCustomStyle = QStringLiteral("CUSTOM_STYLE");
const QString kColour = QStringLiteral("COLOUR");
const QString kPenWidth = QStringLiteral("PEN_WIDTH");
const QString kPenStyle = QStringLiteral("PEN_STYLE");
const QString kSaveGroup = QStringLiteral("SAVE_GRP");
const QString kSaveName = QStringLiteral("SAVE_NAME");
const QString kPropagationGroup = QStringLiteral("PROPAGATION_GRP");
const QString kDirection = QStringLiteral("DIRECTION");
const QString kAffectedLinks = QStringLiteral("AFFECTED_LINKS_MSG");

// Uses the class name as translation context, so texts translated through enc() share a context
// with those the members translate through their own tr().
QString tr(const char* text) { return QCoreApplication::translate("QVEXLinkEditorView", text); }
// For translated text placed inside a choice list, where comma and percent sign are separators.
QString enc(const char* text) { return ui::core::vexParsableTextEncode(tr(text)); }

ui::core::SettingsManager* settings() { return ui::core::SettingsManager::instance(); }

// Maps a link's numeric width to the form's three choices: 4 and below is Normal, 5 to 8 is Thick,
// 9 and above is ExtraThick. The results must stay equal to the PEN_WIDTH values in
// createLinkEditorForm().
QString widthName(int penWidth)
{
  if (penWidth <= 4)
    return QStringLiteral("Normal");
  return penWidth <= 8 ? QStringLiteral("Thick") : QStringLiteral("ExtraThick");
}

// The numbers are those of Qt::PenStyle. Anything outside 2 to 5, including Qt::NoPen, becomes
// SolidLine, so the form always gets a value that its list offers.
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

// The position in this list is the number selectionMode() returns, so the order must not change:
// Downstream_Match is 1, Upstream_Force is 3. The strings must equal the DIRECTION values in the
// form; "Selected" is left out on purpose of the lookup and comes out as 6.
const QStringList kModeNames = {QStringLiteral("Upstream_Match"),     QStringLiteral("Downstream_Match"),
                                QStringLiteral("AllConnected_Match"), QStringLiteral("Upstream_Force"),
                                QStringLiteral("Downstream_Force"),   QStringLiteral("AllConnected_Force")};

} // namespace

// --- form

QString QVEXLinkEditorView::linkStyleChoiceList(const QList<ui::core::LinkStyle>& styles, bool withCustom)
{
  // Entries are joined by percent signs and their fields by commas: display text, stored value
  // and, with withCustom, the group the entry belongs to. A style named Red gives the value Red
  // and the group CUSTOM_STYLE. Styles come first and in the order given, because
  // decorateStyleChoices() sets icons by row.
  QStringList entries;
  for (const ui::core::LinkStyle& style : styles) {
    // Only the display text is localized. The value keeps the style's own name, which is what the
    // settings and the links are matched by.
    const QString display =
        ui::core::vexParsableTextEncode(ui::core::Localizer::localize(style.name, QString()));
    const QString value = ui::core::vexParsableTextEncode(style.name);
    if (withCustom)
      entries << QStringLiteral("%0,%1,").arg(display, value) + kCustomStyle;
    else
      entries << QStringLiteral("%0,%1").arg(display, value);
  }
  // The separator and the CUSTOM entry go after the styles so that they don't shift the rows.
  // currentStyle() and loadFromLink() rely on the literal value CUSTOM.
  if (withCustom) {
    entries << QStringLiteral("%-----,-----%");
    entries << ui::core::vexParsableTextEncode(QObject::tr("Custom Style")) + QStringLiteral(",CUSTOM,++") +
                   kCustomStyle + QStringLiteral("+VEX_DISCLOSURE_OPEN");
  }
  return entries.join(QLatin1Char('%'));
}

bool QVEXLinkEditorView::styleChoicesContain(const QString& config, const QString& name)
{
  // The list holds encoded names, so the wanted name is encoded too before it is compared with the
  // second field, the value. The display text in the first field may be translated and is not
  // compared.
  const QString wanted = ui::core::vexParsableTextEncode(name);
  for (const QString& entry : config.split(QLatin1Char('%'), Qt::SkipEmptyParts)) {
    const QStringList fields = entry.split(QLatin1Char(','));
    if (fields.size() >= 2 && fields.at(1) == wanted)
      return true;
  }
  return false;
}

ui::param::model::Form* QVEXLinkEditorView::createLinkEditorForm()
{
  // One snapshot of the styles feeds both lists: the style choice with its CUSTOM entry, and the
  // save name choice without it, since CUSTOM is not a name to save under. The function is static
  // because the constructor calls it while initialising its base class, before the view itself
  // exists.
  const QList<ui::core::LinkStyle> styles = settings()->getLinkStyles();
  const QStringList lines{
      QStringLiteral("GUI NO_EDIT OPTIONAL STRING PLACEHOLDER PlaceHolder"),
      QStringLiteral("GUI GROUP ") + kLinkStyle + QLatin1Char('%') + kCustomStyle + QLatin1Char(' ') +
          tr("Connection Style"),
      QStringLiteral("GUI ACTIVECHOICE_LOOKUP ") + kLinkStyle + QLatin1Char(' ') +
          linkStyleChoiceList(styles, true) + QLatin1Char(' ') + tr("Connection Style"),
      QStringLiteral("GUI DISCLOSUREGROUP ") + kCustomStyle + QLatin1Char(' ') + kColour + QLatin1Char('%') +
          kPenWidth + QLatin1Char('%') + kPenStyle + QLatin1Char('%') + kSaveGroup + QLatin1Char(' ') +
          tr("Custom Style"),
      QStringLiteral("GUI COLOR_ENCODED ") + kColour + QStringLiteral(" COLOR_SPEC%RGB ") + tr("Color"),
      QStringLiteral("GUI LOOKUP_CHOICE ") + kPenWidth + QLatin1Char(' ') + enc("Normal") +
          QStringLiteral(",Normal,link_normal.png%") + enc("Thick") +
          QStringLiteral(",Thick,link_thick.png%") + enc("Extra Thick") +
          QStringLiteral(",ExtraThick,link_extrathick.png ") + tr("Width:"),
      QStringLiteral("GUI LOOKUP_CHOICE ") + kPenStyle + QLatin1Char(' ') + enc("Solid") +
          QStringLiteral(",SolidLine,line_solid.png%") + enc("Dotted") +
          QStringLiteral(",DotLine,line_dotted.png%") + enc("Dashed") +
          QStringLiteral(",DashLine,line_dashed.png%") + enc("Dash Dot") +
          QStringLiteral(",DashDotLine,line_dashdot.png%") + enc("Dash Dot Dot") +
          QStringLiteral(",DashDotDotLine,line_dashdotdot.png ") + tr("Line Type:"),
      QStringLiteral("GUI ACTIVEDISCLOSUREGROUP ") + kSaveGroup + QLatin1Char(' ') + kSaveName +
          QLatin1Char(' ') + tr("Save Custom Style"),
      QStringLiteral("GUI STRING_OR_LOOKUP_CHOICE ") + kSaveName + QLatin1Char(' ') +
          linkStyleChoiceList(styles, false) + QLatin1Char(' ') + tr("Name"),
      QStringLiteral("GUI NAMEDGROUP ") + kPropagationGroup + QLatin1Char(' ') + kDirection +
          QStringLiteral("%APPLY_TO_MSG%") + kAffectedLinks + QStringLiteral("  "),
      QStringLiteral("GUI LOOKUP_CHOICE ") + kDirection + QLatin1Char(' ') + enc("Selected Connections") +
          QStringLiteral(",Selected%-----,-----%") + enc("Matching Upstream Connections") +
          QStringLiteral(",Upstream_Match%") + enc("Matching Downstream Connections") +
          QStringLiteral(",Downstream_Match%") + enc("Matching Upstream and Downstream Connections") +
          QStringLiteral(",AllConnected_Match%-----,-----%") + enc("All Upstream Connections") +
          QStringLiteral(",Upstream_Force%") + enc("All Downstream Connections") +
          QStringLiteral(",Downstream_Force%") + enc("All Upstream and Downstream Connections") +
          QStringLiteral(",AllConnected_Force ") + tr("Apply Connection Style To:"),
      QStringLiteral("GUI NAMEDMESSAGE APPLY_TO_MSG ") + tr("<br>Affects: <t>"),
      QStringLiteral("GUI NAMEDMESSAGE ") + kAffectedLinks + QStringLiteral(" temp "),
      QStringLiteral("DEFAULT_VALUE ") + kDirection + QStringLiteral(" Selected"),
      QStringLiteral("DEFAULT_VALUE ") + kPenWidth + QStringLiteral(" Normal"),
      QStringLiteral("DEFAULT_VALUE ") + kPenStyle + QStringLiteral(" SolidLine"),
  };
  // COLOUR has no DEFAULT_VALUE line, unlike width and line type. Until a colour is entered or
  // loaded, a custom style is therefore incomplete and saveCustomStyle() stores nothing.
  return new ui::param::model::Form(lines, nullptr, nullptr);
}

// --- view

QVEXLinkEditorView::QVEXLinkEditorView(DovCanvas* canvas, const QList<DovFeatLink*>& links, QWidget* parent)
    : QVEXQueryView(createLinkEditorForm(), parent, nullptr, nullptr, true), m_links(links)
{
  setObjectName(QStringLiteral("QVEXLinkEditorView"));
  QList<DovObject*> objects;
  for (DovFeatLink* link : links)
    objects << link;
  // The panel is the view's own child, above the fields: the fields are
  // rebuilt whenever the form's definition changes, the panel is not.
  m_details = new QVEXLinkDetails(objects, canvas, this);
  m_details->hideToolButtons();
  isPanel = true;
  // The placeholder only keeps the form's first row; it is never shown.
  if (ui::param::model::Parameter* placeholder = form()->parameterByName(QStringLiteral("PLACEHOLDER")))
    placeholder->setHidden(true, ui::param::model::Parameter::kCaller);
  // The fields have to exist before the panel is placed above them and before a link's values are
  // loaded into them.
  updateFromQuery();
  placeDetails();
  if (!links.isEmpty())
    loadFromLink(links.first());
  // Also covers an empty link list, where loadFromLink() has not run and the fields are still
  // undecorated.
  decorateStyleChoices();
  // Connected after the first load, so only later changes redraw the preview arrow.
  connect(this, &QVEXQueryView::parameterChanged, this, &QVEXLinkEditorView::updatePreview,
          Qt::DirectConnection);
  // Only the selected count is known here. The upstream and downstream counts stay 0 until a
  // caller passes them to summaryText().
  summaryText(links.size(), 0, 0);
}

QVEXLinkEditorView::~QVEXLinkEditorView() = default;

// Reserves a strip as high as the panel's size hint above the viewport and puts the panel into it.
// As a child of the view and not of the viewport, the panel stays in place while the fields
// scroll. With a hint of 60 the viewport starts 60 pixels lower.
void QVEXLinkEditorView::placeDetails()
{
  if (!m_details)
    return;
  const int height = m_details->sizeHint().height();
  setViewportMargins(0, height, 0, 0);
  // The width is read after the margins are set, so the panel is as wide as the viewport below it.
  m_details->setGeometry(frameWidth(), frameWidth(), viewport()->width(), height);
  m_details->show();
  m_details->raise();
}

void QVEXLinkEditorView::resizeEvent(QResizeEvent* event)
{
  QVEXQueryView::resizeEvent(event);
  // The panel is in no layout, so nothing else adapts its width when the view is resized.
  placeDetails();
}

// Gives the style as it now stands in the form, saved or not, to the arrow in the details panel.
// An incomplete custom style is passed on as well.
void QVEXLinkEditorView::updatePreview()
{
  if (m_details && m_details->linkWidget())
    m_details->linkWidget()->arrow()->lineLabel()->setLinkStyle(currentStyle());
}

// A missing form or parameter gives a null string, which callers take as a normal case:
// selectionMode() then answers 6 and currentStyle() takes the path for named styles.
QString QVEXLinkEditorView::value(const QString& name) const
{
  if (!form())
    return QString();
  if (ui::param::model::Parameter* parameter = form()->parameterByName(name, true))
    return parameter->value();
  return QString();
}

void QVEXLinkEditorView::setValue(const QString& name, const QString& value)
{
  if (form())
    if (ui::param::model::Parameter* parameter = form()->parameterByName(name, true))
      parameter->setValue(value);
}

// setValue() changes the parameter in the form's model; this brings the field on screen in line
// with it. Nothing happens when no field of that name is built.
void QVEXLinkEditorView::refreshWidget(const QString& name)
{
  if (QVEXParameter* field = parameterNamed(name))
    field->refreshFromModel();
}

int QVEXLinkEditorView::selectionMode() const
{
  const int index = kModeNames.indexOf(value(kDirection));
  return index < 0 ? 6 : index;
}

// The counts are shown according to the chosen direction, so this must be called again after
// DIRECTION changes. With 2 selected, 5 upstream and direction Upstream_Match, the text reads 2
// selected, then 5 matching upstream, then a blank line.
void QVEXLinkEditorView::summaryText(int selected, int upstream, int downstream)
{
  QString text = tr("%0 Selected Connections").arg(selected);
  const QString up = tr("<br>%1 Upstream Connections").arg(upstream);
  const QString down = tr("<br>%1 Downstream Connections").arg(downstream);
  const QString matchUp = tr("<br>%1 Matching Upstream Connections").arg(upstream);
  const QString matchDown = tr("<br>%1 Matching Downstream Connections").arg(downstream);
  // Each case adds exactly two line breaks, so the message keeps three lines and the form doesn't
  // jump when the direction changes.
  const QString empty = QStringLiteral("<br>");
  switch (selectionMode()) {
  case 0:
    text += matchUp + empty;
    break;
  case 1:
    text += matchDown + empty;
    break;
  case 2:
    text += matchUp + matchDown;
    break;
  case 3:
    text += up + empty;
    break;
  case 4:
    text += down + empty;
    break;
  case 5:
    text += up + down;
    break;
  default:
    text += empty + empty;
    break;
  }
  // Stored before the field is looked up, so summary() is right even when the message field isn't
  // built.
  m_summary = text;
  if (auto* message = qobject_cast<QVEXParameterMessage*>(parameterNamed(kAffectedLinks))) {
    message->updateMessage(text);
    // The label belongs to a field that may have been rebuilt since the last call, so indent and
    // alignment are set each time.
    if (QLabel* label = message->findChild<QLabel*>()) {
      label->setIndent(10);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
}

QString QVEXLinkEditorView::summary() const { return m_summary; }

ui::core::Colour<int> QVEXLinkEditorView::colourFromText(const QString& text)
{
  const ui::core::Colour<int> invalid;
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() < 3)
    return invalid;
  // Four parts are three components and alpha, five are four components and alpha. With any other
  // count from three up, just the first three parts are read.
  const int used = parts.size() == 4 || parts.size() == 5 ? int(parts.size()) : 3;
  QList<double> numbers;
  for (int i = 0; i < used; ++i) {
    bool ok = false;
    const double number = parts.at(i).trimmed().toDouble(&ok);
    if (!ok || number < 0)
      return invalid;
    numbers << number;
  }
  // As the colour field writes it: fractions of 1, or 0..255 components as
  // soon as one of them is above 1 (then each must be a whole number).
  const bool bytes = std::any_of(numbers.cbegin(), numbers.cend(), [](double v) { return v > 1.0; });
  QList<int> components;
  for (const double v : std::as_const(numbers)) {
    if (bytes && v != std::floor(v))
      return invalid;
    // components.size() is the index of the part in hand, as one component is added per pass. In
    // fraction mode a part needs a decimal point unless it is exactly 0 or 1.
    if (!bytes && !parts.at(components.size()).contains(QLatin1Char('.')) && v != 0.0 && v != 1.0)
      return invalid;
    // Rounding matters for the way back from loadFromLink(): 0.502 times 255 is 128.01 and gives
    // 128 again.
    const double scaled = bytes ? v : std::round(v * 255.0);
    // Checked before the conversion, because converting a double that doesn't fit into int is
    // undefined in C++.
    if (scaled > 2147483647.0)
      return invalid;
    components << int(scaled);
  }
  ui::core::Colour<int> colour;
  colour.c1 = components.at(0);
  colour.c2 = components.at(1);
  colour.c3 = components.at(2);
  // Text without an alpha part means fully opaque.
  colour.alpha = 255;
  if (used == 4) {
    colour.alpha = components.at(3);
  } else if (used == 5) {
    colour.c4 = components.at(3);
    colour.alpha = components.at(4);
  }
  colour.spec = ui::core::kRGB;
  return colour;
}

// Guards the saving: text that colourFromText() rejects leaves both colours invalid, and such a
// style never reaches the settings through saveCustomStyle().
bool QVEXLinkEditorView::isComplete(const ui::core::LinkStyle& style)
{
  return style.colour.isValid() && style.darkColour.isValid() && !style.penStyleName.isEmpty() &&
         !style.penWidthName.isEmpty();
}

ui::core::LinkStyle QVEXLinkEditorView::currentStyle() const
{
  const QString choice = ui::core::vexParsableTextDecode(value(kLinkStyle));
  if (choice != QLatin1String("CUSTOM")) {
    // Starting from the default style leaves something usable to return when the chosen name is
    // not in the settings.
    ui::core::LinkStyle style = settings()->getDefaultLinkStyle();
    settings()->matchingLinkStyle(settings()->getLinkStyles(), choice, style);
    return style;
  }
  ui::core::LinkStyle style;
  style.colour = colourFromText(ui::core::vexParsableTextDecode(value(kColour)));
  // The form has one colour field, but isComplete() asks for both colours, so the same colour
  // serves for both. The name stays empty here; saveCustomStyle() fills it in.
  style.darkColour = style.colour;
  style.penStyleName = ui::core::vexParsableTextDecode(value(kPenStyle));
  style.penWidthName = ui::core::vexParsableTextDecode(value(kPenWidth));
  return style;
}

void QVEXLinkEditorView::loadFromLink(DovFeatLink* link)
{
  if (!link || !form())
    return;
  // Runs before the values are set, so the panel's label is renewed whichever branch follows.
  if (m_details)
    m_details->updateLabel();
  const QString name = link->linkStyleName();
  // Looks in the list the field holds now, not in the settings, since the field can only show a
  // value from its own list. It is a lambda because the question is asked again after the list has
  // been refreshed.
  auto listed = [&] {
    const ui::param::model::Parameter* choice = form()->parameterByName(kLinkStyle);
    return choice && styleChoicesContain(choice->configString(), name);
  };
  bool found = !name.isEmpty() && listed();
  if (!name.isEmpty() && !found) {
    // The settings may have gained the style since the form was built.
    refreshStyleChoices();
    found = listed();
  }
  if (found) {
    setValue(kLinkStyle, ui::core::vexParsableTextEncode(name));
  } else {
    // Reached by links without a style name and by links whose named style is still not listed
    // after the refresh. The link's own look is then spelled out as a custom style.
    setValue(kLinkStyle, QStringLiteral("CUSTOM"));
    // In the colour field's own form, fractions of 1: three decimals give
    // every 0..255 component back exactly.
    const ui::core::Colour<int> c = link->colour();
    auto fraction = [](int v) {
      // For example 128 / 255 is 0.50196 and is written as 0.502. The fixed three decimals also
      // give each part the decimal point colourFromText() asks for in fractions.
      return QString::number(std::round(qBound(0, v, 255) / 255.0 * 1000.0) / 1000.0, 'f', 3);
    };
    setValue(kColour, QStringList{fraction(c.c1), fraction(c.c2), fraction(c.c3), fraction(c.alpha)}.join(
                          QLatin1Char(',')));
    setValue(kPenWidth, widthName(link->penWidth()));
    setValue(kPenStyle, penName(link->penStyle()));
    if (!name.isEmpty()) {
      // A style the settings no longer hold is stored again under its name
      // when the form is accepted.
      setValue(kSaveGroup, QStringLiteral("YES"));
      setValue(kSaveName, name);
    }
  }
  // The values so far are only in the form's parameters. This brings them to the fields, and the
  // icons and the summary have to follow it because they are set on the fields themselves.
  updateFromQuery();
  updateLimitHeight();
  decorateStyleChoices();
  // Resets the upstream and downstream counts to 0. The selected count is that of the links given
  // to the constructor, whichever link is loaded here.
  summaryText(m_links.size(), 0, 0);
}

QString QVEXLinkEditorView::saveStyleName() const
{
  if (!ui::core::stringToBoolean(value(kSaveGroup)))
    return QString();
  return value(kSaveName);
}

void QVEXLinkEditorView::clearSaveCustomStyle()
{
  // Only the switch goes off; the text in the name field stays. saveStyleName() then returns a
  // null string, so the next accept stores nothing.
  setValue(kSaveGroup, QStringLiteral("NO"));
  refreshWidget(kSaveGroup);
}

QList<DovObjectID> QVEXLinkEditorView::currentLinkObjectIds() const
{
  return m_details ? m_details->currentLinkObjectIds() : QList<DovObjectID>();
}

void QVEXLinkEditorView::refreshStyleChoices()
{
  if (!form())
    return;
  // Both lists come from one read of the settings, so they can't disagree. The parameters get
  // their new lists first, because the fields rebuild their choices from them.
  const QList<ui::core::LinkStyle> styles = settings()->getLinkStyles();
  if (ui::param::model::Parameter* choice = form()->parameterByName(kLinkStyle))
    choice->setConfigString(linkStyleChoiceList(styles, true), true);
  if (ui::param::model::Parameter* names = form()->parameterByName(kSaveName))
    names->setConfigString(linkStyleChoiceList(styles, false), true);
  for (const QString& name : {kLinkStyle, kSaveName})
    if (QVEXParameter* field = parameterNamed(name)) {
      field->rebuildChoicesFromConfig();
      field->refreshFromModel();
    }
  // Comes last, since the icons and the completer setting belong to the combo boxes that were just
  // refilled.
  decorateStyleChoices();
}

void QVEXLinkEditorView::decorateStyleChoices()
{
  const QList<ui::core::LinkStyle> styles = settings()->getLinkStyles();
  if (auto* choice = qobject_cast<QVEXParameterChoice*>(parameterNamed(kLinkStyle)))
    if (QComboBox* combo = choice->comboBox())
      for (int i = 0; i < styles.size() && i < combo->count(); ++i)
        combo->setItemIcon(i, QIcon(QVEXGetLinkStylePixmap(styles.at(i), 32, 16)));
  if (auto* names = qobject_cast<QVEXParameterChoice*>(parameterNamed(kSaveName)))
    if (QComboBox* combo = names->comboBox())
      combo->setCompleter(nullptr);
  // Puts the panel back in place and on top after the fields have changed.
  if (m_details)
    placeDetails();
}

bool QVEXLinkEditorView::saveCustomStyle()
{
  ui::core::LinkStyle style = currentStyle();
  // Nothing to store counts as success: an incomplete style or saving switched off returns true,
  // and the dialog may close.
  if (!isComplete(style))
    return true;
  const QString name = saveStyleName();
  if (name.isEmpty())
    return true;
  QList<ui::core::LinkStyle> styles = settings()->getLinkStyles();
  ui::core::LinkStyle existing;
  bool overwritten = false;
  if (settings()->matchingLinkStyle(styles, name, existing)) {
    // Asked before anything is changed, so declining leaves settings, form and links as they were.
    // The false it returns is what keeps the dialog open.
    if (!QVEXMessageBox::showOkCancel(
            this, QObject::tr("Are you sure you want to replace '%0' with a new style definition?").arg(name),
            QObject::tr(
                "You specified to save this custom style to existing style '%0'. This will affect "
                "existing links using that style and cannot be undone via an undo operation. If you do "
                "not wish to overwrite this style, please turn off 'Save Custom Style' or change the "
                "'Name' field to a different name.")
                .arg(name),
            QObject::tr("Replace Style")))
      return false;
    style.name = name;
    // The entry is replaced at its old position, so the order of the choice list is kept. A new
    // style goes to the end.
    for (ui::core::LinkStyle& entry : styles)
      if (entry.name == existing.name) {
        entry = style;
        overwritten = true;
      }
  } else {
    style.name = name;
    styles << style;
  }
  // The settings hold the whole list as one value, so it is read, changed and written back in
  // full.
  settings()->setValue(ui::core::VEXStatValType(0), QStringLiteral("Link Styles"),
                       settings()->toJsonLinkStyles(styles));
  // Has to run before the new name is selected, so that the field's list already contains it.
  refreshStyleChoices();

  // The list is read back, and only if it has an entry equal to the style does the form leave
  // CUSTOM and switch saving off. With saving off, a second OK doesn't ask again about replacing
  // the style just stored. If several entries are equal, the last one is taken.
  QString found;
  for (const ui::core::LinkStyle& entry : settings()->getLinkStyles())
    if (entry == style)
      found = entry.name;
  if (!found.isEmpty()) {
    setValue(kLinkStyle, found);
    clearSaveCustomStyle();
  }
  refreshWidget(kLinkStyle);

  // Only a replacement reaches existing links: each link in each document of the active super
  // document that carries this name is given the new definition. Links with other names and newly
  // added styles need no such step.
  if (overwritten)
    if (DovSuperDoc* superDoc = DovApp::activeDocument())
      for (DovDoc* doc : superDoc->documents())
        for (DovFeatLink* link : doc->featureLinks())
          if (link->linkStyleName() == name)
            link->setLinkStyle(style);
  return true;
}

// --- dialog

QVEXLinkViewDialog::QVEXLinkViewDialog(QVEXLinkEditorView* view, const QString& helpContext, QWidget* parent)
    : QVEXQueryDialog(view, parent)
{
  setObjectName(QStringLiteral("QVEXLinkViewDialog"));
  setWindowTitle(QCoreApplication::translate("QVEXLinkViewDialog", "Edit Connection Properties"));
  setHelpContext(helpContext);
}

// Null when the dialog's view is of another class; both callers check for that and then skip the
// saving.
QVEXLinkEditorView* QVEXLinkViewDialog::linkView() const { return qobject_cast<QVEXLinkEditorView*>(view()); }

void QVEXLinkViewDialog::accept()
{
  // Returning without the base class's accept() keeps the dialog open, so the user can change the
  // name or switch saving off.
  if (QVEXLinkEditorView* link = linkView(); link && !link->saveCustomStyle())
    return;
  QVEXQueryDialog::accept();
}

int QVEXLinkViewDialog::exec()
{
  // A scripted OK does not pass through accept(): the style is stored here,
  // and a declined replacement keeps the dialog open for the next answer.
  if (!platform::seams::DialogScript::isScripted())
    return QVEXQueryDialog::exec();
  for (;;) {
    const int result = QVEXQueryDialog::exec();
    QVEXLinkEditorView* link = linkView();
    // A cancelled dialog returns at once and stores nothing. Only an accepted one whose
    // replacement was declined goes round again.
    if (result != QDialog::Accepted || !link || link->saveCustomStyle())
      return result;
  }
}
