#include "pasteoperation.h"

#include "datasetupdateoperation.h"
#include "deletemultipleparameteroperation.h"
#include "deletepublishedparameteroperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvaslayout.h"
#include "dovdoccanvasnotifier.h"
#include "dovmultiparametereditoperation.h"
#include "dovobjectrenameoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "globalparametermoveoperation.h"
#include "linkreconnectoperation.h"
#include "objectdeleteoperation.h"
#include "publishedparameditdefinitionoperation.h"

#include "dovlinks.h"
#include "dovmanagers.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdocdelegate.h"

#include <QByteArrayView>
#include <QRegularExpression>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString kToDeleteSuffix = QStringLiteral("__VEXInternal_ToDelete");

const QRegularExpression& sourceHeaderStart()
{
  static const QRegularExpression expression(QStringLiteral("^\\s*#!\\s+START_SOURCE_HEADER"));
  return expression;
}
const QRegularExpression& destHeaderStart()
{
  static const QRegularExpression expression(QStringLiteral("^\\s*#!\\s+START_DEST_HEADER"));
  return expression;
}
const QRegularExpression& headerEnd()
{
  static const QRegularExpression expression(QStringLiteral("\\s*#!\\s+END_HEADER"));
  return expression;
}

QStringList words(const QString& line)
{
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return line.split(blanks, Qt::SkipEmptyParts);
}

// Where the lines of a copied header lie in its bytes: each line outside
// every dataset's section, and each section whole (from its start line to
// its end line, or to the next start or the end), by the dataset's keyword.
struct HeaderLayout
{
  // The bytes laid out, held: while this holds them no other header can
  // take their place, so a header sharing them is this one.
  QByteArray text;
  std::vector<std::pair<qsizetype, qsizetype>> outsideLines;
  QHash<QString, std::vector<std::pair<qsizetype, qsizetype>>> sections;
};

// A line's bytes from `from`, without its line break; `next` is where the
// following line starts.
QByteArrayView lineAt(QByteArrayView text, qsizetype from, qsizetype limit, qsizetype& next)
{
  qsizetype end = text.indexOf('\n', from);
  if (end < 0 || end > limit)
    end = limit;
  next = end + 1;
  QByteArrayView bytes = text.sliced(from, end - from);
  if (bytes.endsWith('\r'))
    bytes.chop(1);
  return bytes;
}

bool startsSection(QByteArrayView bytes, QString* keyword)
{
  if (!bytes.contains("#!"))
    return false;
  const QString line = QString::fromUtf8(bytes);
  if (!sourceHeaderStart().match(line).hasMatch() && !destHeaderStart().match(line).hasMatch())
    return false;
  *keyword = words(line).value(3);
  return true;
}

bool endsSection(QByteArrayView bytes)
{
  return bytes.contains("#!") && headerEnd().match(QString::fromUtf8(bytes)).hasMatch();
}

// The layout of the header in `text`. The last one is kept: a paste of the
// same clipboard again (its header bytes shared with this process's copy)
// reads only the lines it needs, not every byte of a large source's header.
const HeaderLayout& headerLayout(const QByteArray& text)
{
  static HeaderLayout kept;
  if (kept.text.isSharedWith(text) && kept.text.size() == text.size())
    return kept;
  HeaderLayout layout;
  layout.text = text;
  const QByteArrayView bytes(text);
  qsizetype from = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  QString keyword;
  qsizetype sectionStart = -1;
  auto closeSection = [&](qsizetype end) {
    if (sectionStart >= 0)
      layout.sections[keyword].push_back({sectionStart, end});
    sectionStart = -1;
  };
  while (from < bytes.size()) {
    qsizetype next = 0;
    const QByteArrayView line = lineAt(bytes, from, bytes.size(), next);
    QString started;
    if (startsSection(line, &started)) {
      closeSection(from);
      keyword = started;
      sectionStart = from;
    } else if (sectionStart >= 0 && endsSection(line)) {
      closeSection(std::min(next, bytes.size()));
    } else if (sectionStart < 0) {
      layout.outsideLines.push_back({from, std::min(next, bytes.size())});
    }
    from = next;
  }
  closeSection(bytes.size());
  kept = std::move(layout);
  return kept;
}

bool isGroupDefinition(const std::optional<ui::param::def::Parameter>& definition)
{
  return definition && std::holds_alternative<ui::param::def::GroupSettings>(definition->settings);
}

} // namespace

PasteOperation::PasteOperation(DovDoc* doc, const QByteArray& clip, const QByteArray& headerText,
                               QPointF point)
    : ObjectDuplicateOperation(doc, clip, point), m_headerText(headerText)
{
  m_duplicateFlag = false;
  m_pasteFlag = true;
}

PasteOperation::~PasteOperation() = default;

void PasteOperation::queueClearing(DovDoc* doc)
{
  // What was pasted moves as one, once, off the connections it would lie
  // over; the moves join this step, so later redos replay them.
  auto* notifier = qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier());
  DovCanvas* canvas = notifier ? notifier->firstCanvas() : nullptr;
  DovCanvasLayout* layout = canvas ? canvas->canvasLayout() : nullptr;
  if (!layout)
    return;
  // One node alone looks inserted into the connection it lands on; a group
  // brings its own connections and keeps the steps of repeated pastes.
  QList<DovObjectID> pasted;
  int networkNodes = 0;
  for (DovObjectID id : idMapping())
    if (DovNode* node = doc->nodeWithID(id); node && node->topLevel() == node) {
      pasted << id;
      const int kind = node->objectType();
      if ((kind & ~DovObjProps::NetworkNodeMask) == 0 && kind != DovObjProps::Bookmark)
        ++networkNodes;
    }
  if (networkNodes != 1)
    return;
  layout->setOperation(this);
  DovLayout::Rule* rule = layout->addRule(4, QVariant());
  for (DovObjectID id : std::as_const(pasted))
    layout->addObject(id, rule);
}

void PasteOperation::doIt(DovDoc* d)
{
  GlobalParameterMgr* parameters = d->globalParameterMgr();
  DovSuperDoc* superDoc = d->parent();
  DovMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;

  const QStringList namesBefore = parameters ? parameters->parameterNames() : QStringList();
  const QSet<QString> n0(namesBefore.cbegin(), namesBefore.cend());
  const QList<DovSubDoc*> subDocsBefore = superDoc ? superDoc->subDocuments() : QList<DovSubDoc*>();
  if (!m_groupsBeforeKnown && parameters) {
    // The groups of the document before the first paste: the paste never
    // removes one of them, however empty.
    for (const QString& name : namesBefore)
      if (parameters->getIsGroupParameter(name))
        m_groupsBefore.insert(name);
    if (main)
      for (const QString& keyword : main->keywords(true, true))
        m_datasetsBefore.insert(keyword);
    m_groupsBeforeKnown = true;
  }

  m_renames.clear();
  ObjectDuplicateOperation::doIt(d);
  if (loadFailed())
    return; // the clip was refused: nothing changed, nothing more to do
  if (!m_clearingQueued) {
    m_clearingQueued = true;
    queueClearing(d);
  }

  bool updatesPreparedNow = false;
  if (main) {
    const QStringList lines = headerLines(parameters);
    main->headerMgr()->parseText(lines, m_keywordTable, &m_keywordSet, m_parameterNameTable, false, false);
    main->scanHeadersForConflictingPublishedParameters();
    if (!m_datasetsToDelete.isEmpty() && !m_datasetDeletion) {
      QList<DovObject*> featureTypes;
      for (const QString& keyword : std::as_const(m_datasetsToDelete))
        for (DovRecordNode* node : main->recordNodeMgr()->getList(keyword))
          featureTypes << node;
      m_datasetDeletion = std::make_unique<ObjectDeleteOperation>(main, featureTypes, m_datasetsToDelete);
    }
    if (!m_datasetUpdates.isEmpty() && m_datasetUpdateOps.empty()) {
      for (const auto& [existing, loaded] : std::as_const(m_datasetUpdates)) {
        // A clip dataset that is the existing one (same keyword) has nothing to take over.
        if (existing == loaded)
          continue;
        if (!m_datasetEnabledStates)
          m_datasetEnabledStates.emplace();
        m_datasetEnabledStates->insert(existing, main->datasetEnabled(existing));
        m_datasetEnabledStates->insert(loaded, main->datasetEnabled(loaded));
        auto update = std::make_unique<DatasetUpdateOperation>(main, existing, false, false);
        update->prepare(main, loaded, {}, 2);
        m_datasetUpdateOps.push_back(std::move(update));
        m_updateKeywords.append({existing, loaded});
      }
      updatesPreparedNow = !m_datasetUpdateOps.empty();
    }
  }

  m_addedDefinitions.clear();
  if (superDoc)
    for (DovSubDoc* sub : superDoc->subDocuments())
      if (!subDocsBefore.contains(sub))
        m_addedDefinitions << sub->title();

  if (!m_replacedObjects.isEmpty() && m_reconnections.empty())
    buildReconnections(d);
  for (const auto& reconnection : m_reconnections)
    reconnection->doIt(d);

  for (const auto& [id, before, after] : std::as_const(m_enabledStateChanges)) {
    Q_UNUSED(before)
    if (DovObject* object = d->objectWithID(id))
      object->setEnabled(after);
  }

  if (!m_objectsToDelete.isEmpty() && !m_objectDeletion)
    m_objectDeletion = std::make_unique<ObjectDeleteOperation>(d, m_objectsToDelete, false, false);
  if (!m_parametersToDelete.isEmpty() && !m_parameterDeletion)
    m_parameterDeletion = std::make_unique<DeleteMultipleParameterOperation>(d, m_parametersToDelete);

  if (!m_parameterDefinitions.isEmpty() && !m_definitionEdit && !m_groupMoves) {
    m_groupMoves = std::make_unique<DovSuperDocCompoundOperation>(superDoc);
    QList<ui::param::def::Parameter> pasted;
    QList<ui::param::def::Parameter> current;
    for (const auto& [definition, group] : std::as_const(m_parameterDefinitions)) {
      // A reported definition without a parameter in the document has nothing to edit.
      const auto installed = parameters->parameterDefinition(definition.name);
      if (!installed)
        continue;
      pasted << definition;
      current << *installed;
      if (!group.isEmpty())
        m_groupMoves->addOperation(new GlobalParameterMoveOperation(d, definition.name, group, QString()));
    }
    m_definitionEdit = std::make_unique<PublishedParamEditDefinitionOperation>(d, pasted, current);
  }

  if (!m_publishedParameterValues.isEmpty() && !m_publishedValueEdit)
    m_publishedValueEdit = buildValueEdit(m_publishedParameterValues, d, parameters);
  // The clip's document settings (title, GUID, log file, ...) are the
  // source workspace's: a paste brings objects, never the receiving
  // document's settings, so they are not applied.
  if (m_publishedValueEdit)
    m_publishedValueEdit->redo();

  if (m_definitionEdit)
    m_definitionEdit->redo();
  if (m_groupMoves && m_groupMoves->operationCount() > 0)
    m_groupMoves->redo();

  for (size_t i = 0; i < m_datasetUpdateOps.size(); ++i) {
    // An update prepared by this very redo already left the model as its
    // redo would: loading the dataset again would load it twice.
    if (!updatesPreparedNow)
      m_datasetUpdateOps[i]->redo();
    restoreDatasetEnabled(main, m_updateKeywords.value(qsizetype(i)).second);
  }

  if (m_objectDeletion)
    m_objectDeletion->doIt(d);
  if (m_parameterDeletion)
    m_parameterDeletion->redo();
  if (m_datasetDeletion)
    m_datasetDeletion->doIt(main ? static_cast<DovDoc*>(main) : d);

  cleanUpPublishedParameters(d, n0);
}

void PasteOperation::undoIt(DovDoc* d)
{
  GlobalParameterMgr* parameters = d->globalParameterMgr();
  DovSuperDoc* superDoc = d->parent();
  DovMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;
  if (loadFailed())
    return;

  if (m_emptyGroupRemoval)
    m_emptyGroupRemoval->undo();
  if (main) {
    for (size_t i = 0; i < m_datasetUpdateOps.size(); ++i) {
      m_datasetUpdateOps[i]->undo();
      restoreDatasetEnabled(main, m_updateKeywords.value(qsizetype(i)).first);
    }
    if (m_datasetDeletion)
      m_datasetDeletion->undoIt(main);
  }
  if (m_parameterDeletion)
    m_parameterDeletion->undo();
  if (m_objectDeletion)
    m_objectDeletion->undoIt(d);
  if (m_groupMoves && m_groupMoves->operationCount() > 0)
    m_groupMoves->undo();
  if (m_definitionEdit)
    m_definitionEdit->undo();
  if (m_publishedValueEdit)
    m_publishedValueEdit->undo();
  for (const auto& reconnection : m_reconnections)
    reconnection->undoIt(d);
  for (const auto& [id, before, after] : std::as_const(m_enabledStateChanges)) {
    Q_UNUSED(after)
    if (DovObject* object = d->objectWithID(id))
      object->setEnabled(before);
  }

  ObjectDuplicateOperation::undoIt(d);

  // The replaced objects get their names back once the pasted ones are gone.
  for (const auto& rename : m_renames)
    rename->undo();

  if (main && superDoc->delegate())
    for (const QString& clipKeyword : std::as_const(m_keywordSet)) {
      const QString keyword = m_keywordTable.value(clipKeyword, clipKeyword);
      // A dataset the document had before the paste is never the paste's to remove.
      if (!m_datasetsToDelete.contains(keyword) && !m_datasetsBefore.contains(keyword))
        superDoc->delegate()->deleteDataset(main, keyword, false, true);
    }

  if (parameters) {
    for (const QString& name : std::as_const(m_addedParameters))
      parameters->deleteParameter(name);
    const QStringList groups = parameters->getGroupParameters();
    if (!groups.isEmpty())
      removeEmptyGroups(groups, d, false);
  }

  if (superDoc)
    for (const QString& title : std::as_const(m_addedDefinitions))
      if (DovSubDoc* sub = superDoc->subDocument(title))
        superDoc->removeSubDocWithRefs(sub);
}

void PasteOperation::renameReplacedObject(DovDoc* doc, DovObjectID id)
{
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  if (!object)
    return;
  auto rename = std::make_unique<DovObjectRenameOperation>(*doc, id, object->name() + kToDeleteSuffix, false);
  rename->redo();
  m_renames.push_back(std::move(rename));
}

QStringList PasteOperation::headerLines(GlobalParameterMgr* manager)
{
  // The header text is the whole header of the source workspace. Only what
  // the pasted objects need is merged: the sections of the datasets the
  // paste brought in, and the macro and prompt lines of the parameters it
  // added. Within those, only macro, prompt and comment lines: anything
  // else (includes, settings of the source workspace) stays out.
  const QSet<QString> added(m_addedParameters.cbegin(), m_addedParameters.cend());
  const auto isMacroOrPrompt = [](const QStringList& lineWords) {
    return (lineWords.size() >= 2 && lineWords[0] == QLatin1String("DEFAULT_MACRO")) ||
           (lineWords.size() >= 3 && lineWords[0] == QLatin1String("GUI"));
  };
  QStringList lines;
  QString keyword;
  bool inSection = false;
  // Whether the section being read is of a dataset the paste brought in.
  bool sectionWanted = false;
  QSet<QString> seen;
  qsizetype leftOut = 0;
  // The header of a large source workspace is long and most of it is
  // sections of datasets the paste did not bring in: only the lines outside
  // every section and the sections of the pasted datasets are read, in the
  // header's order.
  const HeaderLayout& layout = headerLayout(m_headerText);
  std::vector<std::pair<qsizetype, qsizetype>> parts = layout.outsideLines;
  const qsizetype outside = qsizetype(parts.size());
  for (const QString& wanted : std::as_const(m_keywordSet)) {
    const auto found = layout.sections.constFind(wanted);
    if (found != layout.sections.cend())
      parts.insert(parts.end(), found->cbegin(), found->cend());
  }
  if (qsizetype(parts.size()) > outside)
    std::sort(parts.begin(), parts.end());
  const QByteArrayView text(layout.text);
  for (const auto& [partStart, partEnd] : parts) {
    // Each section read whole leaves the reading outside every section, as
    // its end line or the next section's start does.
    keyword.clear();
    inSection = false;
    sectionWanted = false;
    for (qsizetype from = partStart; from < partEnd;) {
      qsizetype next = 0;
      const QByteArrayView bytes = lineAt(text, from, partEnd, next);
      from = next;
      const bool marked = bytes.contains("#!");
      if (inSection && !sectionWanted && !marked)
        continue;
      const QString line = QString::fromUtf8(bytes);
      const QStringList lineWords = words(line);
      if (startsSection(bytes, &keyword)) {
        inSection = true;
        sectionWanted = m_keywordSet.contains(keyword);
        if (sectionWanted)
          lines << line;
        continue;
      }
      if (inSection && endsSection(bytes)) {
        if (sectionWanted)
          lines << line;
        keyword.clear();
        inSection = false;
        sectionWanted = false;
        continue;
      }
      if (line.trimmed().isEmpty())
        continue;
      if (inSection) {
        // Sections of datasets the paste did not bring in are never read.
        if (!sectionWanted)
          continue;
        if (!isMacroOrPrompt(lineWords) && !line.trimmed().startsWith(QLatin1Char('#'))) {
          ++leftOut;
          continue;
        }
        lines << line;
        if (lineWords.value(0) == QLatin1String("DEFAULT_MACRO")) {
          const QString macro = lineWords.value(1);
          seen.insert(macro);
          if (manager && manager->getIsParameter(macro)) {
            // The macro clashes with a parameter of the document: it comes in renamed.
            const QString newName = manager->validateParameterName(macro, seen);
            for (auto it = m_parameterNameTable.begin(); it != m_parameterNameTable.end(); ++it)
              if (it.value() == macro)
                it.value() = newName;
            m_parameterNameTable.insert(macro, newName);
          }
        }
        continue;
      }
      const QString macro =
          lineWords.value(0) == QLatin1String("GUI") ? lineWords.value(2) : lineWords.value(1);
      if (isMacroOrPrompt(lineWords) && added.contains(m_parameterNameTable.value(macro, macro)))
        lines << line;
      else
        ++leftOut;
    }
  }
  if (leftOut > 0 && !m_headerLinesReported) {
    m_headerLinesReported = true;
    DovApp::logWarning(QStringLiteral("The paste left out %1 line(s) of the copied workspace's header that "
                                      "belong to no pasted dataset or parameter.")
                           .arg(leftOut));
  }
  return lines;
}

void PasteOperation::buildReconnections(DovDoc* doc)
{
  for (auto it = m_replacedObjects.cbegin(); it != m_replacedObjects.cend(); ++it) {
    moveConnections(doc, it.key(), it.value());
    m_objectsToDelete << it.key();
  }
}

void PasteOperation::moveConnections(DovDoc* doc, DovObjectID oldId, DovObjectID newId)
{
  DovObject* oldObject = doc->objectWithID(oldId);
  DovObject* newObject = doc->objectWithID(newId);
  if (!oldObject || !newObject || !dovKindWithin(oldObject->objectType(), DovObjProps::NetworkNodeMask) ||
      !dovKindWithin(newObject->objectType(), DovObjProps::NetworkNodeMask))
    return;
  auto* a = dynamic_cast<DovNetworkNode*>(oldObject);
  auto* b = dynamic_cast<DovNetworkNode*>(newObject);
  if (!a || !b)
    return;
  for (const bool inputSide : {true, false}) {
    const QList<DovFeatPort*> aPorts = inputSide ? a->inputs() : a->outputs();
    const QList<DovFeatPort*> bPorts = inputSide ? b->inputs() : b->outputs();
    QHash<QString, DovFeatPort*> byName;
    for (DovFeatPort* port : aPorts)
      for (DovFeatPort* candidate : bPorts)
        if (candidate->name() == port->name()) {
          byName.insert(port->name(), candidate);
          break;
        }
    QList<DovFeatLink*> links;
    for (DovFeatPort* port : aPorts)
      links << port->connectedFeatureLinks();
    for (DovFeatLink* link : std::as_const(links)) {
      DovFeatPort* end = inputSide ? link->toPort() : link->fromPort();
      if (end && byName.contains(end->name()))
        m_reconnections.push_back(
            std::make_unique<LinkReconnectOperation>(doc, link->id(), byName.value(end->name())->id()));
      else
        m_objectsToDelete << link->id();
    }
  }
}

std::unique_ptr<DovMultiParameterEditOperation>
PasteOperation::buildValueEdit(const QHash<QString, QString>& values, DovDoc* doc, DovParameterOwner* owner)
{
  QHash<QString, QString> oldValues;
  QHash<QString, QString> newValues;
  QHash<QString, int> flags;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    oldValues.insert(it.key(), owner->parameterValue(it.key(), 2));
    flags.insert(it.key(), 1);
    newValues.insert(it.key(), it.value());
  }
  // The paste applies and reverts the values itself; the clean-up of
  // unreferenced parameters is its own (at the end of every redo).
  return std::make_unique<DovMultiParameterEditOperation>(doc, owner, oldValues, newValues, flags, false);
}

void PasteOperation::cleanUpPublishedParameters(DovDoc* doc, const QSet<QString>& namesBefore)
{
  GlobalParameterMgr* parameters = doc->globalParameterMgr();
  if (!parameters)
    return;
  QStringList names = parameters->parameterNames();
  QStringList groups;
  QStringList kept;
  bool firstPass = true;
  for (bool changed = true; changed;) {
    changed = false;
    kept.clear();
    for (const QString& name : std::as_const(names)) {
      if (parameters->getIsGroupParameter(name)) {
        if (firstPass)
          groups << name;
        continue;
      }
      if (namesBefore.contains(name))
        continue;
      if (!parameters->getIsParameter(name))
        continue;
      if (parameters->hasOwners(name, 1)) {
        kept << name;
        continue;
      }
      if (!m_addedParameters.contains(name) && !kept.contains(name)) {
        parameters->deleteParameter(name);
        changed = true;
      }
    }
    names = kept;
    firstPass = false;
  }
  for (const QString& name : std::as_const(kept))
    if (!m_addedParameters.contains(name))
      m_addedParameters << name;

  // Only the groups this paste brought in may go when empty.
  QStringList pastedGroups;
  for (const QString& group : std::as_const(groups))
    if (!m_groupsBefore.contains(group))
      pastedGroups << group;
  m_emptyGroupRemoval.reset();
  if (!pastedGroups.isEmpty())
    m_emptyGroupRemoval = removeEmptyGroups(pastedGroups, doc, true);
}

void PasteOperation::restoreDatasetEnabled(DovMainDoc* main, const QString& keyword) const
{
  if (main && m_datasetEnabledStates && m_datasetEnabledStates->contains(keyword))
    main->setDatasetEnabled(keyword, m_datasetEnabledStates->value(keyword));
}

std::unique_ptr<DovSuperDocCompoundOperation>
PasteOperation::removeEmptyGroups(QStringList groups, DovDoc* doc, bool withOperations)
{
  auto removal = std::make_unique<DovSuperDocCompoundOperation>(doc->parent());
  GlobalParameterMgr* parameters = doc->globalParameterMgr();
  // A group the document had before the paste is the user's: it stays, empty or not.
  for (qsizetype i = groups.size() - 1; i >= 0; --i)
    if (m_groupsBefore.contains(groups.at(i)))
      groups.removeAt(i);
  for (bool changed = true; changed;) {
    changed = false;
    for (qsizetype i = 0; i < groups.size();) {
      const auto definition = parameters->parameterDefinition(groups.at(i));
      const auto* settings = isGroupDefinition(definition)
                                 ? std::get_if<ui::param::def::GroupSettings>(&definition->settings)
                                 : nullptr;
      if (!settings || !settings->members.isEmpty()) {
        ++i;
        continue;
      }
      if (withOperations) {
        auto* deletion = new DeletePublishedParameterOperation(doc, groups.at(i));
        deletion->doIt(doc);
        removal->addOperation(deletion);
      } else {
        parameters->deleteParameter(groups.at(i));
      }
      groups.removeAt(i);
      changed = true;
    }
  }
  return removal;
}
