#pragma once
// One annotation (a comment or an anchored annotation) attached to a
// feature type or a feature connection, kept so that it can be put back on
// the regenerated feature type or the re-made connection.

#include "dovobjprops.h"
#include "vexuicore/colour.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

class DovAnnotationNode;
class DovObject;

class AnnotationRecord
{
public:
  explicit AnnotationRecord(const DovAnnotationNode* annotation);

  // Attaches a new annotation with the recorded contents to the object.
  void restore(DovObject* object) const;

  DovObjectID annotationId = 0;
  // Kept with the id: the annotation made again is the same object to the
  // saved workspace and to comparisons.
  QString persistentKey;
  QString text;
  QSizeF size;
  bool followAnchor = false;
  bool anchored = false;
  bool hasColour = false;
  QPointF position;
  double zPosition = 0;
  ui::core::Colour<int> colour;
  bool customColour = false;
};
