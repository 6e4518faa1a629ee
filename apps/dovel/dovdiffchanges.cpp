/*
 * Flattens the comparison of two documents into one list of change entries, grouped by component
 * type. dovDiffChangesOf picks the main or sub-document form and passes each category of the
 * result to an add function, which appends the deleted, then the added, then the modified items to
 * a shared output list. Left is the side before and right the side after, so a deleted entry has
 * only a left identity and an added one only a right. The entries can be told apart by uniqueKey,
 * and the functions at the end supply the translated labels for component and change types.
 */
#include "dovdiffchanges.h"

#include "dovlinks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "ui/param/model/parameter.h"
#include "ui/wksp/diff/maindocument.h"
#include "ui/wksp/diff/subdocument.h"

#include <QCoreApplication>

namespace {
using ui::wksp::diff::Links;
using ui::wksp::diff::RegularParameters;
using ui::wksp::diff::UserParameters;

// Free functions have no QObject::tr, so the translation context is given here. Changing it would
// detach the strings from their existing translations.
QString tr(const char* text) { return QCoreApplication::translate("DovDiffChanges", text); }

// A link is labelled by the nodes at its two ends, for example "Tester → Logger". An end without a
// port, or whose port has no parent node, reads "?", so a half-connected link still gets a label.
QString linkName(const DovFeatLink& link)
{
  auto end = [](DovFeatPort* port) {
    DovNetworkNode* node = port ? port->parentNode() : nullptr;
    return node ? node->name() : QStringLiteral("?");
  };
  return QStringLiteral("%1 \u2192 %2").arg(end(link.fromPort()), end(link.toPort()));
}

// Fills the part shared by all entries that stand for a document object. Either side may be null,
// and the right one gives the name when both exist, so a renamed object is listed under its new
// name. Callers spell out DovObject as the type because it cannot be deduced from a nullptr
// argument.
template <typename T>
DovDiffChange objectChange(int component, int change, const T* left, const T* right)
{
  DovDiffChange entry;
  entry.componentType = component;
  entry.changeType = change;
  const T* shown = right ? right : left;
  entry.name = shown ? shown->name() : QString();
  if (left)
    entry.leftObject = left->persistentID();
  if (right)
    entry.rightObject = right->persistentID();
  return entry;
}

// Serves both transformers and junctions; the type of the properties decides at compile time which
// details are gathered. A modified node is listed even when none of the checks below adds a
// detail.
template <typename Result>
void addNodes(QList<DovDiffChange>& out, int component, const Result& result)
{
  for (const auto& node : result.deleted)
    out << objectChange<DovObject>(component, DovDiffChange::Deleted, &node.get(), nullptr);
  for (const auto& node : result.added)
    out << objectChange<DovObject>(component, DovDiffChange::Added, nullptr, &node.get());
  for (const auto& change : result.modified) {
    DovDiffChange entry = objectChange<DovObject>(component, DovDiffChange::Modified, &change.before.get(),
                                                  &change.after.get());
    const auto& p = change.properties;
    // Only the branch for the actual property type is compiled, so each can name fields that the
    // other type lacks. An ordinary if would need every field to exist in both.
    if constexpr (std::is_same_v<std::decay_t<decltype(p)>, ui::wksp::diff::ModifiedTransformerProperties>) {
      if (p.version)
        entry.details << tr("Version");
      // Only modified parameters are named; parameters that were added or deleted leave no detail
      // here. The name comes from the after side, or from the before side when there is no after.
      if (p.parameters)
        for (const auto& parameter : p.parameters->modified)
          entry.details << (parameter.after ? parameter.after->name() : parameter.before->name());
      if (p.enabled)
        entry.details << tr("Enabled");
      // The change is also kept as a flag, because the detail is translated text and cannot be
      // compared reliably in code.
      if (p.runtimeOrder) {
        entry.details << tr("Runtime Order");
        entry.runtimeOrderChange = true;
      }
    } else if constexpr (std::is_same_v<std::decay_t<decltype(p)>,
                                        ui::wksp::diff::ModifiedJunctionProperties>) {
      if (p.enabled)
        entry.details << tr("Enabled");
    }
    out << entry;
  }
}

// Feature types name only the kinds of change: however many parameters differ, the entry gets the
// single detail "Parameters", unlike transformers, where each modified parameter is named.
void addRecords(QList<DovDiffChange>& out, int component, const ui::wksp::diff::Records& records)
{
  for (const auto& node : records.deleted)
    out << objectChange<DovObject>(component, DovDiffChange::Deleted, &node.get(), nullptr);
  for (const auto& node : records.added)
    out << objectChange<DovObject>(component, DovDiffChange::Added, nullptr, &node.get());
  for (const auto& change : records.modified) {
    DovDiffChange entry = objectChange<DovObject>(component, DovDiffChange::Modified, &change.before.get(),
                                                  &change.after.get());
    if (change.properties.parameters)
      entry.details << tr("Parameters");
    if (change.properties.attributes)
      entry.details << tr("Attributes");
    if (change.properties.enabled)
      entry.details << tr("Enabled");
    if (change.properties.properties)
      entry.details << tr("Properties");
    out << entry;
  }
}

// Takes no component type because one result holds both directions: each node is sorted into
// Outputs or Inputs by its own type, and whatever is not SubDocOutput counts as an input. The list
// therefore comes out mixed until dovDiffChangesOf sorts it.
void addIONodes(QList<DovDiffChange>& out, const ui::wksp::diff::IONodes& nodes)
{
  auto component = [](const DovSubDocIONode& node) {
    return node.ioType() == SubDocOutput ? DovDiffChange::Outputs : DovDiffChange::Inputs;
  };
  for (const auto& node : nodes.deleted)
    out << objectChange<DovObject>(component(node.get()), DovDiffChange::Deleted, &node.get(), nullptr);
  for (const auto& node : nodes.added)
    out << objectChange<DovObject>(component(node.get()), DovDiffChange::Added, nullptr, &node.get());
  for (const auto& change : nodes.modified) {
    // The after node decides the component of a modified entry.
    DovDiffChange entry = objectChange<DovObject>(component(change.after.get()), DovDiffChange::Modified,
                                                  &change.before.get(), &change.after.get());
    if (change.published)
      entry.details << tr("Published");
    if (change.attributes)
      entry.details << tr("Attributes");
    out << entry;
  }
}

void addLinks(QList<DovDiffChange>& out, const Links& links)
{
  // At least one side must be given, since the label dereferences right or else left. The object's
  // own name is replaced by the two ends, taken from the right side if present: a link from A to B
  // that was moved to C reads "A → C" with the detail "To".
  auto entry = [](int change, const DovFeatLink* left, const DovFeatLink* right) {
    DovDiffChange e = objectChange<DovObject>(DovDiffChange::Connections, change, left, right);
    e.name = linkName(right ? *right : *left);
    return e;
  };
  for (const auto& link : links.deleted)
    out << entry(DovDiffChange::Deleted, &link.get(), nullptr);
  for (const auto& link : links.added)
    out << entry(DovDiffChange::Added, nullptr, &link.get());
  for (const auto& change : links.modified) {
    DovDiffChange e = entry(DovDiffChange::Modified, &change.before.get(), &change.after.get());
    if (change.enabled)
      e.details << tr("Enabled");
    if (change.runTimeOrder) {
      e.details << tr("Runtime Order");
      e.runtimeOrderChange = true;
    }
    if (change.fromPort)
      e.details << tr("From");
    if (change.toPort)
      e.details << tr("To");
    out << e;
  }
}

// Datasets are not document objects, so their entries leave leftObject and rightObject unset and
// are identified by the keywords of the two sides instead. The caller chooses Readers or Writers.
void addDatasets(QList<DovDiffChange>& out, int component, const ui::wksp::diff::Datasets& datasets)
{
  // At least one side must be given. The keyword of an absent side stays empty, while the
  // displayed name and the comparison key come from the right side when there is one.
  auto entry = [component](int change, const DatasetMgr* left, const DatasetMgr* right) {
    DovDiffChange e;
    e.componentType = component;
    e.changeType = change;
    const DatasetMgr* shown = right ? right : left;
    e.name = shown->displayName();
    e.leftKeyword = left ? left->keyword : QString();
    e.rightKeyword = right ? right->keyword : QString();
    e.datasetKey = shown->diffComparisonKey();
    return e;
  };
  for (const auto& d : datasets.deleted)
    out << entry(DovDiffChange::Deleted, &d.get(), nullptr);
  for (const auto& d : datasets.added)
    out << entry(DovDiffChange::Added, nullptr, &d.get());
  for (const auto& change : datasets.modified) {
    DovDiffChange e = entry(DovDiffChange::Modified, &change.before.get(), &change.after.get());
    if (change.description)
      e.details << tr("Dataset");
    if (change.parameters)
      for (const auto& parameter : change.parameters->modified)
        e.details << (parameter.after ? parameter.after->name() : parameter.before->name());
    if (change.enabled)
      e.details << tr("Enabled");
    if (change.runTimeOrder) {
      e.details << tr("Runtime Order");
      e.runtimeOrderChange = true;
    }
    out << e;
  }
}

// Parameters have no persistent object identity, so the name is stored twice: name for display and
// parameterName for uniqueKey.
DovDiffChange parameterChange(int component, int change, const QString& name)
{
  DovDiffChange e;
  e.componentType = component;
  e.changeType = change;
  e.name = name;
  e.parameterName = name;
  return e;
}

// Used for the workspace and the server parameters. The pointers in the deleted and added lists
// are dereferenced unchecked, and a modified entry needs at least one of its two sides.
void addRegularParameters(QList<DovDiffChange>& out, int component, const RegularParameters& parameters)
{
  for (auto* p : parameters.deleted)
    out << parameterChange(component, DovDiffChange::Deleted, p->name());
  for (auto* p : parameters.added)
    out << parameterChange(component, DovDiffChange::Added, p->name());
  for (const auto& change : parameters.modified) {
    DovDiffChange e = parameterChange(component, DovDiffChange::Modified,
                                      change.after ? change.after->name() : change.before->name());
    if (change.valueChange)
      e.details << tr("Value");
    if (change.captionChange)
      e.details << tr("Prompt");
    out << e;
  }
}

// User parameters can differ in more ways than the regular ones, so they have their own list of
// details; the component type is fixed for the same reason that only one category is passed in.
void addUserParameters(QList<DovDiffChange>& out, const UserParameters& parameters)
{
  const int component = DovDiffChange::UserParameters;
  for (auto* p : parameters.deleted)
    out << parameterChange(component, DovDiffChange::Deleted, p->name());
  for (auto* p : parameters.added)
    out << parameterChange(component, DovDiffChange::Added, p->name());
  for (const auto& change : parameters.modified) {
    DovDiffChange e = parameterChange(component, DovDiffChange::Modified,
                                      change.after ? change.after->name() : change.before->name());
    const auto& p = change.properties;
    if (p.value)
      e.details << tr("Value");
    if (p.prompt)
      e.details << tr("Prompt");
    if (p.defaultValue)
      e.details << tr("Default Value");
    if (p.published)
      e.details << tr("Published");
    if (p.required)
      e.details << tr("Required");
    if (p.attributeAssignment)
      e.details << tr("Attribute Assignment");
    if (p.configuration)
      e.details << tr("Configuration");
    if (p.conditionalVisibility)
      e.details << tr("Conditional Visibility");
    out << e;
  }
}
} // namespace

// The letter after the component type keeps the three kinds of identity apart: o for objects, d
// for datasets, p for parameters. For component type 5, a dataset that exists only on the right
// with keyword CSV_1 gives "5:d:|CSV_1". A modified object is keyed by its left identity. The
// change type and the details are not part of the key.
QString DovDiffChange::uniqueKey() const
{
  const auto& id = leftObject ? leftObject : rightObject;
  if (id)
    return QStringLiteral("%1:o:%2%3").arg(componentType).arg(id->name).arg(id->type);
  if (isDataset())
    return QStringLiteral("%1:d:%2|%3").arg(componentType).arg(leftKeyword, rightKeyword);
  return QStringLiteral("%1:p:%2").arg(componentType).arg(parameterName);
}

// The variant must hold a non-null pointer, as it is dereferenced without a check. Sub-documents
// have input and output nodes but no datasets, feature types or server parameters in the list.
QList<DovDiffChange> dovDiffChangesOf(const ui::wksp::diff::DocumentRef& pair)
{
  QList<DovDiffChange> out;
  if (const auto* const* main = std::get_if<const ui::wksp::diff::MainDocument*>(&pair)) {
    const ui::wksp::diff::MainDocument& d = **main;
    addNodes(out, DovDiffChange::Transformers, d.transformers());
    addNodes(out, DovDiffChange::Junctions, d.junctions());
    addLinks(out, d.links());
    addDatasets(out, DovDiffChange::Readers, d.readerDatasets());
    addDatasets(out, DovDiffChange::Writers, d.writerDatasets());
    addRecords(out, DovDiffChange::ReaderFeatureTypes, d.readerRecords());
    addRecords(out, DovDiffChange::WriterFeatureTypes, d.writerRecords());
    addRegularParameters(out, DovDiffChange::WorkspaceParameters, d.metaParameters());
    addRegularParameters(out, DovDiffChange::ServerParameters, d.serverGlobalParameters());
    addUserParameters(out, d.userGlobalParameters());
  } else if (const auto* const* sub = std::get_if<const ui::wksp::diff::SubDocument*>(&pair)) {
    const ui::wksp::diff::SubDocument& d = **sub;
    addNodes(out, DovDiffChange::Transformers, d.transformers());
    addNodes(out, DovDiffChange::Junctions, d.junctions());
    addIONodes(out, d.ioNodes());
    addLinks(out, d.links());
    addRegularParameters(out, DovDiffChange::WorkspaceParameters, d.metaParameters());
    addUserParameters(out, d.userParameters());
  }
  // Orders by the numeric value of the component type. The sort has to be stable: it keeps deleted
  // before added before modified within a component, as the add functions appended them, while
  // pulling the mixed inputs and outputs apart.
  std::stable_sort(out.begin(), out.end(), [](const DovDiffChange& a, const DovDiffChange& b) {
    return a.componentType < b.componentType;
  });
  return out;
}

// This order is written out by hand, whereas dovDiffChangesOf sorts by enumerator value; the two
// agree only while the enumerators are declared in the same sequence. A new component type needs
// an entry here and a label in dovDiffComponentTypeName.
QList<int> dovDiffComponentTypes()
{
  return {DovDiffChange::Transformers,
          DovDiffChange::Junctions,
          DovDiffChange::Inputs,
          DovDiffChange::Outputs,
          DovDiffChange::Connections,
          DovDiffChange::Readers,
          DovDiffChange::Writers,
          DovDiffChange::ReaderFeatureTypes,
          DovDiffChange::WriterFeatureTypes,
          DovDiffChange::WorkspaceParameters,
          DovDiffChange::ServerParameters,
          DovDiffChange::UserParameters};
}

// An unknown component type gives a null string rather than a placeholder text.
QString dovDiffComponentTypeName(int componentType)
{
  switch (componentType) {
  case DovDiffChange::Transformers:
    return tr("Transformers");
  case DovDiffChange::Junctions:
    return tr("Junctions");
  case DovDiffChange::Inputs:
    return tr("Inputs");
  case DovDiffChange::Outputs:
    return tr("Outputs");
  case DovDiffChange::Connections:
    return tr("Connections");
  case DovDiffChange::Readers:
    return tr("Readers");
  case DovDiffChange::Writers:
    return tr("Writers");
  case DovDiffChange::ReaderFeatureTypes:
    return tr("Reader Feature Types");
  case DovDiffChange::WriterFeatureTypes:
    return tr("Writer Feature Types");
  case DovDiffChange::WorkspaceParameters:
    return tr("Workspace Parameters");
  case DovDiffChange::ServerParameters:
    return tr("Vessen Parameters");
  case DovDiffChange::UserParameters:
    return tr("User Parameters");
  default:
    return QString();
  }
}

// Returns the translated label for display; as above, an unknown value gives a null string.
QString dovDiffChangeTypeName(int changeType)
{
  switch (changeType) {
  case DovDiffChange::Added:
    return tr("Added");
  case DovDiffChange::Modified:
    return tr("Modified");
  case DovDiffChange::Deleted:
    return tr("Deleted");
  default:
    return QString();
  }
}
