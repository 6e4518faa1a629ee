/*
 * Builds lists of template descriptions from three sources: archives in the install folder, the
 * recent list and the exchange index. The first two are read on construction and on each reload,
 * while the exchange list stays empty until startRemoteFetch has run its deferred step. All
 * queries answer from the stored lists without going back to the sources. The names that locate
 * the recent list are shared by the whole process, so a change to them shows in each object only
 * after its next reload.
 */
#include "vex/brelk_rest_api/templatelists.h"

#include "exchangestate.h"
#include "qvexext/qvexrecenttemplatemanager.h"
#include "seams/folders.h"
#include "vex_archive/vexarchive.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QXmlStreamReader>

namespace vex::brelk_rest_api {

namespace {

struct RecentSource
{
  QString applicationName = QStringLiteral("VEX Dovel");
  QString listName = QStringLiteral("Recent Template List");
  QString listName2 = QStringLiteral("Recent Templates");
};

RecentSource& recentSource()
{
  static RecentSource source;
  return source;
}

// The template properties of a workspace file: the PROPERTY elements of its
// DOCUMENT, plus the build that wrote it.
QHash<QString, QString> workspaceProperties(const QByteArray& workspace, QString& buildNumber)
{
  QHash<QString, QString> properties;
  // The file starts with its form line; the XML follows.
  const int xmlStart = workspace.indexOf('<');
  // Without any XML the properties stay empty; readBuiltIn then still lists the template, under
  // its file name.
  if (xmlStart < 0)
    return properties;
  QXmlStreamReader xml(workspace.mid(xmlStart));
  // Depth counts open elements, and documentDepth stays -1 until the first DOCUMENT. With
  // WORKSPACE at 1 and DOCUMENT at 2, a PROPERTY counts only at 4, inside one group element; those
  // nested deeper belong to something else and are skipped.
  int documentDepth = -1;
  int depth = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      ++depth;
      const auto name = xml.name();
      if (name == QLatin1String("WORKSPACE"))
        buildNumber = xml.attributes().value(QLatin1String("VEX_BUILD_NUM")).toString();
      else if (name == QLatin1String("DOCUMENT") && documentDepth < 0)
        documentDepth = depth;
      else if (name == QLatin1String("PROPERTY") && documentDepth > 0 && depth == documentDepth + 2)
        properties.insert(xml.attributes().value(QLatin1String("NAME")).toString(),
                          xml.attributes().value(QLatin1String("VALUE")).toString());
    } else if (xml.isEndElement()) {
      // Depth is not yet lowered here, so it is still that of the closing element. The end of the
      // DOCUMENT stops the reading, and a later one cannot overwrite its properties.
      if (depth == documentDepth)
        break;
      --depth;
    }
  }
  return properties;
}

QList<TemplateInfo> readBuiltIn()
{
  QList<TemplateInfo> list;
  // The name is appended directly, so the install folder has to end in a separator.
  const QDir folder(platform::seams::Folders::installFolder() + QStringLiteral("templates"));
  const QStringList files =
      folder.entryList({QStringLiteral("*.vxwt")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString& file : files) {
    const QString path = folder.filePath(file);
    VEXArchive archive{VEXFile(path)};
    bool found = false;
    const QByteArray workspace = archive.entryData(QStringLiteral("workspace.vxw"), &found);
    // An archive without a workspace entry is no template and is left out.
    if (!found)
      continue;
    TemplateInfo info;
    info.type = info.keyType = BuiltIn;
    // The position among the kept entries, counted from 0; skipped archives leave no gap.
    info.id = int(list.size());
    info.path = path;
    info.properties = workspaceProperties(workspace, info.buildNumber);
    info.name = info.properties.value(QStringLiteral("TITLE"));
    // Only the last suffix is removed: "Sales.v2.vxwt" is shown as "Sales.v2".
    if (info.name.isEmpty())
      info.name = QFileInfo(path).completeBaseName();
    info.category = info.properties.value(QStringLiteral("CATEGORY"));
    info.description = info.properties.value(QStringLiteral("DESCRIPTION"));
    list << info;
  }
  return list;
}

QList<TemplateInfo> readRecent()
{
  const RecentSource& source = recentSource();
  QVEXRecentTemplateManager manager(source.applicationName, source.listName, source.listName2,
                                    QStringLiteral("Settings/Max MRU"));
  QList<TemplateInfo> list;
  // The files are not opened, so an entry may name one that is gone, and recent templates carry no
  // category or description.
  for (const auto& entry : manager.entries()) {
    TemplateInfo info;
    info.type = info.keyType = Recent;
    info.id = int(list.size());
    info.path = entry.first;
    info.name = entry.second.isEmpty() ? QFileInfo(entry.first).completeBaseName() : entry.second;
    list << info;
  }
  return list;
}

QList<TemplateInfo> readExchange()
{
  QList<TemplateInfo> list;
  for (const ExchangeItem& item : ExchangeState::get().items(Cache::Templates)) {
    const Cache::Document& d = item.document;
    // Hidden entries are left out of the list only; templateDocument still finds them.
    if (d.hidden)
      continue;
    TemplateInfo info;
    info.type = info.keyType = Exchange;
    info.id = int(list.size());
    info.name = d.title.isEmpty() ? d.name : d.title;
    info.category = d.category;
    info.description = d.htmlDescription;
    // Recorded as a recent template, an exchange path ends in ".vxw" so
    // that it is fetched again rather than looked for on disk.
    info.path = d.identifier + QStringLiteral(".vxw");
    info.buildNumber = d.lastSaveBuild;
    list << info;
  }
  return list;
}

} // namespace

TemplateLists::TemplateLists(QObject* parent) : QObject(parent) { reload(); }

void TemplateLists::setRecentTemplateSource(const QString& applicationName, const QString& listName,
                                            const QString& listName2)
{
  // Takes effect at the next reload; lists already read stay as they are.
  recentSource() = RecentSource{applicationName, listName, listName2};
}

// Leaves the exchange list alone, so a reload does not lose what an earlier remote fetch brought
// in.
void TemplateLists::reload()
{
  builtIn_ = readBuiltIn();
  recent_ = readRecent();
}

QList<TemplateInfo> TemplateLists::templates(TemplateType type) const
{
  switch (type) {
  case BuiltIn:
    return builtIn_;
  case Recent:
    return recent_;
  case Exchange:
    return exchange_;
  }
  return {};
}

// An empty category selects the templates that have none.
QList<TemplateInfo> TemplateLists::templates(TemplateType type, const QString& category) const
{
  QList<TemplateInfo> list;
  for (const TemplateInfo& info : templates(type))
    if (info.category == category)
      list << info;
  return list;
}

QStringList TemplateLists::categories(TemplateType type) const
{
  QStringList names;
  // Names are told apart by case but sorted without it, so "Sales" and "sales" are both listed.
  // Templates without a category contribute one empty name.
  for (const TemplateInfo& info : templates(type))
    if (!names.contains(info.category))
      names << info.category;
  names.sort(Qt::CaseInsensitive);
  return names;
}

// Builds the full dictionary for each lookup; callers with many keys do better to keep one
// templateInfoDict(). An unknown key gives a blank record.
TemplateInfo TemplateLists::templateInfo(const QString& key) const { return templateInfoDict().value(key); }

// Type 0 takes all three lists; another value keeps only the templates of that type.
TemplateInfoDict TemplateLists::templateInfoDict(int type) const
{
  TemplateInfoDict dict;
  for (const QList<TemplateInfo>* list : {&builtIn_, &recent_, &exchange_})
    for (const TemplateInfo& info : *list)
      if (type == 0 || info.type == type)
        dict.insert(info.key(), info);
  return dict;
}

void TemplateLists::startRemoteFetch(int mode)
{
  Q_UNUSED(mode);
  emit startedRemoteFetch();
  QPointer<TemplateLists> self(this);
  // The work waits for the event loop, so finishedRemoteFetch never arrives before this call
  // returns. If the object is deleted first, nothing runs.
  QTimer::singleShot(0, this, [self] {
    if (!self)
      return;
    // Stored before the signal, so a slot that asks for the exchange templates sees the new list.
    // With no exchange installed the list is empty, but the signal still comes.
    self->exchange_ = readExchange();
    emit self->finishedRemoteFetch();
  });
}

} // namespace vex::brelk_rest_api
