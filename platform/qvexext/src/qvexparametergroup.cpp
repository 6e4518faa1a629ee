/*
 * Shows a titled frame whose body holds other fields in a grid, and stores the frame's own state
 * as its value. Depending on the type, the header has an arrow that opens the body, a check box
 * that switches it on, or both. setIsOpen and the check box turn user actions into a new value,
 * while showValue turns a stored value back into widget states. applyOpen and applyActive bring
 * the body into line in both directions.
 */
#include "qvexext/qvexparametergroup.h"

#include "ui/param/def/guitype.h"
#include "ui/param/model/parameter.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using ui::param::def::guitype::Type;

const QString QVEXParameterGroup::sVexGroupOpen = QStringLiteral("VEX_DISCLOSURE_OPEN");
const QString QVEXParameterGroup::sVexGroupClosed = QStringLiteral("VEX_DISCLOSURE_CLOSED");

QVEXParameterGroup::QVEXParameterGroup(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  const int code = parameter->guiType().typeCode();
  m_box = new QFrame(this);
  m_box->setObjectName(name());
  m_box->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(m_box);
  column->setContentsMargins(6, 4, 6, 6);
  column->setSpacing(4);
  auto* header = new QHBoxLayout;
  header->setSpacing(4);
  column->addLayout(header);
  const bool disclosure = code == Type::kDisclosureGroup || code == Type::kActiveDisclosureGroup;
  if (disclosure) {
    m_disclosure = new QToolButton(m_box);
    m_disclosure->setObjectName(QStringLiteral("disclosure_") + name());
    m_disclosure->setAutoRaise(true);
    m_disclosure->setCheckable(true);
    m_disclosure->setChecked(true);
    header->addWidget(m_disclosure);
    // clicked is emitted for the user's clicks but not for setChecked, so applyOpen can set the
    // arrow without coming back here.
    connect(m_disclosure, &QToolButton::clicked, this, [this](bool open) { setIsOpen(open); });
  }
  const QString title = parameter->captionNoColon();
  if (code == Type::kActiveGroup || code == Type::kActiveDisclosureGroup) {
    m_active = new QCheckBox(title, m_box);
    m_active->setObjectName(QStringLiteral("active_") + name());
    header->addWidget(m_active);
    connect(m_active, &QCheckBox::toggled, this, [this] {
      // The body is updated and the value reported before activeChanged goes out, so listeners
      // meet the new state.
      applyActive();
      editorChanged();
      emit activeChanged(m_active->isChecked());
    });
  } else {
    m_title = new QLabel(title, m_box);
    m_title->setObjectName(QStringLiteral("title_") + name());
    // Plain text keeps a caption with angle brackets from being read as markup.
    m_title->setTextFormat(Qt::PlainText);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    header->addWidget(m_title);
  }
  header->addStretch(1);
  m_body = new QWidget(m_box);
  m_body->setObjectName(QStringLiteral("body_") + name());
  m_layout = new QGridLayout(m_body);
  m_layout->setContentsMargins(m_disclosure ? 18 : 4, 0, 0, 0);
  m_layout->setHorizontalSpacing(8);
  m_layout->setVerticalSpacing(4);
  m_layout->setColumnStretch(1, 1);
  column->addWidget(m_body);
  column->addStretch(1); // any extra height goes below the members
  setEditorWidget(m_box);
  // Comes last because showValue works on the arrow, the check box and the body, which must all
  // exist by then.
  refreshFromModel();
}

bool QVEXParameterGroup::isExpandable() const { return m_disclosure != nullptr; }

// A group without a check box counts as active at all times.
bool QVEXParameterGroup::isActive() const { return !m_active || m_active->isChecked(); }

// Passing false clears the flag but does not hide the group.
void QVEXParameterGroup::forceGroupVisible(bool visible)
{
  m_forceVisible = visible;
  if (visible)
    setHidden(false);
}

// Gives an arrow to a group whose type has none. While the flag is set, editorValue and showValue
// leave the open state out, so this arrow does not alter the stored value.
void QVEXParameterGroup::forceExpandable(bool expandable)
{
  m_forceExpandable = expandable;
  if (expandable && !m_disclosure) {
    m_disclosure = new QToolButton(m_box);
    m_disclosure->setObjectName(QStringLiteral("disclosure_") + name());
    m_disclosure->setAutoRaise(true);
    m_disclosure->setCheckable(true);
    // Relies on the header being the first item of the box's layout, as the constructor adds it;
    // the arrow goes to its far left.
    static_cast<QHBoxLayout*>(m_box->layout()->itemAt(0)->layout())->insertWidget(0, m_disclosure);
    connect(m_disclosure, &QToolButton::clicked, this, [this](bool open) { setIsOpen(open); });
    applyOpen();
  }
}

void QVEXParameterGroup::setPropertiesDialog(QDialog* dialog) { m_propertiesDialog = dialog; }

void QVEXParameterGroup::setIsOpen(bool open)
{
  // The arrow is compared too: if it disagrees with m_open, the call goes on and brings it back in
  // step.
  if (m_open == open && (!m_disclosure || m_disclosure->isChecked() == open))
    return;
  m_open = open;
  applyOpen();
  validate();
  // The open state is part of the value of a disclosure group, so opening or closing one is
  // committed like an edit.
  commitValue(editorValue());
  emit openChanged(open);
}

void QVEXParameterGroup::applyOpen()
{
  // Without an arrow the body stays visible, since the user would have no means to open it again.
  if (!m_disclosure)
    return;
  m_disclosure->setChecked(m_open);
  m_disclosure->setArrowType(m_open ? Qt::DownArrow : Qt::RightArrow);
  m_disclosure->setToolTip(m_open ? tr("Close") : tr("Open"));
  m_body->setVisible(m_open);
}

void QVEXParameterGroup::applyActive()
{
  // The members are switched off, not hidden: their values are kept.
  m_body->setEnabled(isActive());
}

bool QVEXParameterGroup::hasVisibleMembers() const
{
  for (int i = 0; i < m_layout->count(); ++i)
    if (QWidget* w = m_layout->itemAt(i)->widget(); w && qobject_cast<QVEXParameter*>(w) && !w->isHidden())
      return true;
  return false;
}

// The active state comes first and the open state second: a checked but closed group gives
// "YES%VEX_DISCLOSURE_CLOSED". A plain titled group gives an empty string.
QString QVEXParameterGroup::editorValue() const
{
  QStringList parts;
  if (m_active)
    parts << (m_active->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO"));
  if (m_disclosure && !m_forceExpandable)
    parts << (m_open ? sVexGroupOpen : sVexGroupClosed);
  return parts.join(QLatin1Char('%'));
}

void QVEXParameterGroup::showValue(const QString& value)
{
  const QStringList parts = value.split(QLatin1Char('%'));
  if (m_disclosure && !m_forceExpandable) {
    // Without a marker a disclosure group starts open.
    m_open = !parts.contains(sVexGroupClosed);
    applyOpen();
  }
  if (m_active) {
    // The blocker keeps loading a value from being reported as an edit. It also silences the
    // toggled handler, which is why applyActive is called by hand below.
    const QSignalBlocker block(m_active);
    const QString state = parts.value(0).trimmed();
    // Only "YES" and "true", in any case, switch the group on; an empty value leaves it off.
    m_active->setChecked(state.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0 ||
                         state.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    applyActive();
  }
}

// A group holds no value the user must fill.
bool QVEXParameterGroup::check(const QString&, QString&) const { return true; }

// The arrow stays usable, so a read-only group can still be opened and closed. The body follows
// the active state, not the read-only flag.
void QVEXParameterGroup::applyReadOnly(bool readOnly)
{
  if (m_active)
    m_active->setEnabled(!readOnly);
  applyActive();
}
