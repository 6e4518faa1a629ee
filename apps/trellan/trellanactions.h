/*
 * Declares the commands that the window puts to use. Those based on QVEXCommandBasedAction share
 * one shape: triggered leads to execute(), which reports through a signal named executed(). The
 * signal's arguments differ from class to class, so each class declares its own and a receiver has
 * to connect to the concrete type. The remaining classes derive from QAction directly and have
 * neither execute() nor executed().
 */
#pragma once
// The quick translation program's own commands: each collects what its
// gesture needs and emits it; the window does the work.

#include <qvexext/qvexcommandbasedaction.h>
#include <qvextranslator.h>

using TranslationPromptMode = QVEXTranslator::TranslationPromptMode;

class TranslateAction : public QVEXCommandBasedAction
{
  Q_OBJECT
public:
  explicit TranslateAction(QObject* parent);
  bool query() override { return false; }
public slots:
  void execute() override;
signals:
  // The mode separates this request from BatchAction's, so one slot can serve both.
  void executed(TranslationPromptMode mode);
};

class BatchAction : public QVEXCommandBasedAction
{
  Q_OBJECT
public:
  explicit BatchAction(QObject* parent);
  bool query() override { return false; }
public slots:
  void execute() override;
signals:
  void executed(TranslationPromptMode mode);
};

class RunFileAction : public QVEXCommandBasedAction
{
  Q_OBJECT
public:
  explicit RunFileAction(QObject* parent);
  bool query() override { return false; }
public slots:
  void execute() override;
signals:
  // Carries a non-empty path with native separators; it is not emitted when no file was chosen.
  void executed(QString mappingFile);
};

class WorkspaceRunnerAction : public QVEXCommandBasedAction
{
  Q_OBJECT
public:
  explicit WorkspaceRunnerAction(QObject* parent);
  bool query() override { return false; }
public slots:
  void execute() override;
signals:
  void executed(QString mappingFile);
};

class ReRunFileAction : public QVEXCommandBasedAction
{
  Q_OBJECT
public:
  explicit ReRunFileAction(QObject* parent);
  bool query() override { return false; }
public slots:
  void execute() override;
signals:
  // Has no argument: the receiver keeps track of the last file and decides what happens if there
  // is none.
  void executed();
};

class GenerateAction : public QVEXCommandBasedAction
{
  Q_OBJECT
public:
  explicit GenerateAction(QObject* parent);
  bool query() override { return false; }
public slots:
  void execute() override;
signals:
  // Emitted only after the generate dialog was accepted.
  void executed(QString parameterFile, QString sourceDatasetDirectory);
};

class OptionsAction : public QVEXCommandBasedAction
{
  Q_OBJECT
public:
  explicit OptionsAction(QObject* parent);
  bool query() override { return false; }
public slots:
  void execute() override;
signals:
  void executed();
};

// Has no signal of its own; use isChecked() or toggled() from QAction.
class SaveTempFilesAction : public QAction
{
  Q_OBJECT
public:
  explicit SaveTempFilesAction(QObject* parent);
};

// The reference lists of the Tools menu: the formats of the registry, the
// coordinate systems and the datum transformations the translator knows.
class BrowseFormatsAction : public QAction
{
  Q_OBJECT
public:
  explicit BrowseFormatsAction(QObject* parent);
};
class BrowseCoordSysAction : public QAction
{
  Q_OBJECT
public:
  explicit BrowseCoordSysAction(QObject* parent);
};
class BrowseTransformationsAction : public QAction
{
  Q_OBJECT
public:
  explicit BrowseTransformationsAction(QObject* parent);
};
