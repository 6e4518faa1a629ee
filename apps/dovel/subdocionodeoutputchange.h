#pragma once
// Changes how an output node of a custom transformer passes attributes out:
// its propagation mode and its list of attribute definitions, as one
// undoable step that puts back both, in their order. Attributes that one
// side removes and the other makes again keep their ids over undo and redo.

#include "dovdocoperation.h"

#include "vxw/attributedef.h"

#include <QHash>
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
  // Makes the listed attributes the node lacks under their recorded ids, so
  // that the propagation change keeps them instead of making new ones.
  static void restoreIds(DovSubDocIONode* node, const QList<vxw::AttributeDef>& attributes,
                         const QHash<QString, DovObjectID>& ids);
  static QHash<QString, DovObjectID> idsOf(const DovSubDocIONode* node);

  QHash<QString, DovObjectID> m_oldIds;
  QHash<QString, DovObjectID> m_newIds;
  QList<vxw::AttributeDef> m_oldAttributes;
  QList<vxw::AttributeDef> m_newAttributes;
  int m_oldMode = 0;
  int m_newMode = 0;
};
