// Writing a custom transformer document back as its ".vxt" container: the
// edited definition becomes one version (the model's own file form as the
// version's body), the other versions and the header keys the model does
// not hold are kept from the container it was loaded from.

#include "dovdoc.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocfileside.h"
#include "dovworkspacexml.h"

using ui::xform::def::VxtFile;
using ui::xform::def::VxtVersion;

const QList<QPair<QString, QString>>& dovVxtHeaderSettings()
{
  static const QList<QPair<QString, QString>> keys = {
      {QStringLiteral("CATEGORY"), QStringLiteral("CATEGORY")},
      {QStringLiteral("DESCRIPTION"), QStringLiteral("DESCRIPTION")},
      {QStringLiteral("USAGE"), QStringLiteral("USAGE")},
      {QStringLiteral("HISTORY"), QStringLiteral("HISTORY")},
      {QStringLiteral("PASSWORD"), QStringLiteral("PASSWORD")},
      {QStringLiteral("INSERT_MODE"), QStringLiteral("VXT_INSERT_MODE")},
      {QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("BLOCKED_LOOPING")},
      {QStringLiteral("PYTHON_COMPATIBILITY"), QStringLiteral("PYTHON_COMPATIBILITY")},
      {QStringLiteral("LAST_SAVE_DATE"), QStringLiteral("LAST_SAVE_DATE")},
      {QStringLiteral("LAST_SAVE_BUILD"), QStringLiteral("LAST_SAVE_BUILD")}};
  return keys;
}

bool dovWriteVxtContainer(DovSuperDoc& superDoc, const QString& path, QString& error)
{
  QString reason;
  if (DovModelTestHooks::takeSaveFailure(path, reason)) {
    error = reason;
    return false;
  }
  DovDoc* primary = superDoc.primaryDocument();
  auto* definition = dynamic_cast<DovSubDoc*>(primary);
  if (!definition) {
    error = QStringLiteral("The custom transformer has no definition to save");
    return false;
  }
  auto& side = DovSuperDocFileAccess::side(superDoc);

  VxtFile container;
  const bool newVersion = !superDoc.linkedTransformerOriginal.isEmpty();
  if (newVersion) {
    // The file as it was before the new version: its versions stay behind it.
    QStringList errors;
    if (!ui::xform::def::readVxtData(superDoc.linkedTransformerOriginal, container, errors, path)) {
      error = errors.join(QLatin1Char('\n'));
      return false;
    }
  } else if (side.vxtContainer) {
    container = *side.vxtContainer;
  }

  bool ok = false;
  int number = primary->parameterValue(QStringLiteral("VEX_LINKED_TRANSFORMER_VERSION"), 0).toInt(&ok);
  if (!ok || number < 1)
    number = 1;

  VxtVersion version;
  int at = -1;
  for (int i = 0; i < container.versions.size(); ++i)
    if (container.versions[i].number == number)
      at = i;
  if (at >= 0)
    version = container.versions[at]; // its text and macros stay
  version.number = number;
  version.inputs.clear();
  version.outputs.clear();
  for (const DovSubDocIONode* io : definition->subDocNodes(true, false))
    version.inputs << io->name();
  for (const DovSubDocIONode* io : definition->subDocNodes(false, true))
    version.outputs << io->name();
  // The published parameters as GUI definition lines with their defaults,
  // so that the catalogue sees the definition as edited.
  version.parameterLines.clear();
  if (const GlobalParameterMgr* parameters = definition->globalParameterMgr())
    for (const GlobalParameterRecord& p : parameters->records()) {
      if (p.isGroup || p.guiLine.isEmpty())
        continue;
      version.parameterLines << p.guiLine;
      version.parameterLines << QStringLiteral("DEFAULT_MACRO %1 %2").arg(p.name, p.defaultValue).trimmed();
    }
  DovWorkspaceXml::WriteOptions options;
  options.version = number;
  version.workspace = DovWorkspaceXml::write(superDoc, options);

  if (newVersion && at >= 0)
    container.versions.removeAt(at);
  if (newVersion || at < 0)
    container.versions.prepend(version);
  else
    container.versions[at] = version;

  container.name = superDoc.customTransformerName();
  container.header.insert(QStringLiteral("TITLE"), container.name);
  for (const auto& key : dovVxtHeaderSettings()) {
    const QString value = primary->parameterValue(key.second, 0);
    if (value.isEmpty())
      container.header.remove(key.first);
    else
      container.header.insert(key.first, value);
  }

  if (!ui::xform::def::writeVxtFile(path, container, &error))
    return false;
  side.vxtContainer = container;
  superDoc.linkedTransformerOriginal.clear();
  return true;
}
