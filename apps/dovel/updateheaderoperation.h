#pragma once
// The undoable edit of the workspace header text (Tools > Edit Header):
// redo applies the text the user left in the dialog, undo the text the
// dialog started from; each replaces the whole header.

#include "dovdocoperation.h"

class UpdateHeaderOperation : public DovDocOperation<DovMainDoc>
{
public:
  UpdateHeaderOperation(DovMainDoc* doc, const QString& newHeader, const QString& oldHeader);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return true; }

  // Replaces the main document's header with the lines of `text` and
  // re-reads its macros; trailing empty lines are dropped, the first kept.
  static void applyHeaderText(DovMainDoc* doc, const QString& text);

protected:
  void doIt(DovMainDoc* doc) override { applyHeaderText(doc, m_newHeader); }
  void undoIt(DovMainDoc* doc) override { applyHeaderText(doc, m_oldHeader); }

private:
  QString m_newHeader;
  QString m_oldHeader;
};
