#pragma once
// Generated workspace files of hostile shapes (one dimension grown to N),
// written in the writer's own form so that they take the fast reading path.
// Used by the load-limit tests and the hostile-file benchmark.

#include <QByteArray>
#include <QList>
#include <QString>

// N counts the elements (or XML attributes) of the grown kind in one
// parent, so that N = 100,000 is exactly at the load limit.
enum class DovHostileShape
{
  Transformers,      // N small transformers
  Bookmarks,         // N bookmarks
  Ports,             // one transformer with N ports: N - 1 inputs, each connected from one source port
  Parameters,        // one transformer with N parameters (its name included)
  HeaderLines,       // a header of N lines
  FeatureAttributes, // one feature type with N attributes
  XmlAttributes,     // one element with N XML attributes
  LongText,          // one annotation whose text has N lines (about 45 bytes each)
  DeepNesting,       // N elements nested in one another inside a bookmark
  StackedNodes,      // N small transformers, all at one place
};

QList<DovHostileShape> dovHostileShapes();
// A short name for test rows and benchmark labels ("transformers", ...).
QString dovHostileShapeName(DovHostileShape shape);
// The whole file, first line included.
QByteArray dovHostileWorkspace(DovHostileShape shape, int n);
// A workspace file around the given object groups (the children of its
// DOCUMENT element, e.g. "<TRANSFORMERS>...</TRANSFORMERS>").
QByteArray dovWorkspaceAround(const QByteArray& documentContent, int nextId = 1);
