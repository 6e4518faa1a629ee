#pragma once
// The interface through which model objects and parameter owners ask for an
// edit dialog; implemented by the application's dialog editor. Transformer
// operations answer the result codes 0 accepted, 1 cancelled, 2 definition
// not found, 3 needs review, 4 not applied; the others answer true when the
// edit went through.

#include "vxw/attributedef.h"

#include <QList>
#include <QString>

class DovBookmarkNode;
class DovTransformerNode;
class DovRecordNode;
class DovFeatLink;
class DovSubDocIONode;
class DovFeatureType;
class GlobalParameterMgr;
class DatasetMgr;
class DovDoc;
class DovParameterOwner;
using DovParameterList = DovParameterOwner;
namespace ui::param::def {
struct Parameter;
}

namespace ftprops {
// An attribute offered to a user-parameter definition (not vxw::AttributeDef).
struct AttributeDef
{
  QString name;
  QString type;
  QString value;
  QString format;
};
} // namespace ftprops

class DovEditor
{
public:
  virtual ~DovEditor();
  /* 1*/ virtual bool editBookmark(DovBookmarkNode* bookmark) = 0;
  /* 2*/ virtual int editTransformerParameters(DovTransformerNode* node, const QString& text) = 0;
  /* 3*/ virtual int upgradeTransformer(DovTransformerNode* node) = 0;
  /* 4*/ virtual QList<int> upgradeMultipleTransformers(const QList<DovTransformerNode*>& nodes) = 0;
  /* 5*/ virtual bool editFeatureType(DovRecordNode* node, int attributeMode, const QString& attributeName,
                                      const QString& parameterName) = 0;
  /* 6*/ virtual bool editLinkStyle(DovFeatLink* link) = 0;
  /* 7*/ virtual bool editLoopTarget(DovSubDocIONode* loopNode) = 0;
  /* 8*/ virtual bool editIONode(DovSubDocIONode* node) = 0;
  /* 9*/ virtual bool editAttributeDefinition(DovFeatureType* featureType, const vxw::AttributeDef& def) = 0;
  /*10*/ virtual bool editUserParameter(GlobalParameterMgr* manager, const QString& name) = 0;
  /*11*/ virtual bool defineUserParameter(GlobalParameterMgr* manager, const QString& ownerParameterName,
                                          const QList<ftprops::AttributeDef>& attributes, DatasetMgr* dataset,
                                          ui::param::def::Parameter& definition, void* unused) = 0;
  /*12*/ virtual bool editDescription(DovDoc* doc, const QString& parameterName) = 0;
  // The document's settings are the parameter list the editor edits.
  /*13*/ virtual bool editParameters(DovParameterList* list, const QString& parameterName) = 0;
  /*14*/ virtual bool editDataset(DatasetMgr* dataset, const QString& parameterName) = 0;
};
