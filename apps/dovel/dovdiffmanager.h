#pragma once
// Compare mode's controller, owned by the main window: loads and compares
// two workspaces (three for a three-way merge) through the loader, shows
// the comparison tabs in place of the document view, compares again after
// every edit of the editable side, ends a three-way merge with the exit
// status that tells whether the merged workspace was saved, and takes
// compare mode down again.

#include "dovdiffchanges.h"
#include "dovdiffloader.h"
#include "dovdifftoolbar.h"
#include "dovdiffview.h"
#include "qvexext/qvexprogressdialog.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class DovCanvas;

class DovDoc;
class DovDiffSummaryItem;
class DovMainWindow;
class DovSuperDoc;
class DovSuperDocView;

class DovDiffManager : public QObject
{
  Q_OBJECT
public:
  // Exit statuses of a three-way merge.
  static constexpr int kMergeSaved = 0;
  static constexpr int kMergeNotSaved = 1;

  explicit DovDiffManager(DovMainWindow* window);
  ~DovDiffManager() override;

  bool isCompareActive() const;
  DovSuperDoc* activeDocument() const;
  DovSuperDocView* activeSuperDocView() const;
  DovCanvas* currentCanvas() const;
  // A three-way comparison (a base workspace) is loaded.
  bool hasComparison() const { return m_loader.hasBase(); }
  // A re-comparison after an edit is under way.
  bool isComparisonRunning() const { return m_recomparing; }
  // A comparison (first or again) is being loaded and made.
  bool isComparing() const { return m_comparing; }
  // Outside compare mode true without asking; else asks the question and
  // answers whether the user agreed to leave compare mode.
  bool confirmExitCompare(const QString& question);

  void compareFiles(const QString& firstPath, const QString& secondPath,
                    const std::optional<QString>& firstTitle = std::nullopt,
                    const std::optional<QString>& secondTitle = std::nullopt,
                    const std::optional<QString>& basePath = std::nullopt,
                    const std::optional<QString>& baseTitle = std::nullopt,
                    const std::optional<QString>& mergeTarget = std::nullopt);
  bool startCompare(const std::optional<QString>& firstPath, const std::optional<QString>& secondPath,
                    const std::optional<QString>& firstTitle, const std::optional<QString>& secondTitle);
  bool finishThreeWayMerge();
  // The program's exit status given the event loop's: once a three-way
  // merge was asked for, only a merge that was really written ends with
  // the saved status.
  int exitStatus(int loopResult) const;
  bool isThreeWayMergeRequested() const { return m_threeWayRequested; }
  bool isMergeSaved() const { return m_mergeSaved; }

  void enableAutoRecompare() { m_autoRecompare = true; }
  void disableAutoRecompare() { m_autoRecompare = false; }
  bool isAutoRecompare() const { return m_autoRecompare; }
  void recompareNow();
  // The property comparison reopened after each comparison that succeeds,
  // so that an edit made from it shows its outcome at once.
  void setPendingPropertyView(const DovDoc* document, const DovObjPersistentID& persistentId);
  void setPendingPropertyView(const DovDoc* document, const DovDiffSummaryItem& item);
  void clearPendingPropertyView();

  DovDiffTabWidget* tabWidget() const { return m_tabWidget; }
  DovDiffLoader& loader() { return m_loader; }
  QVEXProgressDialog* progressDialog() const { return m_progressDialog; }
  unsigned comparisonsStarted() const { return m_comparisonsStarted; }

public slots:
  void closeDiff();
  void onComparisonStarted(bool recomparing);
  void onComparisonFinished(bool success);
  Q_INVOKABLE void onOperationStarted();
  Q_INVOKABLE void onOperationFinished(bool recompare);

signals:
  void diffComplete();
  void diffClosed();
  void showProgressDialog();
  void hideProgressDialog();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void startRecomparison();
  // Keeps user input from the window's widgets while a comparison runs.
  void holdWindowInput(bool hold);
  // Deletes the tab widget, empties the loader and tells the window.
  void closeDiffRemains();
  void endFailedMerge();
  void setUpdatesOn(bool on);
  void onComparisonDocsChanged(const QString& left, const QString& right);
  void onConfirmResolved();
  // The headers show the compared paths again (a refused change).
  void showComparedPaths();
  // Refuses what cannot be compared before anything is loaded.
  bool checkPaths(const QString& left, const QString& right, const std::optional<QString>& base);

  void reopenPendingPropertyView();

  struct PendingPropertyView
  {
    const DovDoc* document = nullptr;
    std::optional<DovObjPersistentID> persistentId;
    QString uniqueIdentifier;
    int componentType = 0;
  };

  DovMainWindow* m_mainWindow = nullptr;
  PendingPropertyView m_pendingPropertyView;
  QPointer<DovDiffTabWidget> m_tabWidget;
  DovDiffLoader m_loader;
  bool m_compareActive = false;
  bool m_recomparing = false;
  bool m_discardResult = false;
  bool m_savingMerge = false;
  bool m_resolving = false;
  QPointer<QVEXProgressDialog> m_progressDialog;
  QPointer<DovDiffLabel> m_progressLabel;
  QString m_lastLeftPath;
  QString m_lastRightPath;
  unsigned m_comparisonsStarted = 0;
  bool m_autoRecompare = true;
  bool m_threeWayRequested = false;
  bool m_mergeSaved = false;
  bool m_comparing = false;
  bool m_destroying = false;
  // Another pair is being compared while the comparison before is kept.
  bool m_replacing = false;
  bool m_holdingInput = false;
  // The window had the keyboard when the progress dialog came.
  bool m_windowHadKeyboard = false;
};
