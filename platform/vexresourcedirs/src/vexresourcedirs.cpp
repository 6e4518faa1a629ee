/*
 * Builds the ordered list of folders for one resource kind. Both public functions take the
 * sub-folder name from the same helper, whose empty answer marks an unknown kind.
 */
#include "vexresourcedirs.h"

#include "seams/folders.h"

#include <QDir>

namespace {

QString subFolderOf(int kind)
{
  switch (kind) {
  case kVEXFormatResources:
    return QStringLiteral("formats");
  case kVEXTransformerResources:
    return QStringLiteral("transformers");
  default:
    return {};
  }
}

} // namespace

std::optional<VEXDirectory> VEX_userResourceDirectory(int kind)
{
  const QString sub = subFolderOf(kind);
  if (sub.isEmpty())
    return std::nullopt;
  VEXDirectory folder(platform::seams::Folders::userResourceFolder() + '/' + sub);
  folder.ensureExists();
  return folder;
}

QList<VEXDirectory> VEX_resourceDirectories(int kind)
{
  const QString sub = subFolderOf(kind);
  if (sub.isEmpty())
    return {};
  QList<VEXDirectory> folders;
  // Has a value here, since the kind was already checked above; the call also creates the user
  // folder.
  folders << *VEX_userResourceDirectory(kind);
  // Joined without a separator, so installFolder() must end in one.
  folders << VEXDirectory(platform::seams::Folders::installFolder() + sub);
  const QStringList extra =
      qEnvironmentVariable("VEX_STANDIN_EXTRA_RESOURCES").split(':', Qt::SkipEmptyParts);
  // An unset or empty variable gives no entries.
  for (const QString& root : extra)
    folders << VEXDirectory(QDir(root).filePath(sub));
  return folders;
}
