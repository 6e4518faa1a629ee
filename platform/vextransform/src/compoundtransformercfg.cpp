/*
 * Gives custom transformer definitions a network that carries their name and header. A definition
 * builds its network on the first getNetwork() and keeps it; for a linked transformer that step
 * reads the ".vxt" file, otherwise the network starts empty. Copies share no network: each builds
 * its own when asked.
 */
#include "compoundtransformercfg.h"

#include "ui/xform/def/vxtfile.h"

CompoundTransformerNetwork::CompoundTransformerNetwork() = default;
CompoundTransformerNetwork::~CompoundTransformerNetwork() = default;
QString CompoundTransformerNetwork::getName() const { return m_name; }
void CompoundTransformerNetwork::setName(const QString& name) { m_name = name; }
QHash<QString, QString> CompoundTransformerNetwork::header() const { return m_header; }
void CompoundTransformerNetwork::setHeader(const QHash<QString, QString>& header) { m_header = header; }

ExternalTransformerNetwork::ExternalTransformerNetwork(const QString& path, int version, TransformerMgr*)
    : m_path(path), m_version(version)
{
  ui::xform::def::VxtFile file;
  // Leaving here keeps name, header and workspace empty, with m_errors filled by the reader.
  if (!ui::xform::def::readVxtFile(path, file, m_errors))
    return;
  // An exact match goes first. For a file with versions 3, 2, 1, asking for 2 gives the workspace
  // of 2, 0 gives that of 3, and 7 records an error but still sets name and header below.
  const auto found =
      std::find_if(file.versions.cbegin(), file.versions.cend(),
                   [version](const ui::xform::def::VxtVersion& v) { return v.number == version; });
  // Version 0 or a negative number stands for the newest (the first).
  if (found != file.versions.cend())
    m_workspace = found->workspace;
  else if (version <= 0 && !file.versions.isEmpty())
    m_workspace = file.versions.first().workspace;
  else
    m_errors << QStringLiteral("%1 has no version %2").arg(path).arg(version);
  setName(file.name);
  QHash<QString, QString> header = file.header;
  // Replaces any SUB_DOC_NAME the file's own header carries.
  header.insert(QStringLiteral("SUB_DOC_NAME"), file.name);
  setHeader(header);
}

QString ExternalTransformerNetwork::path() const { return m_path; }
int ExternalTransformerNetwork::version() const { return m_version; }
QByteArray ExternalTransformerNetwork::workspace() const { return m_workspace; }
QStringList ExternalTransformerNetwork::errors() const { return m_errors; }

CompoundTransformerCfg::CompoundTransformerCfg() = default;
// m_network is left null on purpose of ownership: a unique_ptr cannot be shared, and the copy can
// rebuild it from its kind and path.
CompoundTransformerCfg::CompoundTransformerCfg(const CompoundTransformerCfg& other) : TransformerCfg(other) {}
CompoundTransformerCfg& CompoundTransformerCfg::operator=(const CompoundTransformerCfg& other)
{
  TransformerCfg::operator=(other);
  // The old network belongs to the former definition. Pointers handed out earlier by getNetwork()
  // dangle from here on.
  m_network.reset();
  return *this;
}
CompoundTransformerCfg::~CompoundTransformerCfg() = default;

CompoundTransformerNetwork* CompoundTransformerCfg::getNetwork() const
{
  // Kind, path and version are read only at this moment, so setting them later does not change a
  // network already built.
  if (!m_network) {
    if (kind() == 3 && !filePath().isEmpty())
      m_network = std::make_unique<ExternalTransformerNetwork>(filePath(), version(), nullptr);
    else
      m_network = std::make_unique<CompoundTransformerNetwork>();
  }
  return m_network.get();
}

void CompoundTransformerCfg::prepareNetwork() { getNetwork(); }
QString CompoundTransformerCfg::getTransformerFile() const { return kind() == 3 ? filePath() : QString(); }
TransformerCfg* CompoundTransformerCfg::copy() const { return new CompoundTransformerCfg(*this); }
