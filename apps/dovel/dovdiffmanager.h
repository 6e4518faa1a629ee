#pragma once

#include <QObject>
#include <QString>
#include <optional>

class DovMainWindow;
class DovSuperDoc;

// Compare mode's manager, owned by the main window. Until the comparison
// screens exist no comparison is ever active.
class DovDiffManager : public QObject
{
  Q_OBJECT
public:
  explicit DovDiffManager(DovMainWindow* window);

  bool isCompareActive() const { return false; }
  DovSuperDoc* activeDocument() const { return nullptr; }
  // A comparison with a common base document is shown.
  bool hasComparison() const { return false; }
  // A re-comparison after an edit is under way.
  bool isComparisonRunning() const { return false; }
  // Outside compare mode true without asking; else asks the question and
  // leaves compare mode on yes.
  bool confirmExitCompare(const QString& question);

  void compareFiles(const QString& firstPath, const QString& secondPath,
                    const std::optional<QString>& firstTitle, const std::optional<QString>& secondTitle,
                    const std::optional<QString>& basePath = std::nullopt,
                    const std::optional<QString>& baseTitle = std::nullopt,
                    const std::optional<QString>& mergeTarget = std::nullopt);
  bool startCompare(const std::optional<QString>& firstPath, const std::optional<QString>& secondPath,
                    const std::optional<QString>& firstTitle, const std::optional<QString>& secondTitle);

signals:
  // What was asked for, so start-up's compare step can be followed.
  void compareRequested(const QString& firstPath, const QString& secondPath, bool threeWay);

private:
  DovMainWindow* m_window = nullptr;
};
