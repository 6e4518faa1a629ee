#include "dovinspectordirectory.h"

#include <vexuicore/files.h>

#include <QDir>
#include <QTemporaryDir>

std::unique_ptr<DovInspectorDirectory> DovInspectorDirectory::create()
{
  // mkdtemp makes the folder in one step with owner-only access; no other
  // user can claim or read the name between choosing and creating it.
  QDir().mkpath(ui::core::tempDir());
  QTemporaryDir dir(ui::core::tempDir() + QStringLiteral("/dov-inspectors-XXXXXX"));
  if (!dir.isValid())
    return nullptr;
  dir.setAutoRemove(false);
  std::unique_ptr<DovInspectorDirectory> record(new DovInspectorDirectory);
  record->m_path = QDir::toNativeSeparators(dir.path());
  record->m_removeOnDelete = true;
  return record;
}

DovInspectorDirectory::~DovInspectorDirectory()
{
  if (m_removeOnDelete && !m_path.isEmpty())
    QDir(m_path).removeRecursively();
}
