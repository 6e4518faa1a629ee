#include "foundfiles.h"

#include <algorithm>

FoundFile::FoundFile(const VEXDirectory* folder, const tmk::ex::UString<>& name)
    : m_folder(folder), m_name(name)
{}

const VEXFile& FoundFile::file() const
{
  if (!m_file)
    m_file.emplace(*m_folder, m_name.toQString(), 0, false);
  return *m_file;
}

FoundFiles::FoundFiles(const VEXDirectory& folder) : m_folder(tmk::dll::make_unique<VEXDirectory>(folder)) {}

FoundFiles findMatchingFiles(const VEXDirectory& folder, const tmk::ex::URegex& pattern, bool recursive,
                             bool withPath)
{
  FoundFiles result(folder);
  QList<tmk::ex::UString<>> names = folder.filenames(pattern, recursive, withPath, false);
  std::stable_sort(names.begin(), names.end(), [](const tmk::ex::UString<>& a, const tmk::ex::UString<>& b) {
    return a.getAsUpperCase() < b.getAsUpperCase();
  });
  result.m_entries.reserve(size_t(names.size()));
  for (const tmk::ex::UString<>& name : std::as_const(names))
    result.m_entries.emplace_back(result.m_folder.get(), name);
  return result;
}
