#pragma once
// The style of one or more feature connections as a form: one of the
// user's named connection styles or a custom one (colour, width, line
// type), optionally stored under a name, and how far along the workspace
// the style is to spread. The view changes nothing in the workspace: its
// users read currentStyle() and selectionMode() and run the style
// operation. It writes only the user's list of styles, and, when a saved
// style replaces one of the same name, the connections that use that name.

#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvexqueryview.h"
#include "vexuicore/valuetypes.h"

#include <QList>
#include <QPointer>

class DovCanvas;
class DovFeatLink;
#include "qvexlinkdetails.h"

namespace ui::param::def {
struct Parameter;
}
namespace ui::param::model {
class Form;
}

class QVEXLinkEditorView : public QVEXQueryView
{
  Q_OBJECT
public:
  QVEXLinkEditorView(DovCanvas* canvas, const QList<DovFeatLink*>& links, QWidget* parent = nullptr);
  ~QVEXLinkEditorView() override;

  // 0..6 as LinkSetStyleOperation::Propagation; 6 for anything unknown.
  int selectionMode() const;
  void summaryText(int selected, int upstream, int downstream);
  QString summary() const;
  ui::core::LinkStyle currentStyle() const;
  void loadFromLink(DovFeatLink* link);
  // The name to store the custom style under; null while saving is off.
  QString saveStyleName() const;
  void clearSaveCustomStyle();
  // False only when the user declines to replace a style of that name.
  bool saveCustomStyle();
  QList<DovObjectID> currentLinkObjectIds() const;
  void refreshStyleChoices();
  void decorateStyleChoices();

  QVEXLinkDetails* details() const { return m_details; }

  // Complete: both colours valid, line-style and width names set. Only
  // complete styles are stored or applied.
  static bool isComplete(const ui::core::LinkStyle& style);
  static ui::param::model::Form* createLinkEditorForm();
  static QString linkStyleChoiceList(const QList<ui::core::LinkStyle>& styles, bool withCustom);
  static bool styleChoicesContain(const QString& config, const QString& name);
  // A custom colour's text ("r,g,b", "r,g,b,a", "c1,c2,c3,c4,a") as a colour;
  // the invalid colour for anything else.
  static ui::core::Colour<int> colourFromText(const QString& text);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QString value(const QString& name) const;
  void setValue(const QString& name, const QString& value);
  void refreshWidget(const QString& name);
  void placeDetails();
  void updatePreview();

  QList<DovFeatLink*> m_links;
  QPointer<QVEXLinkDetails> m_details;
  QString m_summary;
};

// "Edit Connection Properties": OK stores a custom style the user asked to
// keep, and stays open when the user declines to replace an existing one.
class QVEXLinkViewDialog : public QVEXQueryDialog
{
  Q_OBJECT
public:
  QVEXLinkViewDialog(QVEXLinkEditorView* view, const QString& helpContext, QWidget* parent);
  QVEXLinkEditorView* linkView() const;

public slots:
  void accept() override;

public:
  int exec() override;
};
