#include "customtransformerexpander.h"

#include "enginetransformer.h"

#include "seams/folders.h"
#include "ui/xform/def/vxtfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Deeper than any real design; a definition that holds itself stops here.
constexpr int kMaxDepth = 32;
// Far more transformers than any real design: definitions that each hold
// several instances of the next grow by a power and stop here.
constexpr int kMaxExpandedNodes = 20000;

QString substitute(QString value, const QHash<QString, QString>& scope)
{
  for (auto it = scope.constBegin(); it != scope.constEnd(); ++it)
    value.replace(QStringLiteral("$(%1)").arg(it.key()), it.value());
  return value;
}

bool isStarter(const TranslationFile::Node& node)
{
  QString whyNot;
  return EngineTransformer::create(node, &whyNot) != nullptr;
}

} // namespace

CustomTransformerExpander::CustomTransformerExpander(const QStringList& folders) : folders_(folders) {}

QStringList CustomTransformerExpander::defaultFolders()
{
  using platform::seams::Folders;
  return {Folders::installFolder() + QStringLiteral("transformers"),
          Folders::userResourceFolder() + QStringLiteral("/transformers")};
}

const TranslationFile::Definition* CustomTransformerExpander::linked(const QString& type, int version,
                                                                     TranslationFile* file, QString* error)
{
  const QString key = QStringLiteral("%1/%2").arg(type).arg(version);
  if (linked_.contains(key))
    return &linked_[key];
  if (missing_.contains(key) || type.isEmpty() || type.contains(QLatin1Char('/')))
    return nullptr;
  for (const QString& folder : std::as_const(folders_)) {
    const QString path = QDir(folder).filePath(type + QStringLiteral(".vxt"));
    if (!QFileInfo(path).isFile())
      continue;
    ui::xform::def::VxtFile vxt;
    QStringList errors;
    if (!ui::xform::def::readVxtFile(path, vxt, errors) || vxt.versions.isEmpty()) {
      *error =
          QStringLiteral("The custom transformer %1 cannot be read from %2: %3")
              .arg(type, path, errors.isEmpty() ? QStringLiteral("it holds no version") : errors.join(' '));
      return nullptr;
    }
    // The instance's own version where the file still holds it, else the newest.
    const ui::xform::def::VxtVersion* chosen = &vxt.versions.constFirst();
    for (const ui::xform::def::VxtVersion& v : std::as_const(vxt.versions))
      if (v.number == version)
        chosen = &v;
    TranslationFile body;
    QString reason;
    if (!body.readData(chosen->workspace, path, &reason)) {
      *error = QStringLiteral("The custom transformer %1 cannot be read: %2").arg(type, reason);
      return nullptr;
    }
    TranslationFile::Definition def = body.definitions.value(type);
    if (def.title.isEmpty() && !body.definitions.isEmpty())
      def = body.definitions.begin().value();
    if (def.title.isEmpty()) {
      *error = QStringLiteral("The custom transformer %1 in %2 holds no definition").arg(type, path);
      return nullptr;
    }
    // The definitions it embeds in turn are known by their titles.
    for (auto it = body.definitions.constBegin(); it != body.definitions.constEnd(); ++it)
      if (it.key() != def.title && !file->definitions.contains(it.key())) {
        file->definitions.insert(it.key(), it.value());
        foreign_.insert(it.key());
      }
    linked_.insert(key, def);
    return &linked_[key];
  }
  missing_.insert(key, true);
  return nullptr;
}

bool CustomTransformerExpander::expand(TranslationFile* file, QString* error)
{
  // The definitions each node runs inside, outermost first.
  QHash<QString, QStringList> chains;
  // The connections into each node, so that an instance finds its own
  // without a look at every connection.
  QHash<QString, QList<int>> linksInto;
  for (int l = 0; l < file->links.size(); ++l)
    linksInto[file->links.at(l).targetNode].append(l);
  const int ownNodes = int(file->nodes.size());
  // Nodes appended below are visited in turn: instances nest.
  for (int i = 0; i < file->nodes.size(); ++i) {
    const TranslationFile::Node instance = file->nodes.at(i);
    if (instance.featureType || instance.io != 0)
      continue;
    const TranslationFile::Definition* def = nullptr;
    if (!instance.subDocument.isEmpty()) {
      auto found = file->definitions.constFind(instance.subDocument);
      def = found == file->definitions.constEnd() ? nullptr : &found.value();
    } else if (!isStarter(instance)) {
      QString reason;
      def = linked(instance.type, instance.version, file, &reason);
      if (!def && !reason.isEmpty()) {
        *error = reason;
        return false;
      }
    }
    if (!def)
      continue;
    const QStringList chain = chains.value(instance.id);
    if (chain.contains(def->title) || chain.size() >= kMaxDepth) {
      *error = QStringLiteral("The custom transformer %1 (%2) cannot run: its definition holds itself")
                   .arg(instance.name, def->title);
      return false;
    }
    if (file->nodes.size() - ownNodes + def->nodes.size() > kMaxExpandedNodes) {
      *error =
          QStringLiteral("The custom transformer %1 (%2) cannot run: its definitions expand to more than "
                         "%3 transformers")
              .arg(instance.name, def->title)
              .arg(kMaxExpandedNodes);
      return false;
    }
    file->nodes[i].custom = true;

    // The published parameters: the instance's values, else the definition's.
    QHash<QString, QString> scope = def->parameters;
    for (auto it = scope.begin(); it != scope.end(); ++it)
      if (instance.parameters.contains(it.key()))
        it.value() = instance.parameters.value(it.key());

    const QString prefix = instance.id + QLatin1Char('/');
    const QString owner = instance.owner.isEmpty() ? instance.id : instance.owner;
    QHash<QString, QString> inputNodes; // input port name -> inner node id
    QStringList outputNodes;
    for (TranslationFile::Node inner : def->nodes) {
      inner.id = prefix + inner.id;
      inner.uid = instance.uid + QLatin1Char('/') + inner.uid;
      inner.owner = owner;
      inner.enabled = inner.enabled && instance.enabled;
      for (auto it = inner.unresolved.begin(); it != inner.unresolved.end(); ++it) {
        it.value() = substitute(it.value(), scope);
        inner.parameters.insert(it.key(), file->resolve(it.value()));
      }
      for (TranslationFile::Port& port : inner.ports) {
        port.portId = 0;
        port.cacheFile.clear();
      }
      if (inner.io == 1) {
        // An input node passes on what reaches the instance's port of its name.
        inner.type = QStringLiteral("Junction");
        TranslationFile::Port in;
        in.name = inner.name;
        in.key = QStringLiteral("in:") + inner.name;
        inner.ports.prepend(in);
        inputNodes.insert(inner.name, inner.id);
      } else if (inner.io == 2) {
        inner.relayTo = instance.id;
        outputNodes << inner.id;
      }
      chains.insert(inner.id, chain + QStringList{def->title});
      file->nodes.append(inner);
    }
    // The connections of a definition the workspace embeds keep their ids,
    // which the program knows from the definition's canvas (stepping, hit
    // counts); those of a linked file have ids of their own.
    const bool embedded = !instance.subDocument.isEmpty() && !foreign_.contains(def->title);
    for (TranslationFile::Link link : def->links) {
      if (!embedded)
        link.id = prefix + link.id;
      link.sourceNode = prefix + link.sourceNode;
      link.targetNode = prefix + link.targetNode;
      link.hasBreakpoint = link.hasBreakpoint && embedded; // the program set it on the definition's canvas
      linksInto[link.targetNode].append(int(file->links.size()));
      file->links.append(link);
    }
    const QList<int> into = linksInto.take(instance.id);
    QList<int> kept;
    for (int l : into) {
      TranslationFile::Link& link = file->links[l];
      const QString port = link.targetPort.mid(3);
      if (inputNodes.contains(port)) {
        link.targetNode = inputNodes.value(port);
        linksInto[link.targetNode].append(l);
      } else {
        kept.append(l);
      }
    }
    // The output nodes come before the instance in the run order.
    for (const QString& id : std::as_const(outputNodes)) {
      TranslationFile::Link order;
      order.id = id + QStringLiteral("/order");
      order.sourceNode = id;
      order.targetNode = instance.id;
      kept.append(int(file->links.size()));
      file->links.append(order);
    }
    linksInto.insert(instance.id, kept);
  }
  return true;
}
