#pragma once
// Changes how an output node of a custom transformer passes attributes out:
// its propagation mode and its list of attribute definitions, as one
// undoable step that puts back both, in their order.

#include "dovdocoperation.h"

#include "vxw/attributedef.h"

#include <QList>

class SubdocIONodeOutputChange : public DovObjectOperation<DovSubDocIONode>
{
public:
  SubdocIONodeOutputChange(DovSubDocIONode* outputNode, int mode, const QList<vxw::AttributeDef>& attributes);

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

protected:
  void doItOnObject(DovSubDocIONode* node) override;
  void undoItOnObject(DovSubDocIONode* node) override;

private:
  QList<vxw::AttributeDef> m_oldAttributes;
  QList<vxw::AttributeDef> m_newAttributes;
  int m_oldMode = 0;
  int m_newMode = 0;
};
