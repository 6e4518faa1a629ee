#pragma once
// Changes an object's visible text as one undoable edit: the name of a
// node, a bookmark or a feature type, the text of an annotation, or (in
// description mode) the object's description. A node sized to its text
// keeps its size for undo.

#include "dovdocoperation.h"

#include <QSizeF>
#include <QString>

class DovObjectRenameOperation : public DovDocOperation<DovDoc>
{
public:
  DovObjectRenameOperation(DovDoc& document, DovObjectID id, const QString& text, bool descriptionMode);
  ~DovObjectRenameOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  // The redo steps of the framework without executing: the change, the
  // document's notification, feature caches, the custom transformer's
  // string, the deployment-parameter snapshot and the extra operations.
  // For an operation that joins another one as an extra operation.
  void applyNow();

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  DovObjectID m_id;
  QString m_newText;
  QString m_oldText;
  bool m_descriptionMode;
  QSizeF m_savedSize{-1, -1};
};
