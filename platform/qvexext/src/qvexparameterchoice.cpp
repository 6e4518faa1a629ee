/*
 * Offers a parameter's values in a combo box, which for some types also accepts typed text.
 * rebuildChoicesFromConfig() fills the box by type code, keeping the value to store as item data
 * beside the displayed text, and ends by showing the stored value. editorValue() and showValue()
 * translate between that data and the current entry or typed text. For active choices the rebuild
 * also records which group a value opens. Signals are blocked while the code fills or sets the
 * box, so that this does not count as an edit.
 */
#include "qvexext/qvexparameterchoice.h"

#include "qvexext/qvexparametergroup.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexparameterattributelist.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace def = ui::param::def;
using def::guitype::Type;

namespace {
const QString kSeparator = QStringLiteral("-----");

// Coordinate systems and encodings offered when the config lists none.
const QStringList kCoordinateSystems{QStringLiteral("EPSG:4326"), QStringLiteral("EPSG:3857"),
                                     QStringLiteral("EPSG:25832"), QStringLiteral("EPSG:32633")};
const QStringList kEncodings{QStringLiteral("UTF-8"), QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-16"),
                             QStringLiteral("SYSTEM"), QStringLiteral("ANSI")};

// A bare file name names a picture of the current theme ("link_thick.png");
// anything else is a resource path or name the resource manager knows.
QIcon choiceIcon(const QString& icon)
{
  // A picture the theme lacks is no error here: the name then goes on to the resource manager.
  if (QVEXThemeSettings::isAcceptableImageName(icon)) {
    const QString file = QVEXThemeSettings::instance()->findImageFile(
        icon, QVEXThemeSettings::FileTypes(QVEXThemeSettings::RasterFile | QVEXThemeSettings::SvgFile));
    if (!file.isEmpty())
      return QIcon(file);
  }
  return QVEXResourceManager::getResourceIcon(icon);
}
} // namespace

QVEXParameterChoice::QVEXParameterChoice(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  createLabel();
  m_combo = new QComboBox(this);
  m_combo->setEditable(editable());
  setEditorWidget(m_combo);
  if (editable()) {
    // The default completer would finish typed text to match an entry and so change the value
    // being entered.
    m_combo->setCompleter(nullptr);
    addUserParameterButtonIfAccepted();
  }
  rebuildChoicesFromConfig();
  connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { editorChanged(); });
  // Typing can change the text while the index stays where it was, so the text needs its own
  // signal.
  if (editable())
    connect(m_combo, &QComboBox::editTextChanged, this, [this] { editorChanged(); });
}

bool QVEXParameterChoice::encoded() const
{
  return parameter() && parameter()->guiType().typeCode() == Type::kChoiceEncoded;
}

bool QVEXParameterChoice::editable() const
{
  if (!parameter())
    return false;
  const int code = parameter()->guiType().typeCode();
  return code == Type::kStringOrLookupChoice || code == Type::kAttr || code == Type::kCoordsys;
}

void QVEXParameterChoice::addEntry(const QString& display, const QString& value, const QString& icon)
{
  // A separator takes up an index in the box but carries no value, which is why choiceValues() has
  // to skip it.
  if (value == kSeparator || display == kSeparator) {
    m_combo->insertSeparator(m_combo->count());
    return;
  }
  if (icon.isEmpty())
    m_combo->addItem(display, value);
  else {
    const QIcon picture = choiceIcon(icon);
    // A line picture as wide as a line (the width and line type of a
    // connection) is shown at its size, not squeezed into a square.
    const QList<QSize> sizes = picture.availableSizes();
    // The icon size is shared by the whole box and only grows. With a size of 16x16, a 64x16
    // picture widens it to 64x16, while a 32x32 picture is taller than the box allows and leaves
    // it alone.
    if (!sizes.isEmpty() && sizes.first().height() <= m_combo->iconSize().height())
      m_combo->setIconSize(m_combo->iconSize().expandedTo(sizes.first()));
    m_combo->addItem(picture, display, value);
  }
}

void QVEXParameterChoice::rebuildChoicesFromConfig()
{
  if (!parameter())
    return;
  const Type type = parameter()->guiType();
  const int code = type.typeCode();
  // Clearing and filling the box moves its current index; unblocked, this would report edits with
  // half-built contents.
  const QSignalBlocker block(m_combo);
  m_combo->clear();
  m_groupByValue.clear();
  m_openedGroups.clear();
  m_enablingValues.clear();
  const QList<def::ChoiceElement> choices = type.choices();
  switch (code) {
  case Type::kLookupChoice:
  case Type::kStringOrLookupChoice:
    for (const def::ChoiceElement& e : choices)
      addEntry(e.display.value_or(e.value.toString()), e.value.toString(), e.icon.value_or(QString()));
    break;
  case Type::kActiveChoiceLookup:
    for (const def::ChoiceElement& e : choices) {
      // "display,value,GROUPKEY" or "display,CUSTOM,++GROUPKEY+VEX_DISCLOSURE_OPEN".
      QString group = e.icon.value_or(QString());
      const QString value = e.value.toString();
      // For ++ROADS+VEX_DISCLOSURE_OPEN the prefix puts the value into m_enablingValues, the
      // suffix puts ROADS into m_openedGroups, and the bare key ROADS is what m_groupByValue
      // holds. Both markers must be cut off before the key is stored.
      if (group.startsWith(QLatin1String("++"))) {
        group = group.mid(2);
        m_enablingValues.insert(value);
      }
      const QString openMarker = QLatin1Char('+') + QVEXParameterGroup::sVexGroupOpen;
      if (group.endsWith(openMarker)) {
        group.chop(openMarker.size());
        m_openedGroups << group;
      }
      if (!group.isEmpty())
        m_groupByValue.insert(value, group);
      // The third field is a group key for this type, so no icon is passed on.
      addEntry(e.display.value_or(value), value, QString());
    }
    break;
  case Type::kChoiceEncoded:
    for (const def::ChoiceElement& e : choices)
      addEntry(ui::core::vexParsableTextDecode(e.value.toString()), e.value.toString(), QString());
    break;
  case Type::kAttr:
    for (const QString& n : QVEXParameterAttributeList::attributeNames(parameter()))
      addEntry(n, ui::core::vexParsableTextEncode(n), QString());
    break;
  case Type::kCoordsys:
  case Type::kEncoding:
  case Type::kNamedDbConnection:
  case Type::kNamedConnection: {
    QStringList entries;
    for (const def::ChoiceElement& e : choices)
      entries << e.value.toString();
    if (entries.isEmpty()) {
      if (code == Type::kCoordsys)
        entries = kCoordinateSystems;
      else if (code == Type::kEncoding)
        entries = kEncodings;
      else
        entries = NamedConnectionMgr::instance()->getNamedConnections();
    }
    // These boxes take no typed text, so an empty entry is the way to clear them. A coordinate
    // system box is editable and can be emptied by typing.
    if (code != Type::kCoordsys)
      addEntry(QString(), QString(), QString()); // none chosen
    for (const QString& entry : std::as_const(entries))
      addEntry(entry, entry, QString());
    break;
  }
  default:
    for (const def::ChoiceElement& e : choices)
      addEntry(e.value.toString(), e.value.toString(), QString());
    break;
  }
  // Comes last, because the entries must exist before the stored value can be looked up among
  // them.
  showValue(parameter()->storedValue());
}

QStringList QVEXParameterChoice::choiceValues() const
{
  QStringList values;
  // Qt marks the separators of a combo box with this text in the accessible description role.
  for (int i = 0; i < m_combo->count(); ++i)
    if (m_combo->itemData(i, Qt::AccessibleDescriptionRole).toString() != QLatin1String("separator"))
      values << m_combo->itemData(i).toString();
  return values;
}

QString QVEXParameterChoice::editorValue() const
{
  if (m_combo->isEditable()) {
    // A typed text that is the display of an entry stands for its value.
    const QString text = m_combo->currentText();
    // The text is looked up instead of using the current index, which may still point to the entry
    // picked before the user began to type.
    const int index = m_combo->findText(text);
    if (index >= 0)
      return m_combo->itemData(index).toString();
    return parameter() && parameter()->guiType().typeCode() == Type::kAttr
               ? ui::core::vexParsableTextEncode(text)
               : text;
  }
  return m_combo->currentIndex() >= 0 ? m_combo->currentData().toString() : QString();
}

void QVEXParameterChoice::showValue(const QString& value)
{
  const QSignalBlocker block(m_combo);
  int index = m_combo->findData(value);
  // A value encoded in another spelling than the entry's still finds it through the decoded
  // display text.
  if (index < 0 && encoded())
    index = m_combo->findText(ui::core::vexParsableTextDecode(value));
  if (index < 0 && !value.isEmpty() && !m_combo->isEditable()) {
    // A stored value the entries do not list stays visible and kept.
    m_combo->addItem(encoded() ? ui::core::vexParsableTextDecode(value) : value, value);
    // The added entry is the last one. Its data is the stored value, so editorValue() returns that
    // value unchanged while the entry stays current.
    index = m_combo->count() - 1;
  }
  if (m_combo->isEditable()) {
    // Setting the index to -1 clears the edit text, so an unlisted value has to be written after
    // this call.
    m_combo->setCurrentIndex(index);
    if (index < 0)
      m_combo->setEditText(parameter() && parameter()->guiType().typeCode() == Type::kAttr
                               ? ui::core::vexParsableTextDecode(value)
                               : value);
  } else {
    m_combo->setCurrentIndex(index);
  }
}

bool QVEXParameterChoice::check(const QString& value, QString& message) const
{
  return QVEXParameter::check(value, message);
}

void QVEXParameterChoice::applyReadOnly(bool readOnly)
{
  m_combo->setEnabled(!readOnly);
  // The button is requested just for editable types, and then only if accepted, so it may be null.
  if (userParameterButton())
    userParameterButton()->setEnabled(!readOnly);
}
