// The HTML of the quick-add description pane.

#include "dovtranslationcomponentformatitem.h"
#include "dovtranslationcomponentitem.h"
#include "qvexquicksearch.h"

#include "ui/param/model/formatutil.h"

#include <QCoreApplication>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("QVEXQuickSearch", text); }
} // namespace

QString buildTranslationComponentDescription(DovTranslationComponentItem* item, const QString& helpLink,
                                             const QColor& textColour, int descriptionPointSize,
                                             int resultsPointSize)
{
  if (!item)
    return QString();
  QStringList html;
  html << QStringLiteral("<html><body style=\"color:%1; font-size:%2pt\">")
              .arg(textColour.name())
              .arg(descriptionPointSize > 0 ? descriptionPointSize : resultsPointSize);
  // Names come from definitions and the exchange: shown as text.
  html << QStringLiteral("<h2>%1</h2>").arg(item->displayName().toHtmlEscaped());

  QStringList facts;
  QString publisherName, publisherLink;
  item->publisher(publisherName, publisherLink);
  if (!publisherName.isEmpty()) {
    const QString publisher = publisherLink.isEmpty()
                                  ? publisherName.toHtmlEscaped()
                                  : QStringLiteral("<a href=\"%1\">%2</a>")
                                        .arg(publisherLink.toHtmlEscaped(), publisherName.toHtmlEscaped());
    facts << QStringLiteral("<b>%1</b> %2").arg(tr("Publisher:"), publisher);
  }
  if (item->isExchangeItem())
    facts
        << QStringLiteral("<b>%1</b>").arg(item->installed() ? tr("Installed") : tr("Available To Install"));
  const QStringList categories = item->localizedCategories();
  if (!categories.isEmpty())
    facts << QStringLiteral("<b>%1</b> %2")
                 .arg(tr("Categories:"), categories.join(QStringLiteral(", ")).toHtmlEscaped());
  if (auto* format = dynamic_cast<DovTranslationComponentFormatItem*>(item)) {
    const QString type = ui::param::model::FormatUtil::instance()->localizedDatasetType(format->name());
    if (!type.isEmpty())
      facts << QStringLiteral("<b>%1</b> %2").arg(tr("Dataset Type:"), type.toHtmlEscaped());
    facts << QStringLiteral("<b>%1</b> %2").arg(tr("Short Name:"), format->name().toHtmlEscaped());
  }
  if (!facts.isEmpty())
    html << QStringLiteral("<p>") + facts.join(QStringLiteral("<br>")) + QStringLiteral("</p>");

  for (const QString& error : item->errors())
    html << QStringLiteral("<div style=\"color:#c0392b\">%1</div>").arg(error);
  for (const QString& warning : item->warnings())
    html << QStringLiteral("<div style=\"color:#b9770e\">%1</div>").arg(warning);

  const QString description = item->description();
  if (!description.isEmpty())
    html << description;
  if (!helpLink.isEmpty())
    html << QStringLiteral("<p><a href=\"%1\">%2</a></p>").arg(helpLink.toHtmlEscaped(), tr("Help"));
  html << QStringLiteral("</body></html>");
  return html.join(QLatin1Char('\n'));
}
