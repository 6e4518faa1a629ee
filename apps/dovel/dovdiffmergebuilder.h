#pragma once
// Copy to Left: turns chosen changes of a compared document pair into one
// undoable edit of the editable (left) document. Components only on the
// left are removed; components of the right side are copied in with the
// identity they have there, so that afterwards both sides hold the same
// component; parameters come with the parameters they refer to, and
// connections with the end nodes the left side lacks.

#include "dovdiffchanges.h"

#include <QHash>
#include <QList>
#include <QString>

class DovDoc;
class DovObject;

class DovDiffMergeBuilder
{
public:
  DovDiffMergeBuilder(DovDoc* leftDocument, DovDoc* rightDocument);

  // Carries the changes out as one history entry "Merged %0 changes";
  // false when none of them asked for an edit (nothing recorded).
  bool merge(const QList<DovDiffChange>& changes);
  int count() const { return m_count; }
  // The names of the parameters that merging `name` brings along: the
  // parameter itself and those it needs that the left side lacks.
  QStringList parameterDependencies(const QString& name) const;

private:
  // Changes of components that both sides hold, each taken over where it
  // stands as one history entry that records only what it changed; false
  // (nothing done) when any change asks for more.
  bool mergeInPlace(const QList<DovDiffChange>& changes);
  void deleteLeftOnly(const QList<DovDiffChange>& changes);
  void updateInPlace(const QList<DovDiffChange>& changes, QList<DovDiffChange>& replace);
  void copyParameters(const QList<DovDiffChange>& changes);
  void copyObjects(const QList<DovDiffChange>& changes);
  void copyMetaParameters(const QList<DovDiffChange>& changes);

  // Objects by persistent id through a lookup table made once per
  // document (and made again after the left side changed its objects).
  DovObject* leftObject(const std::optional<DovObjProps::PersistentID>& id);
  DovObject* rightObject(const std::optional<DovObjProps::PersistentID>& id);
  void forgetLeftObjects() { m_leftIds.clear(); }

  DovDoc* m_left = nullptr;
  DovDoc* m_right = nullptr;
  int m_count = 0;
  QHash<DovObjProps::PersistentID, DovObjectID> m_leftIds;
  QHash<DovObjProps::PersistentID, DovObjectID> m_rightIds;
};
