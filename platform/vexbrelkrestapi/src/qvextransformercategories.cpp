/*
 * Merges the transformer categories of the local catalogue and of the exchange cache into one
 * sorted list and pairs each with the text to show for it.
 */
#include "vex/brelk_rest_api/qvextransformercategories.h"

#include "vex/brelk_rest_api/cache.h"

#include "transformermgr.h"
#include "vexuicore/text.h"

#include <algorithm>

QVEXTransformerCategories::QVEXTransformerCategories(vex::brelk_rest_api::Cache* cache,
                                                     TransformerMgr* catalogue)
    : m_cache(cache), m_catalogue(catalogue)
{}

// Either source may be null and then adds nothing.
QStringList QVEXTransformerCategories::categories() const
{
  QStringList result = m_catalogue ? m_catalogue->getCategories() : QStringList();
  if (m_cache)
    for (const vex::brelk_rest_api::Cache::Document& record :
         m_cache->definition(vex::brelk_rest_api::Cache::Transformers))
      if (!record.category.isEmpty())
        result << record.category;
  result.removeAll(QString());
  // The comparison is case-sensitive, so "Text" and "text" both stay.
  result.removeDuplicates();
  std::sort(result.begin(), result.end(), ui::core::naturalStringCompare);
  return result;
}

QMap<QString, QString> QVEXTransformerCategories::categoryTexts() const
{
  QMap<QString, QString> texts;
  for (const QString& category : categories()) {
    // Without a localized name the category serves as its own text, so no entry is blank.
    const QString localized = m_catalogue ? m_catalogue->getLocalizedCategoryName(category) : QString();
    texts.insert(category, localized.isEmpty() ? category : localized);
  }
  return texts;
}
