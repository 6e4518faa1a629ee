/*
 * Builds the entire placeholder page in its constructor: one themed, word-wrapped label with a
 * help link, kept near the top of the widget. The label and the layout are children of the widget,
 * so Qt deletes them with it.
 */
#include "dovdiffblankcanvas.h"

#include "qvexext/qvexhelpengine.h"
#include "qvexext/qvexlabel.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvexutils.h"

#include <QVBoxLayout>

DovDiffBlankCanvas::DovDiffBlankCanvas(const QString& title, QWidget* parent) : QWidget(parent)
{
  Q_UNUSED(title);
  setObjectName(QStringLiteral("DovDiffBlankCanvas"));
  const QString keyword = QStringLiteral("dov_compare_ws_custom_xformer");
  QString link = QVEXHelpEngine::instance()->keywordData(keyword, false, true);
  if (link.isEmpty())
    link = keyword;
  // The link goes into a quoted href attribute, so it is escaped: a raw double quote would end the
  // attribute early.
  auto* label = new QVEXLabel(
      QStringLiteral("BlankCanvasTextLabel"),
      tr("There is no corresponding custom transformer or it may have been closed when this workspace "
         "was saved. For more information, see <a href=\"%0\">Help</a>.")
          .arg(link.toHtmlEscaped()),
      this);
  label->setObjectName(QStringLiteral("BlankCanvasTextLabel"));
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  // Without this a click would only emit linkActivated, which nothing here handles.
  label->setOpenExternalLinks(true);
  QFont font = label->font();
  font.setPixelSize(qvex::adjustedFontSize(18));
  label->setFont(font);
  label->setStyleSheet(
      QStringLiteral("color: %0")
          .arg(QVEXThemeSettings::instance()->diffDeletedCustomXFormerTextColour().toQColor().name()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addSpacing(50);
  // Centred as text: a word-wrapped label placed by alignment keeps the
  // height of one line and cuts the rest off.
  label->setAlignment(Qt::AlignCenter);
  label->setContentsMargins(40, 0, 40, 0);
  layout->addWidget(label);
  // The stretch takes the spare height, which keeps the text just under the 50 pixel gap.
  layout->addStretch(1);
}
