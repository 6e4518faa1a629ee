#pragma once
// The bookmark form: name, colour (a palette entry or a custom colour),
// whether the contents move with the bookmark, and its navigator choice.
// The "Edit Bookmark Parameters" dialog and the details panel show it and
// turn what it holds into one BookmarkSetPropertiesOperation.

#include "qvexext/qvexqueryview.h"
#include "vexuicore/colour.h"
#include "vexuicore/valuetypes.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

class BasicDovelUIContext;
class DovBookmarkNode;
class QLabel;
class QVEXParameterGroup;

class QVEXBookmarkEditorView : public QVEXQueryView
{
  Q_OBJECT
public:
  QVEXBookmarkEditorView(DovBookmarkNode* bookmark, QWidget* parent = nullptr);
  ~QVEXBookmarkEditorView() override;

  // The form's GUI lines for a palette.
  static QStringList formLines(const QList<ui::core::PaletteColor>& palette);
  // A palette entry's colour for the current light or dark mode.
  static ui::core::Colour<int> modeColour(const ui::core::PaletteColor& entry);

  void updateFromBookmark(DovBookmarkNode* bookmark);
  QString name() const;
  bool isSticky() const;
  // 0 Default, 1 Include, 2 Exclude; 0 for anything else.
  int behaviour() const;
  // The chosen colour and its palette name (empty for a custom colour);
  // the bookmark's own colour when the choice does not give a valid one.
  ui::core::Colour<int> colour(QString* paletteName) const;
  // Whether the colour choice differs from what the form was last filled
  // with: an untouched choice keeps the bookmark's own colour, which a
  // palette entry's current shade need not match.
  bool colourChanged() const;

private:
  QVEXBookmarkEditorView(DovBookmarkNode* bookmark, QWidget* parent,
                         std::unique_ptr<BasicDovelUIContext> context);
  QString value(const QString& name) const;

  std::unique_ptr<BasicDovelUIContext> m_context;
  QList<ui::core::PaletteColor> m_palette;
  ui::core::Colour<int> m_fallbackColour;
  QString m_fallbackName;
  QString m_loadedColourChoice;
  QString m_loadedCustomColour;
  // Finds the contents group and gives it its label again: the view
  // rebuilds its fields whenever it takes values over.
  void attachContentsLabel();

  QPointer<QVEXParameterGroup> m_contents;
  QPointer<QLabel> m_contentsLabel;
};
