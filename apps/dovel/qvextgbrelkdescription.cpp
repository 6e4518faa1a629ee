#include "qvextgbrelkdescription.h"

#include "qvextgutilities.h"

#include "qvexext/qvexthemesettings.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexpackage/qvexpackagemanager.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {
QString trText(const char* text) { return QCoreApplication::translate("QObject", text); }
} // namespace

QString badgeCell(const QString& iconPath, const QString& label, const QString& title)
{
  static const QString cellStyle = QStringLiteral("style=\"padding-right: 5px;\"");
  static const QString cell =
      QStringLiteral("<td title=\"%3\" %0><img src=%1></td><td title=\"%3\" %0>%2</td>");
  return cell.arg(cellStyle, iconPath, label, title);
}

QString officialBadge()
{
  static const QString badge = badgeCell(QVEXResourceManager::getResource(qvexres::Icon::kOfficial),
                                         trText("Official"), trText("Created and maintained by Tellmark"));
  return badge;
}

QString verifiedBadge()
{
  static const QString badge =
      badgeCell(QVEXResourceManager::getResource(qvexres::Icon::kVerifiedChip), trText("Verified"),
                trText("Created and maintained by approved Brelk contributors"));
  return badge;
}

QString communityBadge()
{
  static const QString badge =
      badgeCell(QVEXResourceManager::getResource(qvexres::Icon::kCommunityChip), trText("Community"),
                trText("Created and maintained by any Brelk contributor"));
  return badge;
}

QString badgeRowTemplate(int cells)
{
  static const QString rowStyle = QStringLiteral("style=\"vertical-align: middle;\"");
  QString placeholders;
  for (int i = 2; i <= cells + 1; ++i)
    placeholders += QStringLiteral("%") + QString::number(i);
  return QStringLiteral("<div><table><tr %1>%2</tr></table></div>").arg(rowStyle, placeholders);
}

QString badgeRow(int quality, unsigned downloads, bool installed)
{
  static const QString twoCells = badgeRowTemplate(2);
  static const QString threeCells = badgeRowTemplate(3);
  QString qualityCell;
  if (quality == 5)
    qualityCell = officialBadge();
  else if (quality == 3 || quality == 4)
    qualityCell = verifiedBadge();
  else if (quality == 1 || quality == 2)
    qualityCell = communityBadge();
  else
    return QString();
  const QString downloadsCell = badgeCell(QVEXResourceManager::getResource(qvexres::Icon::kDownloads),
                                          QString::number(downloads), QString());
  // Both cells in one pass, so a "%" in them is never taken for a placeholder.
  QString row = (installed ? threeCells : twoCells);
  row.replace(QStringLiteral("%2%3"), QStringLiteral("\x01\x02"));
  if (installed) {
    static const QString installedCell = badgeCell(
        QVEXResourceManager::getResource(qvexres::Icon::kInstalled), trText("Installed"), QString());
    row.replace(QStringLiteral("%4"), installedCell);
  }
  row.replace(QStringLiteral("\x01"), qualityCell);
  row.replace(QStringLiteral("\x02"), downloadsCell);
  return row;
}

QString headingHtml(const QString& text)
{
  return QStringLiteral("<%0>%1</%0>").arg(QStringLiteral("h2"), text);
}

void renameHtmlTag(QString& html, const QString& from, const QString& to)
{
  html.replace(QStringLiteral("<") + from, QStringLiteral("<") + to);
  html.replace(from + QStringLiteral(">"), to + QStringLiteral(">"));
}

void describeBrelkTransformer(const vex::brelk_rest_api::Cache::Document& record, QString& html,
                              QString& markdown, bool installed)
{
  QVEXPackageManager* packages = QVEXPackageManager::instance();
  const bool packaged = !record.packageName.isEmpty();
  QString notice;
  if (packaged && packages->updateAvailable(record.packageName)) {
    QUrl link(QStringLiteral("vex://upgrade"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("package"), record.packageName);
    link.setQuery(query);
    notice = QStringLiteral("<div style=\"background-color:%0;\"><b>%1</b> <a href=\"%2\">%3 v%4</a></div>")
                 .arg(QVEXThemeSettings::instance()->messageBannerWarningBackgroundColor().toQColor().name(),
                      trText("New Package Version Available:"), link.toString(QUrl::FullyEncoded),
                      trText("Update to"), packages->currentVersion(record.packageName));
  }
  const QString badges = badgeRow(record.trust, unsigned(qMax(0, record.downloadCount)), installed);
  QStringList packageLines;
  if (!packaged) {
    if (!record.helpUrl.isEmpty())
      packageLines << QVEXTgUtilities::linkParagraph(trText("Browse Brelk Help..."), record.helpUrl);
  } else {
    const QString version =
        installed ? packages->installedVersion(record.packageName) : record.packageVersion;
    packageLines << QStringLiteral("\n<h3>%0: %1 v%2</h3>").arg(trText("Package"), record.name, version);
    if (!record.helpUrl.isEmpty())
      packageLines << QVEXTgUtilities::linkParagraph(trText("Browse Package Help..."), record.helpUrl);
  }
  const QString author =
      QStringLiteral("<p>%0 <a href=\"%1\">%2</a></p>")
          .arg(trText("Created By"), record.authorLink.toHtmlEscaped(), record.authorName.toHtmlEscaped());
  QString title = record.name;
  if (packaged)
    title.remove(record.packageName + QLatin1Char('.'));
  const QString heading = headingHtml(title.toHtmlEscaped());
  if (!record.htmlDescription.isEmpty()) {
    QString description = record.htmlDescription;
    renameHtmlTag(description, QStringLiteral("h3"), QStringLiteral("h4"));
    renameHtmlTag(description, QStringLiteral("h2"), QStringLiteral("h3"));
    renameHtmlTag(description, QStringLiteral("h1"), QStringLiteral("h2"));
    html = QStringList{notice, heading, author, badges, description, packageLines.join("\n")}.join("\n");
    return;
  }
  if (record.markdownDescription.isEmpty())
    return;
  QString description = record.markdownDescription;
  const QString bold = QStringLiteral("**") + record.name + QStringLiteral("**");
  if (description.startsWith(bold))
    description.remove(bold);
  else if (description.startsWith(QStringLiteral("## ") + title))
    description.remove(QStringLiteral("## ") + title);
  else if (description.startsWith(QStringLiteral("## ") + record.name))
    description.remove(QStringLiteral("## ") + record.name);
  description.replace(QStringLiteral("\n### "), QStringLiteral("\n#### "));
  description.replace(QStringLiteral("\n## "), QStringLiteral("\n### "));
  description.replace(QStringLiteral("\n# "), QStringLiteral("\n## "));
  QStringList lines = description.split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
    lines.removeFirst();
  markdown =
      QStringList{notice, heading, author, badges, lines.join("\n"), packageLines.join("\n")}.join("\n");
}
