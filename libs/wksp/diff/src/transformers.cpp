#include "ui/wksp/diff/transformers.h"

#include "dovdoc.h"
#include "transformercfg.h"

namespace ui::wksp::diff {

namespace {

qint32 definitionVersion(const DovTransformerNode& node)
{
  return node.transformerCfg() ? node.transformerCfg()->version() : node.version();
}

} // namespace

ModifiedTransformerProperties ModifiedTransformerProperties::compare(const DovTransformerNode& before,
                                                                     const DovTransformerNode& after)
{
  ModifiedTransformerProperties p;
  p.version = ValueChange<qint32>(definitionVersion(before), definitionVersion(after));
  RegularParameters parameters(before.diffForm(), after.diffForm(), false, false);
  if (parameters.hasDifferences())
    p.parameters.emplace(std::move(parameters));
  p.enabled = ValueChange<bool>(before.isEnabled(), after.isEnabled());
  if (before.document() && after.document())
    p.runtimeOrder = ValueChange<qint32>(before.document()->transformerRunTimeOrder(before.persistentKey()),
                                         after.document()->transformerRunTimeOrder(after.persistentKey()));
  return p;
}

std::uint32_t ModifiedTransformerProperties::changeCount(std::uint32_t mask) const
{
  std::uint32_t count = parameters ? parameters->changeCount(mask) : 0u;
  count += version ? 1u : 0u;
  count += enabled ? 1u : 0u;
  count += runtimeOrder ? 1u : 0u;
  return count;
}

ModifiedJunctionProperties ModifiedJunctionProperties::compare(const DovTransformerNode& before,
                                                               const DovTransformerNode& after)
{
  ModifiedJunctionProperties p;
  p.enabled = ValueChange<bool>(before.isEnabled(), after.isEnabled());
  return p;
}

} // namespace ui::wksp::diff
