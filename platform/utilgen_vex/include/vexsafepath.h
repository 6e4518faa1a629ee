#pragma once
// Names taken from files the user opens (document GUIDs, titles, archive
// entries, cache names, custom transformer and package names) are checked
// here before they name a file or folder, and joined under the folder they
// belong in. Used by the template and cache code of the model, the archive
// and package readers, the theme and the installers of the programs.

#include <QString>

class VEXSafePath
{
public:
  enum Refusal
  {
    None,             // accepted
    Empty,            // "", blanks only, or an empty part of a relative path
    Absolute,         // "/x", "\x", "C:", "C:x"
    Separator,        // "/" or "\" inside one name
    DotName,          // "." or ".."
    ControlCharacter, // NUL, line breaks and other control characters
    TooLong,          // more than 255 bytes in UTF-8
    OutsideRoot,      // the joined path leads elsewhere (through a link)
    NoRoot            // no folder to join under
  };

  // One file or folder name, checked only.
  static VEXSafePath checkName(const QString& name);
  // A relative path of names joined by "/" ("caches/a.vxs"), each checked.
  static VEXSafePath checkRelativePath(const QString& path);
  // `name` under `root`: checked, joined, and the result must lie below the
  // root once links are resolved (the parts that exist are resolved; those
  // that do not yet exist cannot lead anywhere else).
  static VEXSafePath join(const QString& root, const QString& name);
  // The same for a relative path of several names.
  static VEXSafePath joinRelative(const QString& root, const QString& relativePath);
  // True when `path` is `root` or lies below it once links are resolved.
  static bool liesUnder(const QString& root, const QString& path);

  bool ok() const { return m_refusal == None; }
  // The joined path (clean, "/" separators, below the root as given); empty
  // when refused and for the checks that join nothing.
  QString path() const { return m_path; }
  Refusal refusal() const { return m_refusal; }
  // Why the name was refused, for the caller to report after the name
  // ("absolute path", "\"..\" leads to the parent folder"); empty when accepted.
  QString reason() const { return m_reason; }

private:
  VEXSafePath() = default;
  static VEXSafePath refused(Refusal refusal, const QString& reason);

  QString m_path;
  Refusal m_refusal = None;
  QString m_reason;
};
