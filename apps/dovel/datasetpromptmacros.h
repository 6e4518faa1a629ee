#pragma once
// A dataset's own settings in the form the format prompt takes them: the
// reader's parameters ("--CSV_SEPARATOR_CSV_2 SEMICOLON ...", values
// encoded, as DatasetMgr::getConnectionParameters gives them) as prompt
// macros ("CSV_SEPARATOR","SEMICOLON",...) named as the format's settings
// box names them, so that an update's prompt and its settings box start
// from the dataset's settings and give them back whole.

#include <QString>

class DatasetPromptMacros
{
public:
  static QString fromConnection(const QString& connectionMacros, const QString& keyword);
};
