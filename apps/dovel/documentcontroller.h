#pragma once

#include <QString>
#include <QStringList>

#include "dovsuperdocdelegate.h"

class DovMainDoc;
class DovSuperDoc;
class ViewController;

// The authoring program's answer to the model's questions, and the document
// lifecycle: open, close, save. One per super document; the application
// object creates the first one before the super document it serves.
class DocumentController : public DovSuperDocDelegate {
  Q_OBJECT
public:
  DocumentController();
  ~DocumentController() override;

  ViewController* viewController() const { return m_viewController; }

  // Closes the current document after the save question; false when the
  // user cancelled. `quitting` is true when the program is about to end.
  bool closeDocument(bool quitting);
  // Asks to save a modified document; false when the user cancelled.
  bool maybeSave();
  // Reads the file into the super document, by its suffix.
  void openFile(const QString& path, int version);
  void generateWorkspace(const QString& source);
  void convertToCustomFormat(const QString& formatName, const QString& description);
  // The Add Reader (kind "READER") or Add Writer procedure for the main
  // document, with the datasets (a comma-joined, quoted list) filled in.
  void addOrUpdateDataset(DovMainDoc* mainDoc, const QString& datasets, const QString& kind, bool add,
                          const QString& format, const QString& keyword, const QStringList& extra);
  // Deletes documents that were removed from the super document.
  void purgeRemovedDocuments();

  // Delegate operations.
  bool isEtlToolMode() override;
  bool hasEtlToolOption() override;
  bool isRestrictedEditingMode() override;
  QString applicationName() override;
  bool save() override;
  void log(const QString& text, int level) override;
  void logWarning(const QString& text) override;
  void logInformation(const QString& text) override;
  void logError(const QString& text) override;
  void showErrorMessage(const QString& text, const QString& informative, const QString& title,
                        const QString& details) override;
  void showInformationMessage(const QString& text, const QString& informative,
                              const QString& title) override;
  bool askOkCancel(const QString& text, const QString& informative, const QString& title) override;
  bool askQuestion(const QString& text, const QString& informative, const QString& title,
                   const QString& details) override;
  void notifyTitleChanged(DovSuperDoc* doc) override;
  void notifySaved(DovSuperDoc* doc, const QString& path, bool asTemplate) override;
  void notifyFilePathUpdated(DovSuperDoc* doc) override;

signals:
  void titleChanged(DovSuperDoc* doc);

private:
  ViewController* m_viewController = nullptr;
};

// "File '%1' does not exist. Remove it from recent files?" over the dialog
// parent; on yes the path leaves the recent files and recent templates.
void askRemoveMissingRecentFile(const QString& path);
