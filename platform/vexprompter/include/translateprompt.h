#pragma once
// What the user chose in the translation prompt: source format and
// datasets, destination format and dataset, and the files the translator
// made for the run (the generation parameter file and the control file, a
// workspace, both in the temporary folder).

#include "qvexformatprompt.h"

class TranslatePrompt
{
public:
  QVEXFormatPrompt* sourcePrompt() { return &source_; }
  const QVEXFormatPrompt* sourcePrompt() const { return &source_; }
  QVEXFormatPrompt* destinationPrompt() { return &destination_; }
  const QVEXFormatPrompt* destinationPrompt() const { return &destination_; }
  QString controlFile() const { return controlFile_; }
  QString parameterFile() const { return parameterFile_; }
  void setControlFile(const QString& path) { controlFile_ = path; }
  void setParameterFile(const QString& path) { parameterFile_ = path; }

  // 1 translate, 2 batch script, 3 batch script with its files.
  int mode = 1;
  // Set when the run's files belong to someone else and are not removed.
  bool flag = false;

private:
  QVEXFormatPrompt source_;
  QVEXFormatPrompt destination_;
  QString controlFile_;
  QString parameterFile_;
};
