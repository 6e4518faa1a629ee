#pragma once
// Stock actions shared by the programs.

#include "qvexext/qvexabstracttriggeredaction.h"
#include "qvexext/qvexaction.h"

#include <QStringList>
#include <QUrl>

class QVEXMainWindow;
class QWidget;

// Opens a URL, or only records it while launches are being recorded.
void QVEXOpenUrl(const QUrl& url);

class QVEXExitAction : public QVEXAction
{
  Q_OBJECT
public:
  explicit QVEXExitAction(QObject* parent);
};

class QVEXAboutAction : public QVEXAction
{
  Q_OBJECT
public:
  explicit QVEXAboutAction(QObject* parent);
};

class QVEXCheckForUpdatesAction : public QVEXAction
{
  Q_OBJECT
public:
  explicit QVEXCheckForUpdatesAction(QObject* parent);
};

class QVEXStopAction : public QVEXAction
{
  Q_OBJECT
public:
  explicit QVEXStopAction(QObject* parent);
};

// Opens a page of the installed help by its keyword.
class QVEXHelpPageAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  QVEXHelpPageAction(const QString& text, const QString& id, const QString& keyword, QObject* parent);
  QString keyword() const { return keyword_; }
  void onTriggered() override;

private:
  QString keyword_;
};

class QVEXGoToTrainingResourcesAction : public QVEXHelpPageAction
{
  Q_OBJECT
public:
  explicit QVEXGoToTrainingResourcesAction(QObject* parent);
};

class QVEXContactTellmarkSupportAction : public QVEXHelpPageAction
{
  Q_OBJECT
public:
  explicit QVEXContactTellmarkSupportAction(QObject* parent);
  // The support page of the help (showContactSupportPage).
  void onTriggered() override;
};

class QVEXKnowledgeBaseAction : public QVEXHelpPageAction
{
  Q_OBJECT
public:
  explicit QVEXKnowledgeBaseAction(QObject* parent);
};

// Resets the window layout without asking.
class QVEXResetWindowsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit QVEXResetWindowsAction(QObject* parent);
  virtual void resetWindows() = 0;
  virtual QVEXMainWindow* mainWindow() const;
  void onTriggered() override;
};

// Opens folders in the desktop's file manager.
class QVEXOpenFolderAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  QVEXOpenFolderAction(const QString& id, const QString& text, QObject* parent);
  void setTargets(const QStringList& folders);
  // Splits a dataset text on blanks (quotes kept together) and keeps the
  // folder of every file path.
  void setTargetsFromDatasetString(const QString& datasets);
  void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
  QStringList targets() const { return targets_; }
  void onTriggered() override;

private:
  QStringList targets_;
  QWidget* dialogParent_ = nullptr;
};

// Copies a path to the clipboard.
class QVEXCopyPathAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  QVEXCopyPathAction(const QString& path, QObject* parent);
  QString path() const { return path_; }
  void onTriggered() override;

private:
  QString path_;
};

// Opens one help topic in the help assistant. Common topics: 0 the getting
// started page, 1 the help contents, 2 the transformer reference, 3 what is
// new, 4 the reader and writer reference, 5 the tutorials, 6 the index.
class QVEXHelpAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  QVEXHelpAction(const QString& topicOrText, const QString& description, const QString& helpId,
                 QObject* parent);
  QVEXHelpAction(int commonTopic, QObject* parent);
  QString helpId() const { return helpId_; }
  void onTriggered() override;

private:
  QString helpId_;
};
