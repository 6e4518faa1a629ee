/*
 * Turns transformer and category names into help keys and passes requests to the help viewer.
 * showTransformerTopic asks the help engine first and falls back to a page generated on the spot.
 * In both show functions true means that a request was sent, not that a page was found.
 */
#include "dovhelptopics.h"

#include "dovconsthelptopics.h"

#include <qvexext/qvexhelpassistant.h>
#include <qvexext/qvexhelpengine.h>
#include <transformermgr.h>

#include <QStringList>

namespace dovhelp {

QString categoryHelpKey(const QString& displayName)
{
  // The display name itself is used when there is no manager or it knows no such category.
  QString name = displayName;
  if (TransformerMgr* mgr = TransformerMgr::getTransformerMgr()) {
    const QString own = mgr->getCategoryNameFromLocalizedCategoryName(displayName);
    if (!own.isEmpty())
      name = own;
  }
  // For an own name "A.B C" the key becomes "vxttopic_A_B_C".
  for (const QChar c : dovconst::kHelpKeyReplacedChars)
    name.replace(c, dovconst::kHelpKeyReplacement.at(0), Qt::CaseSensitive);
  return dovconst::kHelpCategoryPrefix + name;
}

QString packageTransformerHelpKey(const QString& name) { return QStringLiteral("vexpackage_vxt_") + name; }

QString exchangeTransformerHelpKey(const QString& name, bool packaged)
{
  return (packaged ? QStringLiteral("vexpackage_vxt_") : QStringLiteral("vexbrelk_vxt_")) + name;
}

bool showTopic(const QString& key)
{
  if (key.isEmpty())
    return false;
  QVEXHelpAssistant::instance()->showHelp(QStringList{dovconst::kHelpRequestKeyword, key});
  return true;
}

bool showTransformerTopic(const QString& key, const QString& title, const QString& description)
{
  if (key.isEmpty())
    return false;
  QVEXHelpEngine* engine = QVEXHelpEngine::instance();
  if (!engine->keywordData(key).isEmpty())
    return showTopic(key);
  // The escaping keeps characters such as < and & as visible text. Both values go into one arg()
  // call, so a "%2" inside the title is not taken for a placeholder.
  const QString html =
      QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1><p>%2</p></body></html>")
          .arg(title.toHtmlEscaped(), description.toHtmlEscaped());
  engine->addKeywordForHtml(key, html);
  // The viewer is another process: the page travels with the request.
  QVEXHelpAssistant::instance()->showHelp(QStringList{dovconst::kHelpRequestHtml, html});
  return true;
}

} // namespace dovhelp
