/*
 * Shows a bookmark's properties as a form built from GUI text lines and reads the edited values
 * back. formLines writes those lines from the palette, and updateFromBookmark loads a bookmark
 * into them, then records the colour strings as the form holds them. The getters read through
 * value, which asks the live field first and the form second. colour resolves the choice against
 * the palette kept by the last load and falls back to the bookmark's own colour if nothing valid
 * comes out.
 */
#include "qvexbookmarkeditorview.h"

#include "basicdoveluicontext.h"
#include "dovapp.h"
#include "dovguitheme.h"
#include "dovmainwindow.h"
#include "qvexbookmarknavigator.h"

#include "dovnodes.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparametergroup.h"
#include "ui/param/model/form.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// Keeps the spaces of a translated label inside one choice, since formLines also puts a space
// between the choice list and the prompt.
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Runs to produce the base class's constructor argument, before any member exists, so the context
// is passed in.
ui::param::model::Form* buildForm(BasicDovelUIContext* context)
{
  return new ui::param::model::Form(
      QVEXBookmarkEditorView::formLines(ui::core::SettingsManager::instance()->getDefaultBookmarkPalette()),
      context);
}

} // namespace

QStringList QVEXBookmarkEditorView::formLines(const QList<ui::core::PaletteColor>& palette)
{
  QString choices;
  for (const ui::core::PaletteColor& entry : palette) {
    // Commas, percent signs and spaces separate the parts of a choice line, so a name must be
    // encoded before it goes in. The encoded name is both label and value, which is why colour and
    // colourChanged decode the value before comparing it. An entry encoded as Red adds
    // Red,Red,CUSTOM_COLOR% to the list.
    const QString name = ui::core::vexParsableTextEncode(entry.name);
    choices += name + QLatin1Char(',') + name + QStringLiteral(",CUSTOM_COLOR%");
  }
  // A divider between the palette and the custom entry. It is a choice like the others, and colour
  // treats it as it would an unknown name.
  choices += QStringLiteral("-----,-----%");
  choices += ui::core::vexParsableTextEncode(tr("Custom Color")) + QStringLiteral(",CUSTOM");
  return {
      QStringLiteral("GUI NAMEDGROUP NAMED_GRP NAME"),
      QStringLiteral("GUI GROUP COLOUR%CUSTOM_COLOR%STICKY%BEHAVIOUR ") + tr("Bookmark Parameters"),
      QStringLiteral("GUI NAMEDGROUP CONTENTS \"\" ") + tr("Contents"),
      QStringLiteral("GUI OPTIONAL TEXT NAME ") + tr("Bookmark Name"),
      QStringLiteral("GUI ACTIVECHOICE_LOOKUP COLOUR ") + choices + QLatin1Char(' ') + tr("Color"),
      QStringLiteral("GUI COLOR CUSTOM_COLOR COLOR_SPEC%RGBA ") + tr("Custom Color"),
      QStringLiteral("GUI LOOKUP_CHOICE STICKY ") + quoted(tr("Move With Bookmark")) +
          QStringLiteral(",YES%") + quoted(tr("Move Independently")) + QStringLiteral(",NO ") +
          tr("Contents"),
      QStringLiteral("GUI LOOKUP_CHOICE BEHAVIOUR ") + quoted(tr("Default")) + QStringLiteral(",0%") +
          quoted(tr("Include")) + QStringLiteral(",1%") + quoted(tr("Exclude")) + QStringLiteral(",2 ") +
          tr("Bookmark Navigator"),
  };
}

ui::core::Colour<int> QVEXBookmarkEditorView::modeColour(const ui::core::PaletteColor& entry)
{
  // An entry may have only one usable shade, so the other one stands in: in dark mode an entry
  // without a valid dark colour gives its light one. If neither is valid the result is invalid
  // too, and colour then uses its fallback.
  const bool darkValid = DovGUITheme::toColor(entry.darkColour).isValid();
  const bool lightValid = DovGUITheme::toColor(entry.lightColour).isValid();
  if (ui::core::SettingsManager::darkMode_)
    return darkValid ? entry.darkColour : entry.lightColour;
  return lightValid ? entry.lightColour : entry.darkColour;
}

// Delegates so that the context already exists when the form is built for the base class.
QVEXBookmarkEditorView::QVEXBookmarkEditorView(DovBookmarkNode* bookmark, QWidget* parent)
    : QVEXBookmarkEditorView(
          bookmark, parent,
          std::make_unique<BasicDovelUIContext>(QStringLiteral("dov_about_bookmarks"), nullptr))
{}

// The base class is initialised before m_context, so context.get() is read while the pointer still
// holds the object, and the move comes after it.
QVEXBookmarkEditorView::QVEXBookmarkEditorView(DovBookmarkNode* bookmark, QWidget* parent,
                                               std::unique_ptr<BasicDovelUIContext> context)
    : QVEXQueryView(buildForm(context.get()), parent, nullptr, nullptr, true), m_context(std::move(context))
{
  setObjectName(QStringLiteral("QVEXBookmarkEditorView"));
  attachContentsLabel();
  if (bookmark) {
    // Set here as well because updateFromBookmark returns before setting them when there is no
    // form.
    m_fallbackColour = bookmark->colour();
    m_fallbackName = bookmark->colourName();
  }
  // The navigator choice matters only while the navigator is shown.
  DovMainWindow* window = DovApp::mainWindow();
  QVEXBookmarkNavigator* navigator = window ? window->bookmarkNavigator() : nullptr;
  if (!navigator || !navigator->isVisible())
    if (QVEXParameter* behaviour = parameterNamed(QStringLiteral("BEHAVIOUR")))
      behaviour->setHidden(true);
  if (bookmark)
    updateFromBookmark(bookmark);
}

// Defined here, where BasicDovelUIContext is a complete type; the header only declares it, and the
// unique_ptr must be able to delete it.
QVEXBookmarkEditorView::~QVEXBookmarkEditorView() = default;

void QVEXBookmarkEditorView::attachContentsLabel()
{
  m_contents = parameterGroupNamed(QStringLiteral("CONTENTS"));
  // Nothing to do without a group, or when the label already sits in the current one. Both
  // pointers are QPointers and turn null when a rebuild deletes their widgets, so a new group gets
  // a new label.
  if (!m_contents || (m_contentsLabel && m_contentsLabel->parent() == m_contents))
    return;
  m_contents->forceExpandable(false);
  m_contentsLabel = new QLabel(m_contents);
  m_contentsLabel->setObjectName(QStringLiteral("contentsLabel"));
  // The bookmark's description comes from the workspace: shown as written.
  m_contentsLabel->setTextFormat(Qt::PlainText);
  m_contentsLabel->setWordWrap(true);
  // Stays hidden until updateFromBookmark knows whether the bookmark is collapsed.
  m_contentsLabel->hide();
  // The row after the last one puts the label below the existing fields, and a column span of -1
  // stretches it to the right edge.
  if (QGridLayout* layout = m_contents->getGroupLayout())
    layout->addWidget(m_contentsLabel, layout->rowCount(), 0, 1, -1);
}

void QVEXBookmarkEditorView::updateFromBookmark(DovBookmarkNode* bookmark)
{
  if (!bookmark || !form())
    return;
  QHash<QString, QString> values;
  values.insert(QStringLiteral("NAME"), bookmark->name());
  // Kept as a member because colour later looks the chosen name up in this copy.
  m_palette = ui::core::SettingsManager::instance()->getDefaultBookmarkPalette();
  // A palette name takes precedence over the stored components; these are written out only for a
  // bookmark without a name.
  if (!bookmark->colourName().isEmpty()) {
    values.insert(QStringLiteral("COLOUR"), ui::core::vexParsableTextEncode(bookmark->colourName()));
  } else {
    const ui::core::Colour<int> c = bookmark->colour();
    values.insert(QStringLiteral("COLOUR"), QStringLiteral("CUSTOM"));
    // In the colour field's own form, fractions of 1: a stored colour whose
    // components are all 0 or 1 written as 0..255 numbers would read back
    // as fractions, a different colour. Three decimals give every 0..255
    // value back exactly.
    auto fraction = [](int v) {
      // For example, 128 / 255 = 0.50196 is written as 0.502, and 0.502 * 255 = 128.01 rounds back
      // to 128.
      return QString::number(std::round(qBound(0, v, 255) / 255.0 * 1000.0) / 1000.0);
    };
    // Four parts are written, which colour reads back as three components and alpha.
    values.insert(QStringLiteral("CUSTOM_COLOR"),
                  QStringList{fraction(c.c1), fraction(c.c2), fraction(c.c3), fraction(c.alpha)}.join(
                      QLatin1Char(',')));
  }
  values.insert(QStringLiteral("STICKY"), bookmark->sticky() ? QStringLiteral("YES") : QStringLiteral("NO"));
  values.insert(QStringLiteral("BEHAVIOUR"), QString::number(bookmark->behaviour()));
  // The order matters: the values go into the form, the view takes them over, and only then is the
  // contents label attached, since the group may have been rebuilt.
  form()->setValues(values);
  updateFromQuery();
  attachContentsLabel();
  m_fallbackColour = bookmark->colour();
  m_fallbackName = bookmark->colourName();
  // Read back from the fields instead of copied from the inserted values, so that a change of
  // spelling made by the form does not look like an edit in colourChanged.
  m_loadedColourChoice = value(QStringLiteral("COLOUR"));
  m_loadedCustomColour = value(QStringLiteral("CUSTOM_COLOR"));

  // Each palette entry shows its colour.
  if (QVEXParameter* colour = parameterNamed(QStringLiteral("COLOUR"))) {
    // The editor may be a container around the combo box or the combo box itself, and findChild
    // does not return the widget it is called on.
    auto* combo = colour->editorWidget() ? colour->editorWidget()->findChild<QComboBox*>() : nullptr;
    if (!combo)
      combo = qobject_cast<QComboBox*>(colour->editorWidget());
    // Icons go by position: formLines puts the palette entries first, so the divider and the
    // custom entry after them get no swatch.
    for (int i = 0; combo && i < m_palette.size() && i < combo->count(); ++i) {
      QPixmap swatch(12, 12);
      swatch.fill(DovGUITheme::toColor(modeColour(m_palette.at(i))));
      combo->setItemIcon(i, QIcon(swatch));
    }
  }

  const bool collapsed = bookmark->isCollapsed();
  if (m_contentsLabel)
    m_contentsLabel->setText(bookmark->description(true));
  // A collapsed bookmark always carries its contents: it lists them instead.
  if (QVEXParameter* sticky = parameterNamed(QStringLiteral("STICKY")))
    sticky->setHidden(collapsed);
  if (m_contents)
    m_contents->setVisible(collapsed);
  if (m_contentsLabel)
    m_contentsLabel->setVisible(collapsed);
  updateLimitHeight();
}

QString QVEXBookmarkEditorView::value(const QString& name) const
{
  if (QVEXParameter* parameter = parameterNamed(name))
    return parameter->value();
  // Reached when the view has no field of that name. Without a form the answer is an empty string.
  return form() ? form()->toDict(true).value(name) : QString();
}

QString QVEXBookmarkEditorView::name() const { return value(QStringLiteral("NAME")); }

bool QVEXBookmarkEditorView::isSticky() const
{
  // Anything but YES, including an empty value, reads as not sticky.
  return value(QStringLiteral("STICKY")) == QLatin1String("YES");
}

int QVEXBookmarkEditorView::behaviour() const
{
  bool ok = false;
  const int result = value(QStringLiteral("BEHAVIOUR")).toInt(&ok);
  return ok ? result : 0;
}

bool QVEXBookmarkEditorView::colourChanged() const
{
  const QString choice = value(QStringLiteral("COLOUR"));
  if (choice != m_loadedColourChoice)
    return true;
  // The custom colour counts only while the custom entry is chosen; a difference in that field
  // under a palette name is no change.
  return ui::core::vexParsableTextDecode(choice) == QLatin1String("CUSTOM") &&
         value(QStringLiteral("CUSTOM_COLOR")) != m_loadedCustomColour;
}

ui::core::Colour<int> QVEXBookmarkEditorView::colour(QString* paletteName) const
{
  const QString choice = ui::core::vexParsableTextDecode(value(QStringLiteral("COLOUR")));
  ui::core::Colour<int> result;
  QString name;
  if (choice != QLatin1String("CUSTOM")) {
    // A name missing from the palette leaves result as constructed, and the validity check at the
    // end then decides.
    for (const ui::core::PaletteColor& entry : m_palette) {
      if (entry.name == choice) {
        result = modeColour(entry);
        name = choice;
        break;
      }
    }
  } else {
    const QStringList parts = value(QStringLiteral("CUSTOM_COLOR")).split(QLatin1Char(','));
    bool valid = parts.size() >= 3;
    // The colour field writes fractions of 1; numbers above 1 are 0..255.
    QList<double> numbers;
    for (const QString& part : parts) {
      bool ok = false;
      numbers << part.trimmed().toDouble(&ok);
      valid = valid && ok;
    }
    // One number above 1 makes the whole list 0..255. So 1,0,0 is full red, as 1 * 255 = 255,
    // while 128,1,0 keeps its numbers as they are.
    const bool bytes = std::any_of(numbers.cbegin(), numbers.cend(), [](double v) { return v > 1.0; });
    // Also clears valid when a component falls outside 0..255, such as 300, so valid has to be
    // tested again after the components are read.
    auto number = [&](int i) {
      const double v = bytes ? numbers.value(i) : numbers.value(i) * 255.0;
      const int rounded = int(std::lround(v));
      if (rounded < 0 || rounded > 255)
        valid = false;
      return rounded;
    };
    if (valid) {
      result.c1 = number(0);
      result.c2 = number(1);
      result.c3 = number(2);
      result.alpha = 255;
      // With three parts the colour is opaque. A fourth part is alpha; with five, the fourth is c4
      // and alpha comes last.
      if (parts.size() == 4) {
        result.alpha = number(3);
      } else if (parts.size() == 5) {
        result.c4 = number(3);
        result.alpha = number(4);
      }
      result.spec = ui::core::kRGB;
    }
    // Drops a partly filled colour, so that components read before the bad one are not returned.
    if (!valid)
      result = ui::core::Colour<int>();
  }
  // Colour and name are replaced together, so the returned name belongs to the returned colour.
  if (!DovGUITheme::toColor(result).isValid()) {
    result = m_fallbackColour;
    name = m_fallbackName;
  }
  if (paletteName)
    *paletteName = name;
  return result;
}
