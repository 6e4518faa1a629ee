#include "ui/wksp/diff/modelcomparison.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "transformercfg.h"

#include "ui/param/model/form.h"

#include <QHash>
#include <algorithm>

namespace ui::wksp::diff {

namespace {

std::shared_ptr<const ui::param::model::Form> plainForm(const QList<std::pair<QString, QString>>& values)
{
  QStringList lines;
  QHash<QString, QString> valueByName;
  for (const auto& p : values) {
    if (p.first.isEmpty() || p.first.contains(QLatin1Char(' ')))
      continue;
    lines << QStringLiteral("GUI TEXT %1 %1:").arg(p.first);
    valueByName.insert(p.first, p.second);
  }
  auto form = std::make_shared<ui::param::model::Form>(lines);
  form->setValues(valueByName);
  return form;
}

} // namespace

std::shared_ptr<const ui::param::model::Form> transformerDiffForm(const DovTransformerNode& node)
{
  const TransformerCfg* cfg = node.transformerCfg();
  if (!cfg)
    return plainForm(node.parameterList());
  auto form = std::make_shared<ui::param::model::Form>(cfg->guiLines());
  QHash<QString, QString> values;
  const QStringList names = form->parameterNames();
  for (const QString& name : names)
    values.insert(name, cfg->parameterValue(name));
  for (const auto& p : node.parameterList())
    if (names.contains(p.first))
      values.insert(p.first, p.second);
  form->setValues(values);
  return form;
}

std::shared_ptr<const ui::param::model::Form> recordDiffForm(const DovRecordNode& node)
{
  return plainForm(node.deflineParms());
}

int transformerRunTimeOrder(const DovDoc& document, const QString& persistentKey)
{
  QList<DovTransformerNode*> nodes = document.transformerNodes();
  std::stable_sort(nodes.begin(), nodes.end(), [](const DovTransformerNode* a, const DovTransformerNode* b) {
    return a->executionIndex < b->executionIndex;
  });
  for (int i = 0; i < nodes.size(); ++i)
    if (nodes[i]->persistentKey() == persistentKey)
      return i;
  return -1;
}

} // namespace ui::wksp::diff

namespace ui::wksp::diff {

DynamicSchemaInfo dynamicSchemaInfo(const DovRecordNode& node)
{
  Q_UNUSED(node);
  return {};
}

QString geometryDescription(const DovRecordNode& node, const QString& geometryName)
{
  return node.geomString(geometryName);
}

bool supportsFeatureTypeFanout(const DovRecordNode& node)
{
  Q_UNUSED(node);
  return false;
}

bool readerHonorsDeflineAttributes(const DovRecordNode& node)
{
  Q_UNUSED(node);
  return false;
}

} // namespace ui::wksp::diff
