#pragma once
// The records a transformer upgrade produces: what happened to each
// transformer (shown in the results dialog) and one line of the upgrade
// report.

#include <QString>

// What became of one transformer of an upgrade.
enum class TransformerUpgradeOutcome : int
{
  Upgraded = 0,
  DefinitionNotFound = 1,
  InternalError = 2,
  Cancelled = 3,
  NeedsIndividualUpgrade = 4
};

struct TransformerUpgradeItem
{
  QString transformerName; // the definition's identifier
  QString transformerType; // the type it is upgraded to
  QString documentTitle;
  int outcome = int(TransformerUpgradeOutcome::InternalError);
};

struct TransformerUpgradeReportRow
{
  QString transformerName;
  QString transformerType;
  QString documentTitle;
  QString upgradeStatus; // "SUCCESS", "PARTIAL SUCCESS" or "FAILURE"
  int versionBefore = 0;
  int versionAfter = 0;
  QString changeLog;
  QString errorMessage;
};
