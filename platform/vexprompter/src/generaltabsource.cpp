/*
 * Lays out the general tab for the reading side: the base class gets a row per property, with
 * merge settings grouped in the middle.
 */
#include "generaltabsource.h"

#include <QCoreApplication>

GeneralTabSource::GeneralTabSource(const QString& name, QWidget* parent) : FeatureTypeGeneralTab(name, parent)
{
  // This local tr takes precedence over QObject's own, which would search the translations under
  // another context.
  const auto tr = [](const char* text) { return QCoreApplication::translate("VEXPrompter", text); };
  addPropertyRow(QStringLiteral("reader"), tr("Reader:"));
  addPropertyRow(QStringLiteral("geometryType"), tr("Geometry Type:"));
  addPropertyRow(QStringLiteral("mergeFeatureType"), tr("Merge Feature Type:"));
  addPropertyRow(QStringLiteral("mergeFilter"), tr("Merge Filter:"));
  addPropertyRow(QStringLiteral("mergeFilterType"), tr("Merge Filter Type:"));
  addPropertyRow(QStringLiteral("mergeFilterCaseSensitive"), tr("Case Sensitive:"));
  addPropertyRow(QStringLiteral("databaseUserName"), tr("Database User Name:"));
}
