/*
 * Fetches an item through the store fetcher and copies it to the path the caller chose.
 */
#include "qvexserverutil.h"

#include "vex/brelk_rest_api/qvexstorefetcher.h"
#include "vex/brelk_rest_api/templateinfo.h"

#include <QFile>
#include <QSaveFile>

bool QVEXServerUtil::downloadFile(const QString& link, const QString& file, QWidget* parent)
{
  // The exchange knows an item by its link without the download suffix.
  QString item = link;
  // Turns "items/7/download" into "items/7".
  if (item.endsWith(QLatin1String("/download")))
    item.chop(int(qstrlen("/download")));
  const QString fetched =
      QVEXStoreFetcher::download(vex::brelk_rest_api::Cache::WebConnections, QString(), QString(), item,
                                 QString(), QString(), {}, nullptr, parent);
  if (fetched.isEmpty())
    return false;
  QFile in(fetched);
  if (!in.open(QIODevice::ReadOnly))
    return false;
  // QSaveFile replaces the target only on commit(), so a failed or short write leaves an existing
  // file untouched.
  QSaveFile out(file);
  const QByteArray content = in.readAll();
  return out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit();
}
