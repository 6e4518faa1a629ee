#pragma once
// Links in the description panes (quick add, the transformer description
// dock under the gallery) are written by exchange authors: only web pages
// go to the desktop's opener, anything else is refused with a status line.
// Used by QVEXQuickSearch and DovMainWindow.

#include <QString>
#include <QUrl>

namespace dovdescriptionlink {

// The link cleaned (path segments normalised, no fragment) when it may be
// opened: http or https with a host. An empty URL otherwise.
QUrl openable(const QUrl& url);
// The status line that says a link was not opened.
QString refusalText(const QUrl& url);
// Opens an openable link through the launcher, or shows the refusal in the
// main window's status bar. True when the link was opened.
bool open(const QUrl& url);

} // namespace dovdescriptionlink
