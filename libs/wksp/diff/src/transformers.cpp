#include "ui/wksp/diff/transformers.h"

#include "dovdoc.h"
#include "transformercfg.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

#include <algorithm>
#include <array>

namespace ui::wksp::diff {

namespace {

// Whether two forms hold the same parameters with the same stored values
// and captions: such forms have no difference, and most transformer pairs
// of two versions of one workspace are like that.
bool sameParametersByName(const ui::param::model::Form* before, const ui::param::model::Form* after)
{
  // Names are unique within a form: with as many parameters on both sides
  // as the first has names, finding every name on the other side means
  // both hold the same ones.
  const QStringList names = before->parameterNames();
  if (before->count() != names.size() || after->count() != names.size())
    return false;
  for (const QString& name : names) {
    const ui::param::model::Parameter* first = before->parameterByName(name, true);
    const ui::param::model::Parameter* second = after->parameterByName(name, true);
    if (!first || !second)
      return false;
    if (first->storedValue() != second->storedValue() || first->captionNoColon() != second->captionNoColon())
      return false;
  }
  return true;
}

bool sameParameters(const ui::param::model::Form* before, const ui::param::model::Form* after)
{
  if (!before || !after)
    return before == after;
  // Forms made from one definition list their parameters in the same
  // order: side by side, each is found without searching for its name,
  // and equal prompts give equal captions without making them.
  const QList<ui::param::model::Parameter*>& first = before->allParameters();
  const QList<ui::param::model::Parameter*>& second = after->allParameters();
  if (first.size() != second.size())
    return false;
  for (qsizetype i = 0; i < first.size(); ++i) {
    const ui::param::def::Parameter& a = first[i]->definition();
    const ui::param::def::Parameter& b = second[i]->definition();
    if (a.name != b.name)
      return sameParametersByName(before, after);
    if (first[i]->storedValue() != second[i]->storedValue())
      return false;
    if (a.prompt != b.prompt && first[i]->captionNoColon() != second[i]->captionNoColon())
      return false;
  }
  return true;
}

qint32 definitionVersion(const DovTransformerNode& node)
{
  return node.transformerCfg() ? node.transformerCfg()->version() : node.version();
}

} // namespace

void appendTransformerNames(const ItemList<DovTransformerNode>& nodes, QString& text,
                            std::vector<qsizetype>& ends)
{
  constexpr std::size_t kBlock = 64;
  std::array<QStringView, kBlock> names;
  for (std::size_t first = 0; first < nodes.size(); first += kBlock) {
    const std::size_t count = std::min(kBlock, nodes.size() - first);
    for (std::size_t i = 0; i < count; ++i)
      names[i] = nodes[first + i].get().nameView();
    for (std::size_t i = 0; i < count; ++i) {
      text += names[i];
      ends.push_back(text.size());
    }
  }
}

ModifiedTransformerProperties ModifiedTransformerProperties::compare(const DovTransformerNode& before,
                                                                     const DovTransformerNode& after)
{
  ModifiedTransformerProperties p;
  p.version = ValueChange<qint32>(definitionVersion(before), definitionVersion(after));
  const ui::param::model::Form* formBefore = before.diffForm();
  const ui::param::model::Form* formAfter = after.diffForm();
  if (!sameParameters(formBefore, formAfter)) {
    RegularParameters parameters(formBefore, formAfter, false, false);
    if (parameters.hasDifferences())
      p.parameters.emplace(std::move(parameters));
  }
  p.enabled = ValueChange<bool>(before.isEnabled(), after.isEnabled());
  if (before.document() && after.document())
    p.runtimeOrder = ValueChange<qint32>(before.document()->transformerRunTimeOrder(before),
                                         after.document()->transformerRunTimeOrder(after));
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
