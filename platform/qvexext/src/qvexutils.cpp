#include "qvexext/qvexutils.h"

#include "qvexext/qvexstockactions.h"

#include "seams/launcher.h"
#include "vexuicore/valuetypes.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

bool isKeyEventEquiv(const QKeyEvent* event, const QKeySequence& sequence)
{
  if (!event || sequence.isEmpty())
    return false;
  const QKeyCombination wanted = sequence[0];
  // Keypad and group-switch modifiers do not change which key was meant.
  const Qt::KeyboardModifiers mask =
      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  return event->key() == int(wanted.key()) &&
         (event->modifiers() & mask) == (wanted.keyboardModifiers() & mask);
}

bool isKeyEventEquiv(const QKeyEvent& event, const QKeySequence& sequence)
{
  return isKeyEventEquiv(&event, sequence);
}

QString QVEXStripLinkColorFromHtml(const QString& html, bool flag)
{
  Q_UNUSED(flag);
  QString result = html;
  // color declarations inside the style attribute of <a> tags
  static const QRegularExpression anchorStyle(QStringLiteral("(<a\\b[^>]*\\bstyle\\s*=\\s*\")([^\"]*)(\")"),
                                              QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression colourDecl(QStringLiteral("(^|;)\\s*color\\s*:[^;]*;?"),
                                             QRegularExpression::CaseInsensitiveOption);
  QString out;
  qsizetype last = 0;
  auto it = anchorStyle.globalMatch(result);
  while (it.hasNext()) {
    const auto m = it.next();
    QString style = m.captured(2);
    style.replace(colourDecl, QStringLiteral("\\1"));
    out += result.mid(last, m.capturedStart() - last) + m.captured(1) + style.trimmed() + m.captured(3);
    last = m.capturedEnd();
  }
  out += result.mid(last);
  result = out;
  // <font color=...> directly inside a link
  static const QRegularExpression fontInLink(
      QStringLiteral("(<a\\b[^>]*>)\\s*<font\\b[^>]*\\bcolor\\s*=[^>]*>(.*?)</font>"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  result.replace(fontInLink, QStringLiteral("\\1\\2"));
  return result;
}

QString QVEXReplaceNewlines(const QString& text)
{
  QString result = text;
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return result;
}

QString QVEXiconToHtmlImgTag(const QIcon& icon, int width, int height)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  icon.pixmap(width, height).save(&buffer, "PNG");
  return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\">")
      .arg(QString::fromLatin1(bytes.toBase64()))
      .arg(width)
      .arg(height);
}

QString QVEXCreateLimitedUnorderedList(const QStringList& items, int limit)
{
  limit = std::max(limit, 0);
  QString html = QStringLiteral("<ul>");
  const int shown = std::min<int>(limit, int(items.size()));
  for (int i = 0; i < shown; ++i)
    html += QStringLiteral("<li>") + items.at(i).toHtmlEscaped() + QStringLiteral("</li>");
  html += QStringLiteral("</ul>");
  if (items.size() > shown)
    html += QObject::tr("…and %1 more").arg(items.size() - shown);
  return html;
}

QPixmap QVEXGetLinkStylePixmap(const ui::core::LinkStyle& style, int width, int height)
{
  QPixmap pixmap(std::max(width, 1), std::max(height, 1));
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  static const QHash<QString, Qt::PenStyle> penStyles = {
      {QStringLiteral("SolidLine"), Qt::SolidLine},
      {QStringLiteral("DashLine"), Qt::DashLine},
      {QStringLiteral("DotLine"), Qt::DotLine},
      {QStringLiteral("DashDotLine"), Qt::DashDotLine},
      {QStringLiteral("DashDotDotLine"), Qt::DashDotDotLine}};
  static const QHash<QString, int> widths = {
      {QStringLiteral("Normal"), 1}, {QStringLiteral("Thick"), 3}, {QStringLiteral("ExtraThick"), 5}};
  const QColor colour = style.colour.isValid() ? style.colour.toQColor() : QColor(Qt::black);
  QPen pen(colour);
  pen.setStyle(penStyles.value(style.penStyleName, Qt::SolidLine));
  pen.setWidth(widths.value(style.penWidthName, 1));
  painter.setPen(pen);
  painter.drawLine(QPointF(0, pixmap.height() / 2.0), QPointF(pixmap.width(), pixmap.height() / 2.0));
  return pixmap;
}

void QVEXBringToFront(QWidget* widget)
{
  if (!widget)
    return;
  QWidget* window = widget->window();
  if (window->isMinimized())
    window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

void QVEXOpenFolder(const QString& folder)
{
  if (folder.isEmpty())
    return;
  // Through the launcher seam, like every other opened address.
  QVEXOpenUrl(QUrl::fromLocalFile(folder));
}

int getTextWidthForWidget(const QString& text, const QWidget* widget)
{
  const QFontMetrics metrics = widget ? widget->fontMetrics() : QFontMetrics(QApplication::font());
  return metrics.horizontalAdvance(text);
}

QGroupBox* QVEXCreateGroupBoxWithWidget(const QString& title, QWidget* widget)
{
  auto* box = new QGroupBox(title);
  auto* layout = new QVBoxLayout(box);
  if (widget)
    layout->addWidget(widget);
  return box;
}

QWidget* QVEXCreateWidgetWithLayout(QLayout* layout, QWidget* parent)
{
  auto* widget = new QWidget(parent);
  if (layout) {
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setLayout(layout);
  }
  return widget;
}

void QVEXConfigureLayoutSizePolicies(QLayout* layout, const QList<QSizePolicy>& policies)
{
  if (!layout || policies.isEmpty())
    return;
  int n = 0;
  for (int i = 0; i < layout->count(); ++i) {
    QWidget* widget = layout->itemAt(i)->widget();
    if (!widget)
      continue;
    widget->setSizePolicy(policies.at(std::min<int>(n, int(policies.size()) - 1)));
    ++n;
  }
}

namespace {
// A mount's folder name as the virtual file system writes it:
// "<type>:<key>=<value>,..." with the values percent-encoded.
struct GvfsMountName
{
  QString type;
  QHash<QString, QString> items;

  static GvfsMountName parse(const QString& name)
  {
    GvfsMountName mount;
    const int colon = name.indexOf(QLatin1Char(':'));
    if (colon <= 0)
      return mount;
    mount.type = name.left(colon);
    for (const QString& item : name.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const int eq = item.indexOf(QLatin1Char('='));
      if (eq > 0)
        mount.items.insert(item.left(eq), QUrl::fromPercentEncoding(item.mid(eq + 1).toUtf8()));
    }
    return mount;
  }

  QString item(const QString& key) const { return items.value(key); }
};

// The mount type and the keys a URL of this scheme is mounted under.
bool gvfsMountMatches(const GvfsMountName& mount, const QUrl& url, const QString& share)
{
  const QString scheme = url.scheme().toLower();
  const QString host = url.host().toLower();
  if (scheme == QLatin1String("smb")) {
    if (mount.type != QLatin1String("smb-share") || mount.item(QStringLiteral("server")).toLower() != host ||
        mount.item(QStringLiteral("share")).toLower() != share.toLower())
      return false;
  } else {
    const bool secureDav = scheme == QLatin1String("davs");
    const QString type = secureDav ? QStringLiteral("dav") : scheme;
    if (mount.type != type || mount.item(QStringLiteral("host")).toLower() != host)
      return false;
    if (type == QLatin1String("dav") &&
        (mount.item(QStringLiteral("ssl")) == QLatin1String("true")) != secureDav)
      return false;
  }
  const QString user = url.userName(QUrl::FullyDecoded);
  QString mountUser = mount.item(QStringLiteral("user"));
  // An SMB user may be written with its domain, "DOMAIN;user".
  if (scheme == QLatin1String("smb") && mountUser.contains(QLatin1Char(';')) &&
      !user.contains(QLatin1Char(';')))
    mountUser = mountUser.section(QLatin1Char(';'), 1);
  if (mountUser != user)
    return false;
  const QString port = mount.item(QStringLiteral("port"));
  return url.port() < 0 ? port.isEmpty() : port == QString::number(url.port());
}
} // namespace

QString QVEXLinuxUtils::lookupGvfsUri(const QUrl& url)
{
  if (!url.isValid() || url.host().isEmpty() || url.isLocalFile())
    return {};
  QString root = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (root.isEmpty())
    root = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (root.isEmpty())
    return {};
  const QDir mounts(root + QStringLiteral("/gvfs"));
  if (!mounts.exists())
    return {};

  QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  // A path that climbs out of its mount names nothing on it.
  if (segments.contains(QStringLiteral("..")) || segments.contains(QStringLiteral(".")))
    return {};
  QString share;
  if (url.scheme().compare(QLatin1String("smb"), Qt::CaseInsensitive) == 0) {
    if (segments.isEmpty())
      return {};
    share = segments.takeFirst();
  }

  const QStringList names = mounts.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  for (const QString& name : names) {
    if (!gvfsMountMatches(GvfsMountName::parse(name), url, share))
      continue;
    QString path = mounts.absoluteFilePath(name);
    if (!segments.isEmpty())
      path += QLatin1Char('/') + segments.join(QLatin1Char('/'));
    return QDir::toNativeSeparators(path);
  }
  return {};
}

void QVEXSavedContext::clearMessageCache() {}

namespace qvex {

namespace {
// The letter after a single "&" of the text, or a null character.
QChar mnemonicOf(const QString& text)
{
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text.at(i) != QLatin1Char('&'))
      continue;
    if (text.at(i + 1) == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text.at(i + 1).toLower();
  }
  return {};
}
} // namespace

void assignUniqueMnemonic(QAction* action, QMenu* menu)
{
  if (!action || !menu)
    return;
  const QString text = action->text();
  if (!mnemonicOf(text).isNull())
    return;
  QSet<QChar> used;
  for (QAction* other : menu->actions()) {
    if (other == action)
      continue;
    const QChar m = mnemonicOf(other->text());
    if (!m.isNull())
      used.insert(m);
  }
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isLetter() && !used.contains(c.toLower())) {
      action->setText(text.left(i) + QLatin1Char('&') + text.mid(i));
      return;
    }
  }
}

int adjustedFontSize(int delta)
{
  const QFont font = QApplication::font();
  const int size = font.pointSize() > 0 ? font.pointSize() : font.pixelSize();
  return size + delta;
}

} // namespace qvex

namespace ui::ext {

QPainterPath createOctagon(const QRectF& rect)
{
  const qreal cut = std::min(rect.width(), rect.height()) / 4.0;
  QPainterPath path;
  path.moveTo(rect.left() + cut, rect.top());
  path.lineTo(rect.right() - cut, rect.top());
  path.lineTo(rect.right(), rect.top() + cut);
  path.lineTo(rect.right(), rect.bottom() - cut);
  path.lineTo(rect.right() - cut, rect.bottom());
  path.lineTo(rect.left() + cut, rect.bottom());
  path.lineTo(rect.left(), rect.bottom() - cut);
  path.lineTo(rect.left(), rect.top() + cut);
  path.closeSubpath();
  return path;
}

QPainterPath createRoundedRectangle(const QRectF& rect, qreal radius)
{
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

QPainterPath createPartialRoundedRectangle(const QRectF& rect, qreal radius, Corners corners)
{
  radius = std::clamp(radius, qreal(0), std::min(rect.width(), rect.height()) / 2.0);
  const qreal d = 2 * radius;
  QPainterPath path;
  const bool tl = corners & TopLeft, tr = corners & TopRight, bl = corners & BottomLeft,
             br = corners & BottomRight;
  path.moveTo(rect.left() + (tl ? radius : 0), rect.top());
  path.lineTo(rect.right() - (tr ? radius : 0), rect.top());
  if (tr)
    path.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 90, -90);
  path.lineTo(rect.right(), rect.bottom() - (br ? radius : 0));
  if (br)
    path.arcTo(QRectF(rect.right() - d, rect.bottom() - d, d, d), 0, -90);
  path.lineTo(rect.left() + (bl ? radius : 0), rect.bottom());
  if (bl)
    path.arcTo(QRectF(rect.left(), rect.bottom() - d, d, d), 270, -90);
  path.lineTo(rect.left(), rect.top() + (tl ? radius : 0));
  if (tl)
    path.arcTo(QRectF(rect.left(), rect.top(), d, d), 180, -90);
  path.closeSubpath();
  return path;
}

} // namespace ui::ext
