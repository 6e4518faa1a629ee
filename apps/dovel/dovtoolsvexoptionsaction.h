#pragma once
// Tools > VEX Options... (also the tool bar's Customize Toolbar..., the log
// window's and the visual preview's options): opens the product family's
// options dialog on a page and, each time it applies, brings the running
// program up to date with the settings that changed since the last apply.

#include "qvexext/qvexabstracttriggeredaction.h"
#include "vexuicore/colour.h"

#include <QFont>

class DovToolsVEXOptionsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovToolsVEXOptionsAction(QObject* parent, int optionsPage);

  int optionsPage() const { return m_optionsPage; }

  // Connections whose style was edited take it; a deleted style asks once
  // per name whether its connections go back to the default style.
  static void upgradeConnectionStyles();
  // Bookmarks with a palette colour take the new palette's colour of that
  // name; the others (custom colours) follow one answer, asked once.
  static void applyBookmarkPalette();
  // Annotations without a user-chosen colour take the default colour.
  static void resetAnnotationColours();

public slots:
  void onTriggered() override;
  void onApplySettings();

private:
  struct Snapshot
  {
    bool showTransformerVersion = false;
    bool showTransformerFileName = false;
    int textTruncation = 0;
    bool filledBookmarks = false;
    ui::core::Colour<int> annotationColour;
    QFont workspaceFont;
    QFont annotationFont;
    bool embeddedSearch = false;
    QString sharedResourcesPath;
    int connectionStyle = 0;
    QString bookmarkPalette;
    bool annotationFollowsBookmark = false;
    bool annotationFollowsConnection = false;
    QString connectionStyles;
    QString themeName;
    double strokingTolerance = 0;
    QString partnerCompatibility;
  };
  void takeSettingsSnapshot();

  const int m_optionsPage;
  Snapshot m_snapshot;
};
