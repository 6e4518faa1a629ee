#pragma once
// The per-run folder into which a run writes the features that Inspector
// transformers captured ("inspector.vxs"). Deleting the record removes the
// folder unless it was handed on.

#include <QString>

#include <memory>

class DovInspectorDirectory
{
public:
  // A new private folder (mode 0700) made atomically in the temporary
  // folder; null when it cannot be made.
  static std::unique_ptr<DovInspectorDirectory> create();
  ~DovInspectorDirectory();

  QString path() const { return m_path; }
  QString storePath() const { return m_path + QStringLiteral("/inspector.vxs"); }
  bool removeOnDelete() const { return m_removeOnDelete; }
  void setRemoveOnDelete(bool remove) { m_removeOnDelete = remove; }

private:
  DovInspectorDirectory() = default;
  QString m_path;
  bool m_removeOnDelete = false;
};
