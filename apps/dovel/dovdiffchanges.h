#pragma once
// The changes of one compared document pair as a flat list, one entry per
// changed component, read from the comparison engine's result. The entries
// name their objects by persistent id, so they stay meaningful while the
// documents are edited; the lists are rebuilt after every comparison.

#include "dovobjprops.h"
#include "ui/wksp/diff/documentref.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DovDoc;

struct DovDiffChange
{
  // Kinds of component, as the cards group them.
  enum ComponentType
  {
    None = 0,
    Transformers = 1,
    Junctions = 2,
    Inputs = 4,
    Outputs = 5,
    Connections = 6,
    Readers = 7,
    Writers = 8,
    ReaderFeatureTypes = 9,
    WriterFeatureTypes = 10,
    WorkspaceParameters = 11,
    ServerParameters = 12,
    UserParameters = 13
  };
  // What happened on the way from the left (editable) side to the right.
  enum ChangeType
  {
    NoChange = 0,
    Added = 1,
    Modified = 2,
    Deleted = 3
  };

  int componentType = None;
  int changeType = NoChange;
  QString name;
  // The object on each side (none for parameters and datasets, and on the
  // side a component is missing from).
  std::optional<DovObjProps::PersistentID> leftObject;
  std::optional<DovObjProps::PersistentID> rightObject;
  // Datasets: the keyword on each side.
  QString leftKeyword;
  QString rightKeyword;
  // Datasets: the key that pairs the two sides' datasets.
  QString datasetKey;
  QString parameterName;
  // One line per differing property of a modified component.
  QStringList details;
  bool runtimeOrderChange = false;

  bool isParameter() const
  {
    return componentType == WorkspaceParameters || componentType == ServerParameters ||
           componentType == UserParameters;
  }
  bool isDataset() const { return componentType == Readers || componentType == Writers; }
  // A key that tells the entry apart from every other of its pair.
  QString uniqueKey() const;
};

// The changes of one pair, grouped by component type in the order of the
// enumeration, each group in the engine's order (by name).
QList<DovDiffChange> dovDiffChangesOf(const ui::wksp::diff::DocumentRef& pair);
QString dovDiffComponentTypeName(int componentType);
QString dovDiffChangeTypeName(int changeType);
// The component types that have a place in the filter, in display order.
QList<int> dovDiffComponentTypes();
