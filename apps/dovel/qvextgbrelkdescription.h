#pragma once
// The description of an online-exchange transformer, built from its
// catalogue record: a package update notice, a heading, the author, a row of
// badges (quality, downloads, installed), the description with its headings
// one level down, and a block about its package or help page.

#include "vex/brelk_rest_api/cache.h"

#include <QString>

QString badgeCell(const QString& iconPath, const QString& label, const QString& title);
QString officialBadge();
QString verifiedBadge();
QString communityBadge();
QString badgeRowTemplate(int cells);
// Empty for a quality outside 1 to 5.
QString badgeRow(int quality, unsigned downloads, bool installed);
QString headingHtml(const QString& text);
void renameHtmlTag(QString& html, const QString& from, const QString& to);
// Writes the HTML output when the record has an HTML description, else the
// Markdown output when it has a Markdown one; otherwise neither.
void describeBrelkTransformer(const vex::brelk_rest_api::Cache::Document& record, QString& html,
                              QString& markdown, bool installed);
