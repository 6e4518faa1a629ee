#include "transformermgr.h"

#include "seams/catalogue.h"
#include "seams/folders.h"
#include "seams/reset.h"

#include "qvexlog/qvexlogmanager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

void TransformerMgr::unload()
{
  m_definitions.clear();
  m_errors.clear();
  m_extraFolders.clear();
  m_loaded = false;
  m_iteration = 0;
}

void TransformerMgr::loadTransformers()
{
  m_definitions.clear();
  m_errors.clear();
  m_iteration = 0;
  for (const QString& folder : definitionFolders())
    readFolder(folder);
  for (const QString& folder : std::as_const(m_extraFolders))
    readFolder(folder);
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
  if (!m_extraFolders.contains(folder))
    m_extraFolders << folder;
  const QDir dir(folder);
  readFolder(folder);
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    readFolder(dir.filePath(sub));
}

TransformerCfg* TransformerMgr::loadRemoteTransformer(const QString& path, int version)
{
  Q_UNUSED(path);
  Q_UNUSED(version);
  qvexLogStandInStub(QStringLiteral("TransformerMgr::loadRemoteTransformer"));
  return nullptr;
}

bool TransformerMgr::isLoaded() const { return m_loaded; }

void TransformerMgr::ensureLoaded() const
{
  if (!m_loaded)
    const_cast<TransformerMgr*>(this)->loadTransformers();
}

void TransformerMgr::readFolder(const QString& folder)
{
  const QDir dir(folder);
  if (!dir.exists())
    return;
  for (const QString& name : dir.entryList({QStringLiteral("*.vxdef.json")}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
      m_errors.append({file.fileName(), QString(), -1, {file.errorString()}});
      continue;
    }
    readDefinition(file.readAll(), file.fileName());
  }
  // Linked custom transformers (".vxt") are read by a later step.
  if (!dir.entryList({QStringLiteral("*.vxt")}, QDir::Files).isEmpty())
    qvexLogStandInStub(QStringLiteral("TransformerMgr::loadTransformers (.vxt)"));
}

bool TransformerMgr::readDefinition(const QByteArray& json, const QString& file)
{
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
    m_errors.append({file, QString(), -1,
                     {QStringLiteral("Cannot parse the definition: %1").arg(parseError.errorString())}});
    return false;
  }
  const QJsonObject def = doc.object();
  const QString name = def.value(QStringLiteral("name")).toString();
  if (name.isEmpty() || !def.value(QStringLiteral("versions")).isArray()) {
    m_errors.append({file, name, -1, {QStringLiteral("The definition lacks \"name\" or \"versions\"")}});
    return false;
  }
  bool any = false;
  for (const QJsonValue& v : def.value(QStringLiteral("versions")).toArray()) {
    auto cfg = std::make_unique<TransformerCfg>();
    QString message;
    if (!TransformerCfg::fromJson(def, v.toObject(), file, *cfg, message)) {
      m_errors.append({file, name, v.toObject().value(QStringLiteral("version")).toInt(-1), {message}});
      continue;
    }
    if (transformerExists(name, cfg->version()))
      continue;  // the first folder wins
    m_definitions.push_back(std::move(cfg));
    any = true;
  }
  return any;
}

TransformerCfg* TransformerMgr::getTransformer(const QString& name, int version) const
{
  ensureLoaded();
  TransformerCfg* newest = nullptr;
  for (const auto& cfg : m_definitions) {
    if (cfg->name() != name)
      continue;
    if (version != NEWEST_VERSION && version != 0 && cfg->version() == version)
      return cfg.get();
    if (!newest || cfg->version() > newest->version())
      newest = cfg.get();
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
  for (const auto& cfg : m_definitions)
    if (cfg->name() == name && (version == NEWEST_VERSION || version == 0 || cfg->version() == version))
      return true;
  return false;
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
  for (const auto& cfg : m_definitions)
    for (const QString& c : cfg->categories())
      if (!categories.contains(c))
        categories << c;
  return categories;
}

QStringList TransformerMgr::getCategoryTransformers(const QString& category) const
{
  ensureLoaded();
  QStringList names;
  for (const auto& cfg : m_definitions)
    if (cfg->categories().contains(category) && !names.contains(cfg->name()))
      names << cfg->name();
  return names;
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
void TransformerMgr::setVEXParsableTextNamedConnections(const QSet<QString>& names) { m_namedConnections = names; }

bool TransformerMgr::addDefinition(const QByteArray& json, const QString& origin)
{
  ensureLoaded();
  const QJsonObject def = QJsonDocument::fromJson(json).object();
  if (getTransformer(def.value(QStringLiteral("name")).toString()))
    return false;
  return readDefinition(json, origin.isEmpty() ? QStringLiteral("<memory>") : origin);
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
