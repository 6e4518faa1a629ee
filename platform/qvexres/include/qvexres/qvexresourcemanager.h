#pragma once
// Icons, cursors and resource files by key. A key's picture comes from the
// freedesktop icon theme when it has a standard name, else from the set drawn
// for the project (qvexres/qvexresiconlook.h says which); a coloured square
// with the key's initials stands in only when neither has it. Icons are
// cached so that an icon handed out twice is the same QIcon, which lets tests
// tell by keyOf() which key a widget shows.

#include "qvexres/qvexres.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class QVEXResourceManager
{
public:
  // Where a key's picture came from.
  enum class IconSource
  {
    Theme,  // the icon theme, perhaps with drawn badges
    Drawn,  // the project's drawn set
    Letters // neither had it: the key's initials
  };

  // The icon theme the setup script installs; used when the platform names
  // none (offscreen, a bare X server) and for names the platform's lacks.
  static QString defaultIconTheme();
  // Makes QIcon::fromTheme find the default theme where the platform gives no
  // theme. Called on first icon use; programs call it at start so that their
  // own theme lookups see it too.
  static void useIconTheme();

  static QIcon getResourceIcon(qvexres::Icon key);
  // A file or resource path: the file when it exists, else a generated
  // placeholder that is the same for the same path.
  static QIcon getResourceIcon(const QString& resourcePath);
  static QIcon getDisabledResourceIcon(qvexres::Icon key);
  // 11 generic document, 12 text colour; other types give a placeholder.
  static QIcon getIcon(int type);

  // The key's drawn picture (":/qvexres/icons/<name>.svg"), "" when its
  // picture comes from the icon theme.
  static QString getResource(qvexres::Icon key);
  // Returns the path unchanged when the file or resource exists, else "".
  static QString getResource(const QString& path);
  // Every project file the key's picture is made of: the drawn picture, then
  // its badges.
  static QStringList getResources(qvexres::Icon key);

  static QIcon getThemeIcon(const QString& themeName, qvexres::Icon fallback);

  // 0 zoom-in, 1 zoom-out; any other kind gives the arrow cursor.
  static QCursor getCursor(int kind);

  // Renders an SVG (or any image) file at the given size. scale > 0 renders
  // at size * scale and sets that device pixel ratio.
  static QPixmap getPixmapFromSVG(const QString& file, const QSize& size, QIcon::Mode mode = QIcon::Normal,
                                  QIcon::State state = QIcon::Off, qreal scale = -1);

  static void clearIconCache();
  static bool dropInFolderExists() { return false; }

  // Test seams.
  // The key of a generated icon; *disabled tells whether it is the greyed
  // variant. nullopt for any other icon.
  static std::optional<qvexres::Icon> keyOf(const QIcon& icon, bool* disabled = nullptr);
  // The path a path-based icon was asked for ("" for any other icon).
  static QString resourcePathOf(const QIcon& icon);
  // Where the key's picture came from (builds the icon if need be).
  static IconSource iconSource(qvexres::Icon key);
  // The enumerator's name, "kAddFeatureType".
  static QString keyName(qvexres::Icon key);
  static int keyCount();
  static int getPixmapFromSVGCallCount();
};
