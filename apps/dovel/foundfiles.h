#pragma once
// The files of one folder whose names match a pattern, in name order
// ignoring case, each able to give its file object on demand.

#include "tmk/dll.h"
#include "tmk/uregex.h"
#include "tmk/ustring.h"
#include "vexdirectory.h"
#include "vexfile.h"

#include <optional>
#include <vector>

// One listed name. Valid only while the FoundFiles it came from lives: it
// points into that result's copy of the folder.
class FoundFile
{
public:
  FoundFile(const VEXDirectory* folder, const tmk::ex::UString<>& name);

  const tmk::ex::UString<>& name() const { return m_name; }
  // Made on the first request and given out again afterwards.
  const VEXFile& file() const;
  bool hasFile() const { return m_file.has_value(); }

private:
  const VEXDirectory* m_folder = nullptr;
  tmk::ex::UString<> m_name;
  mutable std::optional<VEXFile> m_file;
};

// Owns the folder copy its entries point to.
class FoundFiles
{
public:
  explicit FoundFiles(const VEXDirectory& folder);
  FoundFiles(FoundFiles&&) = default;
  FoundFiles& operator=(FoundFiles&&) = default;

  const VEXDirectory& folder() const { return *m_folder; }
  const std::vector<FoundFile>& entries() const { return m_entries; }
  std::vector<FoundFile>::const_iterator begin() const { return m_entries.begin(); }
  std::vector<FoundFile>::const_iterator end() const { return m_entries.end(); }
  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }

private:
  friend FoundFiles findMatchingFiles(const VEXDirectory&, const tmk::ex::URegex&, bool, bool);

  tmk::dll::unique_ptr<VEXDirectory> m_folder;
  std::vector<FoundFile> m_entries;
};

// The names in `folder` that match `pattern` (an empty pattern matches every
// name), sorted by their upper-case form. The two switches go to the
// folder listing unchanged (sub-folders, names with their path).
FoundFiles findMatchingFiles(const VEXDirectory& folder, const tmk::ex::URegex& pattern,
                             bool recursive = false, bool withPath = false);
