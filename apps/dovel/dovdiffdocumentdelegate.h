#pragma once
// The delegate of a workspace loaded for a comparison. It answers the
// model like the document controller, except that it never fetches
// anything, answers the password question with the password asked for
// before the load, reports every operation (which drives re-comparison)
// and closes the document by leaving compare mode.

#include "documentcontroller.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

class DovDiffDocumentDelegate : public DocumentController
{
  Q_OBJECT
public:
  explicit DovDiffDocumentDelegate(bool reportsFlag);
  ~DovDiffDocumentDelegate() override;

  // Held in memory only, for the one load it is asked for.
  void setPassword(const QString& password) { m_password = password; }

  // The password of a protected workspace file, asked for before the file
  // is read; none when the file is not protected, the answer was wrong or
  // the user cancelled.
  static std::optional<QString> askWorkspacePassword(const QString& path, QWidget* parent);

  TransformerCfg* downloadTransformer(const QString& name, int version) override;
  bool downloadPackage(const QString& name, const QString& version, QString& message) override;
  QString askPassword(const QString& prompt) override;
  bool reportsFlag() override;
  void beginOperation(const DovSuperDocOperation* op, bool busy) override;
  void endOperation(const DovSuperDocOperation* op, bool busy) override;
  bool closeDocument(bool quitting) override;
  bool isPermanentPath(const QString& path) override;
  // Questions the model may put while the worker reads the file: answered
  // without any window there, as the controller answers them on the GUI
  // thread.
  bool confirmBuildCompatibility(DovSuperDoc* unused, int fileBuild, int systemBuild,
                                 const QString& versionText) override;
  void showErrorMessage(const QString& text, const QString& informative, const QString& title,
                        const QString& details) override;
  bool addsSavedFilesToRecent() override { return false; }
  // Kept as well as logged: a load that skipped part of the file is not
  // compared.
  void logWarning(const QString& text) override;
  // The warnings since the last call, and forgets them.
  QStringList takeWarnings();

signals:
  void operationStarted();
  void operationEnded(const DovSuperDocOperation* operation);

private:
  bool onWorkerThread() const;

  QString m_password;
  bool m_reportsFlag = true;
  QStringList m_warnings;
};
