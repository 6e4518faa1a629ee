#pragma once
// The data-inspection program's command line: "--single-application"
// (hand the arguments to a running viewer), "--no-source-prompt",
// "--delete-on-close" (remove the viewspace files given when the viewer
// closes), "-p <name>=<value>" (a dataset parameter), then the paths to open.

#include <QPair>
#include <QStringList>

class QVEXArgumentInterpreter
{
public:
  QVEXArgumentInterpreter() = default;

  // The full list, program path first (pass withProgram false for a list
  // without it, such as a forwarded message). 0 = go on, 1 = refused (an
  // unknown option, or "-p" without a name=value).
  int interpret(const QStringList& arguments, bool withProgram = true);
  QString errorText() const { return error_; }

  bool reuseRunningInstance() const { return reuse_; }
  bool sourcePrompt() const { return sourcePrompt_; }
  bool deleteOnClose() const { return deleteOnClose_; }
  QList<QPair<QString, QString>> parameters() const { return parameters_; }
  // The parameters as a flat name, value list.
  QStringList parameterList() const;
  QStringList paths() const { return paths_; }
  // What a running viewer is handed: every argument after the program path,
  // relative paths made absolute against the current folder.
  QStringList argumentsForRunningInstance() const { return forward_; }

private:
  bool reuse_ = false;
  bool sourcePrompt_ = true;
  bool deleteOnClose_ = false;
  QList<QPair<QString, QString>> parameters_;
  QStringList paths_;
  QStringList forward_;
  QString error_;
};
