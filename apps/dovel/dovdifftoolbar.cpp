/*
 * Builds the small widgets around the two compared sides and turns edits of a document path into a
 * signal. A path typed by the user emits docPathChanged directly when editing ends; one picked in
 * the file dialog goes through setPath, which queues the signal instead. The change counter does
 * not exist until addChangeCountLabel has run, and setChangeCount rewrites its text from then on.
 */
#include "dovdifftoolbar.h"

#include "qvexext/qvexutils.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

DovDiffToolBar::DovDiffToolBar(int kind, QWidget* parent) : QVEXToolBar(QString(), parent), m_kind(kind)
{
  setOrientation(Qt::Vertical);
  // With this policy the bar leaves context menu requests to its parent widget.
  setContextMenuPolicy(Qt::NoContextMenu);
  setIconSize(QSize(32, 32));
  switch (kind) {
  case CanvasToolBar:
    setObjectName(QStringLiteral("tbarDovDiffCanvasToolBar"));
    // The selector matches on the object name set just above, so the two have to be renamed
    // together.
    setStyleSheet(QStringLiteral("QToolBar#tbarDovDiffCanvasToolBar{spacing:20px;}"));
    break;
  case SummaryToolBar:
    setObjectName(QStringLiteral("tbarDovDiffSummaryToolBar"));
    break;
  case HeaderToolBar:
    setObjectName(QStringLiteral("tbarDovDiffHeaderToolBar"));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    break;
  default:
    break;
  }
}

// The spacer takes up spare height only, so what is added after it moves to the lower end of the
// vertical bar.
void DovDiffToolBar::addSpacer()
{
  auto* spacer = new QWidget(this);
  spacer->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  addWidget(spacer);
}

void DovDiffToolBar::addChangeCountLabel()
{
  m_changeCount = new QLabel(this);
  m_changeCount->setAlignment(Qt::AlignCenter);
  m_changeCount->setWordWrap(true);
  m_changeCount->setObjectName(QStringLiteral("lblTotalChanges"));
  addWidget(m_changeCount);
  setChangeCount(0, 0);
}

// The filtered count comes first in the text: a total of 12 with 5 passing the filter reads
// "5/12". A bar without the counter label ignores the call.
void DovDiffToolBar::setChangeCount(int totalCount, int filteredCount)
{
  if (m_changeCount)
    m_changeCount->setText(tr("%1/%2\nChanges").arg(filteredCount).arg(totalCount));
}

DovDiffHeader::DovDiffHeader(const QString& title, const QString& path, bool readOnly, bool threeWay,
                             QWidget* parent)
    : QWidget(parent), m_readOnly(readOnly)
{
  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("DOC_PATH"));
  m_path = new QLineEdit(path, this);
  m_path->setObjectName(QStringLiteral("DOC_PATH_EDIT"));
  m_browse = new QToolButton(this);
  m_browse->setText(QStringLiteral("..."));
  m_browse->setObjectName(QStringLiteral("DOC_PATH_BROWSE"));
  connect(m_path, &QLineEdit::editingFinished, this, [this] {
    // editingFinished also comes when the field merely loses focus, so the modified flag tells a
    // real edit from a visit. It is cleared before the signal goes out, so a focus change that
    // follows Return does not announce the same edit twice. Text set by setPath leaves the flag
    // clear and is not announced from here.
    if (m_path->isModified()) {
      m_path->setModified(false);
      emit docPathChanged();
    }
  });
  connect(m_browse, &QToolButton::clicked, this, &DovDiffHeader::browse);
  if (threeWay) {
    for (QWidget* w : {static_cast<QWidget*>(m_path), static_cast<QWidget*>(m_browse)}) {
      w->setEnabled(false);
      w->setToolTip(tr("Selecting files unavailable in 3-way merge"));
    }
  }
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(m_title);
  layout->addWidget(m_path, 1);
  layout->addWidget(m_browse);
  // formatTitle reads m_readOnly and setTitle writes to m_title, so this comes after both are set.
  setTitle(title);
}

QString DovDiffHeader::path() const { return m_path->text(); }

void DovDiffHeader::setPath(const QString& path)
{
  if (m_path->text() == path)
    return;
  m_path->setText(path);
  // Queued, so that whoever set the path (an action being triggered) is
  // done before the comparison it calls for takes the header down; a
  // header whose signals are blocked now announces nothing later.
  if (!signalsBlocked())
    QMetaObject::invokeMethod(this, &DovDiffHeader::docPathChanged, Qt::QueuedConnection);
}

void DovDiffHeader::setTitle(const QString& title) { m_title->setText(formatTitle(title)); }

// The title is escaped because the label shows rich text, so "A<B" stays readable. It is also the
// last argument put in, so a "%1" within a title is not taken for a placeholder.
QString DovDiffHeader::formatTitle(const QString& title) const
{
  QString text = QStringLiteral("<span style=\"font-weight: bold; font-size: %1pt;\">%2</span>")
                     .arg(qvex::adjustedFontSize(5))
                     .arg(title.toHtmlEscaped());
  if (m_readOnly) {
    const QString suffix = tr("read-only");
    // A title that already is the suffix, in whatever case, does not get it a second time.
    if (title.toLower() != suffix)
      text += QStringLiteral("<span style=\"font-size: %1pt;\"> %2</span>")
                  .arg(qvex::adjustedFontSize(-2))
                  .arg(suffix);
  }
  return text;
}

void DovDiffHeader::browse()
{
  const QString chosen = QFileDialog::getOpenFileName(this, tr("Select Workspace"), QFileInfo(path()).path(),
                                                      tr("VEX Workspace Files (*.vxw)"));
  // An empty result means the dialog was cancelled, and the present path stays.
  if (!chosen.isEmpty())
    setPath(QDir::toNativeSeparators(chosen));
}

DovDiffLabel::DovDiffLabel(qvexres::Icon icon, bool showIcon, const QString& text, QWidget* parent)
    : QLabel(parent)
{
  m_icon = new QLabel(this);
  // The refresh picture comes from the desktop theme, which has no file path.
  m_icon->setPixmap(QVEXResourceManager::getResourceIcon(icon).pixmap(16, 16));
  m_text = new QLabel(text, this);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setAlignment(Qt::AlignHCenter);
  layout->addWidget(m_icon);
  layout->addWidget(m_text);
  m_icon->setVisible(showIcon);
}

// QLabel's own setText is not virtual and this one hides it. Called through a QLabel pointer, it
// would set the outer label's text and not that of the inner label beside the icon; the same goes
// for text().
void DovDiffLabel::setText(const QString& text) { m_text->setText(text); }
void DovDiffLabel::setIconVisible(bool visible) { m_icon->setVisible(visible); }
QString DovDiffLabel::text() const { return m_text->text(); }
