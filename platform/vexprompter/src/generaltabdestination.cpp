/*
 * Lays out the general tab for the writing side, pairing fixed property keys with translated
 * labels in the order of the calls.
 */
#include "generaltabdestination.h"

#include <QCoreApplication>

GeneralTabDestination::GeneralTabDestination(const QString& name, QWidget* parent)
    : FeatureTypeGeneralTab(name, parent)
{
  // Hides the tr inherited from QObject, so the labels are looked up under "VEXPrompter" and not
  // under the class name.
  const auto tr = [](const char* text) { return QCoreApplication::translate("VEXPrompter", text); };
  addPropertyRow(QStringLiteral("nameQualifier"), tr("Name Qualifier:"));
  addPropertyRow(QStringLiteral("writer"), tr("Writer:"));
  addPropertyRow(QStringLiteral("geometry"), tr("Geometry:"));
  addPropertyRow(QStringLiteral("enableDynamic"), tr("Dynamic Schema:"));
  addPropertyRow(QStringLiteral("schemaSources"), tr("Schema Sources:"));
  addPropertyRow(QStringLiteral("schemaDefName"), tr("Schema Definition Name:"));
  addPropertyRow(QStringLiteral("attributesToRemove"), tr("Attributes to Remove:"));
}
