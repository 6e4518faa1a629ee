#pragma once
// The root of the quick-add catalogue: builds the six groups in one pass
// from the installed transformers, the workspace's custom transformers,
// the installed formats and what the online exchange's cache describes.

#include "dovtranslationcomponentitem.h"

#include "vex/brelk_rest_api/cache.h"

#include <QList>

class DovDoc;
class QVEXTgUtilities;
class TransformerCfg;
namespace ui::param::model {
class FormatUtil;
}

class DovTranslationComponentRootItem : public DovTranslationComponentItem
{
public:
  DovTranslationComponentRootItem(QVEXTgUtilities* utilities, ui::param::model::FormatUtil* formats);

  QString displayName() const override { return QString(); }
  QIcon icon() const override { return QIcon(); }
  bool isGroup() const override { return true; }
};

void collectTransformerComponents(QVEXTgUtilities* utilities, QList<TransformerCfg*>& officialDefinitions,
                                  QList<TransformerCfg*>& customDefinitions,
                                  QList<DovDoc*>& embeddedDocuments,
                                  QList<vex::brelk_rest_api::Cache::Document>& exchangeOfficialTransformers,
                                  QList<vex::brelk_rest_api::Cache::Document>& exchangeVerifiedTransformers,
                                  QList<vex::brelk_rest_api::Cache::Document>& exchangeCommunityTransformers);
