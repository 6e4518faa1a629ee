#pragma once
// Free helpers of the widget family: key matching, small HTML texts,
// pictures, shapes, layouts and window handling.

#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QSizePolicy>
#include <QString>
#include <QStringList>

class QAction;
class QGroupBox;
class QIcon;
class QKeyEvent;
class QKeySequence;
class QLayout;
class QMenu;
class QUrl;
class QWidget;

namespace ui::core {
struct LinkStyle;
}

// The event's key plus modifiers equals the sequence's first combination.
bool isKeyEventEquiv(const QKeyEvent* event, const QKeySequence& sequence);
bool isKeyEventEquiv(const QKeyEvent& event, const QKeySequence& sequence);

// Removes colour settings from links (<a style="color:..."> and
// <a><font color=...>) so links take the palette's colour.
QString QVEXStripLinkColorFromHtml(const QString& html, bool flag = false);
// "\n" becomes "<br>".
QString QVEXReplaceNewlines(const QString& text);
// An <img> tag whose source is the icon as a PNG data URL.
QString QVEXiconToHtmlImgTag(const QIcon& icon, int width, int height);
// A <ul> of at most limit items (HTML-escaped), then "…and N more".
QString QVEXCreateLimitedUnorderedList(const QStringList& items, int limit);
// A line drawn in the link style's colour, pen style and width.
QPixmap QVEXGetLinkStylePixmap(const ui::core::LinkStyle& style, int width, int height);
void QVEXBringToFront(QWidget* widget);
// Opens the folder in the desktop's file manager.
void QVEXOpenFolder(const QString& folder);

int getTextWidthForWidget(const QString& text, const QWidget* widget);

QGroupBox* QVEXCreateGroupBoxWithWidget(const QString& title, QWidget* widget);
QWidget* QVEXCreateWidgetWithLayout(QLayout* layout, QWidget* parent = nullptr);
// Gives the layout's widgets the policies in order (the last one to the rest).
void QVEXConfigureLayoutSizePolicies(QLayout* layout, const QList<QSizePolicy>& policies);

namespace QVEXLinuxUtils {
// The local path of a URL on a mounted virtual file system
// ($XDG_RUNTIME_DIR/gvfs/<type>:host=<host>[,port=...][,user=...]/<path>;
// SMB as smb-share:server=<host>,share=<share>); "" when no such mount exists.
QString lookupGvfsUri(const QUrl& url);
} // namespace QVEXLinuxUtils

namespace QVEXSavedContext {
void clearMessageCache();
}

namespace qvex {
// Puts "&" before the first letter of the text not yet used as a mnemonic
// in the menu (the text is left as it is when it has one or no letter is
// free).
void assignUniqueMnemonic(QAction* action, QMenu* menu);
// The application font's point size plus delta.
int adjustedFontSize(int delta);
} // namespace qvex

namespace ui::ext {
enum Corner
{
  TopLeft = 1,
  TopRight = 2,
  BottomLeft = 4,
  BottomRight = 8
};
Q_DECLARE_FLAGS(Corners, Corner)

// A closed octagon inscribed in the rectangle, corners cut by a quarter of
// the shorter side.
QPainterPath createOctagon(const QRectF& rect);
QPainterPath createRoundedRectangle(const QRectF& rect, qreal radius);
// Only the given corners are rounded.
QPainterPath createPartialRoundedRectangle(const QRectF& rect, qreal radius, Corners corners);
} // namespace ui::ext
Q_DECLARE_OPERATORS_FOR_FLAGS(ui::ext::Corners)
