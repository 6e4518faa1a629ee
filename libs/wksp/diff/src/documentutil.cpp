#include "ui/wksp/diff/documentutil.h"

#include "dovsubdoc.h"

namespace ui::wksp::diff {

QHash<QString, const DovSubDoc*> hashSubDocumentsByTitle(const QList<DovSubDoc*>& subDocuments)
{
  QHash<QString, const DovSubDoc*> byTitle;
  for (const DovSubDoc* doc : subDocuments)
    if (doc)
      byTitle.insert(doc->title(), doc);
  return byTitle;
}

} // namespace ui::wksp::diff
