#include "transformermgr.h"

#include "seams/catalogue.h"
#include "seams/folders.h"
#include "seams/reset.h"

#include "compoundtransformercfg.h"
#include "featurewritertransformercfg.h"
#include "qvexlog/qvexlogmanager.h"
#include "ui/xform/def/transformer.h"
#include "ui/xform/def/vxtfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

ITransformerMgr::~ITransformerMgr() = default;

TransformerMgr::TransformerMgr() = default;

TransformerMgr* TransformerMgr::getTransformerMgr()
{
  static TransformerMgr* mgr = [] {
    auto* created = new TransformerMgr;
    // Tests start from the default folders with nothing loaded.
    platform::seams::onReset([created] {
      created->m_folders.clear();
      created->unload();
    });
    return created;
  }();
  return mgr;
}

QStringList TransformerMgr::definitionFolders() const
{
  if (!m_folders.isEmpty())
    return m_folders;
  return {platform::seams::Folders::installFolder() + QStringLiteral("transformers"),
          platform::seams::Folders::userResourceFolder() + QStringLiteral("/transformers")};
}

void TransformerMgr::setDefinitionFolders(const QStringList& folders) { m_folders = folders; }

void TransformerMgr::appendDefinition(std::unique_ptr<TransformerCfg> cfg)
{
  m_byName[cfg->name()].push_back(cfg.get());
  m_definitions.push_back(std::move(cfg));
  ++m_generation;
}

void TransformerMgr::rebuildNameIndex()
{
  ++m_generation;
  m_byName.clear();
  for (const auto& cfg : m_definitions)
    m_byName[cfg->name()].push_back(cfg.get());
}

void TransformerMgr::unload()
{
  m_definitions.clear();
  m_byName.clear();
  ++m_generation;
  m_errors.clear();
  m_extraFolders.clear();
  m_addedDefinitions.clear();
  m_loaded = false;
  m_iteration = 0;
}

void TransformerMgr::loadTransformers()
{
  m_definitions.clear();
  m_byName.clear();
  ++m_generation;
  m_errors.clear();
  m_iteration = 0;
  for (const QString& folder : definitionFolders())
    readFolder(folder);
  for (const QString& folder : std::as_const(m_extraFolders)) {
    readFolder(folder);
    for (const QString& sub : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
      readFolder(QDir(folder).filePath(sub));
  }
  for (const auto& added : std::as_const(m_addedDefinitions))
    readDefinition(added.first, added.second);
  m_loaded = true;
}

void TransformerMgr::reloadTransformers()
{
  loadTransformers();
  emit transformersReloaded();
}

void TransformerMgr::loadTransformersFromSubdirs(const QString& folder)
{
  ensureLoaded();
  if (m_extraFolders.contains(folder))
    return;
  m_extraFolders << folder;
  const QDir dir(folder);
  readFolder(folder);
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    readFolder(dir.filePath(sub));
}

TransformerCfg* TransformerMgr::loadRemoteTransformer(const QString& path, int version)
{
  ensureLoaded();
  QString name;
  if (path.endsWith(QLatin1String(".vxt"))) {
    ui::xform::def::VxtFile file;
    QStringList problems;
    if (!ui::xform::def::readVxtFile(path, file, problems)) {
      m_errors.append({path, file.name, -1, problems});
      return nullptr;
    }
    name = file.name;
    removeDefinition(name);
    readCustomTransformer(path);
  } else if (path.endsWith(QLatin1String(".vxtj"))) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      m_errors.append({path, QString(), -1, {file.errorString()}});
      return nullptr;
    }
    const QByteArray json = file.readAll();
    name = QJsonDocument::fromJson(json).object().value(QStringLiteral("name")).toString();
    if (!name.isEmpty())
      removeDefinition(name);
    if (!readDesignedTransformer(json, path))
      return nullptr;
  } else {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      m_errors.append({path, QString(), -1, {file.errorString()}});
      return nullptr;
    }
    const QByteArray json = file.readAll();
    name = QJsonDocument::fromJson(json).object().value(QStringLiteral("name")).toString();
    // A fetched definition replaces the one of the same name.
    if (!name.isEmpty())
      removeDefinition(name);
    if (!readDefinition(json, path, true))
      return nullptr;
  }
  for (TransformerCfg* cfg : allVersions(name))
    cfg->setFromExchange(true);
  return getTransformer(name, version);
}

bool TransformerMgr::isLoaded() const { return m_loaded; }

void TransformerMgr::ensureLoaded() const
{
  if (m_loaded)
    return;
  // Readers may come from a worker thread; the first load happens once.
  auto* self = const_cast<TransformerMgr*>(this);
  QMutexLocker lock(&self->m_loadMutex);
  if (!m_loaded)
    self->loadTransformers();
}

void TransformerMgr::readFolder(const QString& folder)
{
  const QDir dir(folder);
  if (!dir.exists())
    return;
  for (const QString& name :
       dir.entryList({QStringLiteral("*.vxdef.json"), QStringLiteral("*.vxt"), QStringLiteral("*.vxtj")},
                     QDir::Files, QDir::Name)) {
    const QString path = dir.filePath(name);
    if (name.endsWith(QLatin1String(".vxt"))) {
      readCustomTransformer(path);
      continue;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      m_errors.append({path, QString(), -1, {file.errorString()}});
      continue;
    }
    if (name.endsWith(QLatin1String(".vxtj")))
      readDesignedTransformer(file.readAll(), path);
    else
      readDefinition(file.readAll(), path);
  }
}

bool TransformerMgr::readDefinition(const QByteArray& json, const QString& file, bool fromExchange)
{
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
    m_errors.append({file,
                     QString(),
                     -1,
                     {QStringLiteral("Cannot parse the definition: %1 at offset %2")
                          .arg(parseError.errorString())
                          .arg(parseError.offset)}});
    return false;
  }
  QJsonObject def = doc.object();
  const QString name = def.value(QStringLiteral("name")).toString();
  // A definition in a newer form than this catalogue reads would be read
  // wrongly: skip it with a record.
  if (const QJsonValue form = def.value(QStringLiteral("vexdef"));
      !form.isUndefined() && form.toInt(-1) != 1) {
    m_errors.append(
        {file,
         name,
         -1,
         {QStringLiteral("The definition is in form %1; this catalogue reads form 1")
              .arg(form.isDouble() ? QString::number(form.toDouble()) : form.toVariant().toString())}});
    return false;
  }
  if (name.isEmpty() || !def.value(QStringLiteral("versions")).isArray()) {
    m_errors.append({file, name, -1, {QStringLiteral("The definition lacks \"name\" or \"versions\"")}});
    return false;
  }
  if (fromExchange)
    def.insert(QStringLiteral("fromExchange"), true);
  bool any = false;
  for (const QJsonValue& v : def.value(QStringLiteral("versions")).toArray()) {
    std::unique_ptr<TransformerCfg> cfg;
    if (name == QLatin1String("FeatureWriter"))
      cfg = std::make_unique<FeatureWriterTransformerCfg>();
    else
      cfg = std::make_unique<TransformerCfg>();
    QString message;
    if (!v.isObject() || !TransformerCfg::fromJson(def, v.toObject(), file, *cfg, message)) {
      if (message.isEmpty())
        message = QStringLiteral("A version of %1 is not an object").arg(name);
      m_errors.append({file, name, v.toObject().value(QStringLiteral("version")).toInt(-1), {message}});
      continue;
    }
    if (transformerExists(name, cfg->version(), true))
      continue; // the first folder wins
    appendDefinition(std::move(cfg));
    any = true;
  }
  return any;
}

bool TransformerMgr::readDesignedTransformer(const QByteArray& json, const QString& path)
{
  // A definition of the transformer design program: offered as a definition
  // of the catalogue's own form, with the upgrade mappings of its versions.
  ui::xform::def::Transformer transformer;
  QStringList problems;
  if (!ui::xform::def::toTransformer(json, transformer, problems)) {
    m_errors.append({path, transformer.name, -1, problems});
    return false;
  }
  return readDefinition(QJsonDocument(ui::xform::def::toCatalogueDefinition(transformer)).toJson(), path);
}

bool TransformerMgr::readCustomTransformer(const QString& path)
{
  ui::xform::def::VxtFile file;
  QStringList problems;
  if (!ui::xform::def::readVxtFile(path, file, problems)) {
    m_errors.append({path, file.name, -1, problems});
    return false;
  }
  bool any = false;
  for (const ui::xform::def::VxtVersion& version : std::as_const(file.versions)) {
    if (transformerExists(file.name, version.number, true))
      continue;
    auto cfg = std::make_unique<CompoundTransformerCfg>();
    TransformerCfg::fromVxt(file, version, path, *cfg);
    appendDefinition(std::move(cfg));
    any = true;
  }
  return any;
}

TransformerCfg* TransformerMgr::getTransformer(const QString& name, int version) const
{
  ensureLoaded();
  auto found = m_byName.constFind(name);
  if (found == m_byName.constEnd())
    return nullptr;
  TransformerCfg* newest = nullptr;
  for (TransformerCfg* cfg : *found) {
    if (version != NEWEST_VERSION && version != 0 && cfg->version() == version)
      return cfg;
    if (!newest || cfg->version() > newest->version())
      newest = cfg;
  }
  return (version == NEWEST_VERSION || version == 0) ? newest : nullptr;
}

TransformerCfg* TransformerMgr::getTransformerCopy(const QString& name, int version) const
{
  const TransformerCfg* cfg = getTransformer(name, version);
  return cfg ? cfg->copy() : nullptr;
}

bool TransformerMgr::transformerExists(const QString& name, int version) const
{
  ensureLoaded();
  return transformerExists(name, version, false);
}

bool TransformerMgr::transformerExists(const QString& name, int version, bool exact) const
{
  auto found = m_byName.constFind(name);
  if (found == m_byName.constEnd())
    return false;
  for (const TransformerCfg* cfg : *found)
    if ((!exact && (version == NEWEST_VERSION || version == 0)) || cfg->version() == version)
      return true;
  return false;
}

QList<TransformerCfg*> TransformerMgr::allVersions(const QString& name) const
{
  ensureLoaded();
  QList<TransformerCfg*> out;
  for (TransformerCfg* cfg : m_byName.value(name))
    out << cfg;
  return out;
}

void TransformerMgr::removeDefinition(const QString& name)
{
  ensureLoaded();
  m_definitions.erase(
      std::remove_if(m_definitions.begin(), m_definitions.end(),
                     [&name](const std::unique_ptr<TransformerCfg>& cfg) { return cfg->name() == name; }),
      m_definitions.end());
  rebuildNameIndex();
  m_iteration = 0;
}

int TransformerMgr::currentTransformerVersion(const QString& name) const
{
  const TransformerCfg* cfg = getTransformer(name, NEWEST_VERSION);
  return cfg ? cfg->version() : -1;
}

TransformerCfg* TransformerMgr::getTransformerWithGUID(const QString& guid) const
{
  ensureLoaded();
  if (guid.isEmpty())
    return nullptr;
  for (const auto& cfg : m_definitions)
    if (cfg->guid() == guid)
      return cfg.get();
  return nullptr;
}

QString TransformerMgr::getTransformerNameFromAlias(const QString& alias) const
{
  ensureLoaded();
  for (const auto& cfg : m_definitions)
    if (cfg->aliases().contains(alias))
      return cfg->name();
  return QString();
}

QStringList TransformerMgr::getVisibleTransformers() const
{
  ensureLoaded();
  QStringList names;
  for (const auto& cfg : m_definitions)
    if (cfg->availableInGallery())
      names << cfg->name();
  return names;
}

QStringList TransformerMgr::getCategories() const
{
  ensureLoaded();
  QStringList categories;
  QSet<QString> seen;
  for (const auto& cfg : m_definitions)
    for (const QString& c : cfg->categories())
      if (!seen.contains(c)) {
        seen.insert(c);
        categories << c;
      }
  return categories;
}

QStringList TransformerMgr::getCategoryTransformers(const QString& category) const
{
  ensureLoaded();
  QStringList names;
  QSet<QString> seen;
  for (const auto& cfg : m_definitions)
    if (cfg->categories().contains(category) && !seen.contains(cfg->name())) {
      seen.insert(cfg->name());
      names << cfg->name();
    }
  return names;
}

QString TransformerMgr::getLocalizedCategoryName(const QString& category) const { return category; }

QString TransformerMgr::getCategoryNameFromLocalizedCategoryName(const QString& localized) const
{
  return localized;
}

QString TransformerMgr::getLocalizedCategoryDesc(const QString& category) const
{
  if (category.isEmpty())
    return QString();
  return QStringLiteral("Transformers of the category %1.").arg(category.section(QLatin1Char('/'), -1));
}

void TransformerMgr::restartIteration() { m_iteration = 0; }

TransformerCfg* TransformerMgr::getNextTransformer()
{
  ensureLoaded();
  if (m_iteration >= int(m_definitions.size()))
    return nullptr;
  return m_definitions[size_t(m_iteration++)].get();
}

QList<TransformerReadError> TransformerMgr::transformerReadErrors() const { return m_errors; }
void TransformerMgr::clearTransformerReadErrors() { m_errors.clear(); }
void TransformerMgr::setVEXParsableTextNamedConnections(const QSet<QString>& names)
{
  m_namedConnections = names;
}

bool TransformerMgr::addDefinition(const QByteArray& json, const QString& origin)
{
  ensureLoaded();
  const QJsonObject def = QJsonDocument::fromJson(json).object();
  if (getTransformer(def.value(QStringLiteral("name")).toString()))
    return false;
  const QString from = origin.isEmpty() ? QStringLiteral("<memory>") : origin;
  if (!readDefinition(json, from))
    return false;
  m_addedDefinitions.append({json, from});
  return true;
}

namespace platform::seams {
void Catalogue::useFolders(const QStringList& folders)
{
  TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
  mgr->unload();
  mgr->setDefinitionFolders(folders);
  mgr->loadTransformers();
}

bool Catalogue::addDefinition(const QByteArray& json)
{
  return TransformerMgr::getTransformerMgr()->addDefinition(json);
}
} // namespace platform::seams
