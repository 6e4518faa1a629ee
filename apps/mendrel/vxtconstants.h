/*
 * Holds shared names as inline constants, and two texts that need filling in as functions. Being
 * inline, each constant is one object for the whole program; a plain const in a header would give
 * every source file its own copy.
 */
#pragma once
// Fixed names and texts of the transformer design program.

#include <QObject>
#include <QString>

namespace vxtconst {

inline const QString kConfigurationDock = QStringLiteral("Configuration");
inline const QString kExecutionParametersDock = QStringLiteral("ExecutionParameters");
inline const QString kUpgradePropertiesDock = QStringLiteral("UpgradeProperties");
inline const QString kVersionInfoDock = QStringLiteral("VersionInfo");
inline const QString kToolBarName = QStringLiteral("VxtEditorToolbar");
inline const QString kMenuBarName = QStringLiteral("VxtEditorMenuBar");
inline const QString kSplitterStateKey = QStringLiteral("SplitterState");
inline const QString kTitleSeparator = QStringLiteral(" - ");
// The %0 is filled in by versionBanner; used directly, the constant would show the mark itself.
inline const QString kVersionBanner =
    QStringLiteral("================================ Version %0 ========================================");
inline const QString kSettingsName = QStringLiteral("VEX Mendrel");
inline const QString kWindowStatesGroup = QStringLiteral("Window States");
inline const QString kRejectedPortName = QStringLiteral("<REJECTED>");

inline const QString kTransformerName = QStringLiteral("transformerName");
inline const QString kTransformerAliases = QStringLiteral("transformerAliases");
inline const QString kTransformerCategories = QStringLiteral("transformerCategories");
inline const QString kTransformerDecorationName = QStringLiteral("transformerDecorationName");
inline const QString kTransformerDecorationLeft = QStringLiteral("transformerDecorationLeft");
inline const QString kTransformerPackName = QStringLiteral("transformerPackName");
inline const QString kComments = QStringLiteral("comments");

// The version banner with the number in place of %0.
inline QString versionBanner(int number)
{
  // replace changes the string it is called on, so it works on a copy and the shared constant
  // keeps its mark. versionBanner(3) gives the same line with "Version 3" in it.
  QString banner = kVersionBanner;
  return banner.replace(QStringLiteral("%0"), QString::number(number));
}

// The question of panes that hold invalid edits; %1 is the list of problems.
inline QString revertPrompt()
{
  // A function and not a constant, so that tr runs at each call and uses the translator installed
  // by then. The caller fills in %1 with arg.
  return QObject::tr("%1\n\nDo you want to revert them to the previous valid state? Some fields might not "
                     "be revertable and will be forced into a valid state.\n\nPress No to continue editing.");
}

} // namespace vxtconst
