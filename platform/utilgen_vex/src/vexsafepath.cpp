/*
 * Decides whether a name may become a file or folder under a given root, in two stages. The text
 * checks refuse empty, absolute, dot and overlong names, among others, without touching the disk;
 * the joins then resolve links in root and result and compare the two. The check and join calls
 * answer a VEXSafePath value: a default-built one means accepted, and only joinRelative fills in
 * the path.
 */
#include "vexsafepath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// File systems take names of at most 255 bytes.
constexpr int kMaxNameBytes = 255;

bool isDriveForm(const QString& text)
{
  // One ASCII letter and a colon suffice, on any system: "C:x" and "a:b" count, "ab:c" does not.
  if (text.size() < 2 || text.at(1) != QLatin1Char(':'))
    return false;
  const QChar letter = text.at(0);
  return (letter >= QLatin1Char('a') && letter <= QLatin1Char('z')) ||
         (letter >= QLatin1Char('A') && letter <= QLatin1Char('Z'));
}

bool isAbsoluteForm(const QString& text)
{
  return text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\')) || isDriveForm(text);
}

QString clean(const QString& path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); }

// The path with the part of it that exists resolved (links followed) and
// the rest appended as it is; empty when that cannot be known (a broken
// link on the way).
QString resolved(const QString& path)
{
  QString existing = clean(QFileInfo(path).absoluteFilePath());
  QStringList rest;
  // Climbs until something exists, collecting the names passed. With "/a/b" a link to the empty
  // folder "/srv", "/a/b/c/d" leaves "c" and "d" in rest and gives "/srv/c/d".
  for (;;) {
    const QFileInfo info(existing);
    if (info.exists()) {
      QString canonical = info.canonicalFilePath();
      if (canonical.isEmpty())
        return {};
      for (const QString& part : std::as_const(rest))
        canonical += (canonical.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + part;
      return canonical;
    }
    // A link whose target is missing: whatever it names would be created
    // wherever the link points.
    if (info.isSymLink())
      return {};
    const QString up = info.absolutePath();
    // The top of the tree is its own parent; without this stop the loop would not end.
    if (up == existing)
      return {};
    rest.prepend(info.fileName());
    existing = up;
  }
}

bool isStrictlyBelow(const QString& resolvedRoot, const QString& resolvedPath)
{
  if (resolvedRoot.isEmpty() || resolvedPath.isEmpty() || resolvedPath == resolvedRoot)
    return false;
  // The closing slash keeps siblings out: "/data/cache2" starts with "/data/cache" but not with
  // "/data/cache/".
  const QString prefix =
      resolvedRoot.endsWith(QLatin1Char('/')) ? resolvedRoot : resolvedRoot + QLatin1Char('/');
  return resolvedPath.startsWith(prefix);
}

} // namespace

VEXSafePath VEXSafePath::refused(Refusal refusal, const QString& reason)
{
  VEXSafePath result;
  result.m_refusal = refusal;
  result.m_reason = reason;
  return result;
}

VEXSafePath VEXSafePath::checkName(const QString& name)
{
  // Trimming serves the test only; blanks around an accepted name stay part of it.
  if (name.trimmed().isEmpty())
    return refused(Empty, QStringLiteral("empty name"));
  if (isAbsoluteForm(name))
    return refused(Absolute, QStringLiteral("absolute path"));
  for (const QChar c : name) {
    if (c.unicode() == 0)
      return refused(ControlCharacter, QStringLiteral("holds a NUL character"));
    if (c.category() == QChar::Other_Control)
      return refused(ControlCharacter, QStringLiteral("holds a control character"));
  }
  if (name.contains(QLatin1Char('/')))
    return refused(Separator, QStringLiteral("holds a \"/\""));
  if (name.contains(QLatin1Char('\\')))
    return refused(Separator, QStringLiteral("holds a backslash"));
  if (name == QLatin1String("."))
    return refused(DotName, QStringLiteral("\".\" names the folder itself"));
  if (name == QLatin1String(".."))
    return refused(DotName, QStringLiteral("\"..\" leads to the parent folder"));
  // Counted in bytes, not characters: 128 times "é" is 256 bytes and refused.
  if (name.toUtf8().size() > kMaxNameBytes)
    return refused(TooLong, QStringLiteral("longer than %1 bytes").arg(kMaxNameBytes));
  return VEXSafePath();
}

VEXSafePath VEXSafePath::checkRelativePath(const QString& path)
{
  if (path.isEmpty())
    return refused(Empty, QStringLiteral("empty path"));
  if (isAbsoluteForm(path))
    return refused(Absolute, QStringLiteral("absolute path"));
  // split keeps empty parts, so "a//b" and "a/" are refused; the length limit holds per part.
  for (const QString& part : path.split(QLatin1Char('/'))) {
    const VEXSafePath check = checkName(part);
    if (check.refusal() == Empty)
      return refused(Empty, QStringLiteral("empty part in the path"));
    if (!check.ok())
      return check;
  }
  return VEXSafePath();
}

VEXSafePath VEXSafePath::join(const QString& root, const QString& name)
{
  // Refuses "a/b" here, which joinRelative would accept as two names.
  const VEXSafePath check = checkName(name);
  if (!check.ok())
    return check;
  return joinRelative(root, name);
}

VEXSafePath VEXSafePath::joinRelative(const QString& root, const QString& relativePath)
{
  if (root.trimmed().isEmpty())
    return refused(NoRoot, QStringLiteral("no folder to place it in"));
  const VEXSafePath check = checkRelativePath(relativePath);
  if (!check.ok())
    return check;
  const QString base = clean(root);
  const QString path =
      base.endsWith(QLatin1Char('/')) ? base + relativePath : base + QLatin1Char('/') + relativePath;
  // The text has no ".." part left, so links are what can lead out: with "/r/l" linked to
  // "/other", "l/x" under "/r" resolves to "/other/x". A side that cannot be resolved is refused
  // too.
  if (!isStrictlyBelow(resolved(base), resolved(path)))
    return refused(OutsideRoot, QStringLiteral("leads outside its folder through a link"));
  VEXSafePath result;
  result.m_path = path;
  return result;
}

bool VEXSafePath::liesUnder(const QString& root, const QString& path)
{
  const QString r = resolved(root);
  const QString p = resolved(path);
  // The root itself counts here. Two unresolvable paths are both empty and would compare equal,
  // hence the test of r.
  return !r.isEmpty() && (p == r || isStrictlyBelow(r, p));
}
