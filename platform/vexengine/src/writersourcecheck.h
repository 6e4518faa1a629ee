#pragma once
// Refuses a run whose writer would replace a dataset one of its readers
// reads (in.csv to in.csv), before any feature moves: the writer renames
// its output onto the file while the reader still reads it, and the source
// is lost. Paths compare as the file system resolves them (links, "..");
// a destination that does not exist yet is no source.

#include "vexengine/translationfile.h"

#include <QString>
#include <functional>

class EngineRunContext;

class WriterSourceCheck
{
public:
  // pathOf: a dataset's path as the run reads it (before resolving).
  static bool check(const TranslationFile& file, const EngineRunContext& run,
                    const std::function<QString(const TranslationFile::Dataset&)>& pathOf, QString* error);
};
