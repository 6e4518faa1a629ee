#pragma once
// Shows or hides the tab of a custom transformer, undoably. The document is
// kept by title and looked up again at every step.

#include "dovoperation.h"

#include <QString>

class DovDoc;

class SubdocShowOperation : public DovSuperDocOperation
{
public:
  // `activate`: showing makes the tab current; undoing a hide makes it
  // current again.
  SubdocShowOperation(DovSuperDoc* superDoc, DovDoc* doc, bool show, bool activate);

  void redo() override;
  void undo() override;
  bool isNoOp() const override;

private:
  void apply(bool show, bool activate);

  QString m_title;
  bool m_show;
  bool m_activate;
  bool m_changed = true;
};
