#pragma once
// The category texts a transformer may be filed under: the catalogue's
// categories and, with an exchange cache, the categories of the exchange's
// transformers. The document properties form offers them in its Category
// field.

#include <QMap>
#include <QString>
#include <QStringList>

class TransformerMgr;

namespace vex::brelk_rest_api {
class Cache;
}

class QVEXTransformerCategories
{
public:
  // Either may be null.
  QVEXTransformerCategories(vex::brelk_rest_api::Cache* cache, TransformerMgr* catalogue);

  // Without duplicates, in natural order.
  QStringList categories() const;
  // Category to the text shown for it (the catalogue's localised name).
  QMap<QString, QString> categoryTexts() const;

private:
  vex::brelk_rest_api::Cache* m_cache;
  TransformerMgr* m_catalogue;
};
