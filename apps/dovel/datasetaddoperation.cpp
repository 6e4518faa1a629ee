/*
 * Treats an addition as a removal run backwards: redo calls undoIt() of an ObjectDeleteOperation
 * built over the new nodes, and undo calls its doIt(). The constructor also gives the nodes a
 * layout rule, selects them and makes their copies on the destination writers. The copies need
 * their source nodes, so they are redone after the dataset part and undone before it.
 */
#include "datasetaddoperation.h"

#include "dovcanvas.h"
#include "dovcanvaslayout.h"
#include "dovdoccanvasnotifier.h"
#include "dovlayout.h"
#include "duplicateondestinationoperation.h"
#include "objectdeleteoperation.h"

#include "dovmaindoc.h"
#include "dovnodes.h"

#include <QVariant>

namespace {
constexpr int kAlignmentRule = 1;
}

DatasetAddOperation::DatasetAddOperation(DovMainDoc* doc, const QList<DovRecordNode*>& featureTypes,
                                         const QString& keyword, const QStringList& destinations,
                                         const QSet<QString>& keptNames)
    : DovDocOperation<DovMainDoc>(doc)
{
  QList<DovObject*> objects;
  for (DovRecordNode* node : featureTypes)
    objects << node;
  // Built while the nodes are in the model; nothing is removed until the first undo.
  m_datasetPart = std::make_unique<ObjectDeleteOperation>(doc, objects, QStringList{keyword});

  // A document shown on no canvas (a workspace being built without a
  // window, a command-line conversion) gets its datasets without placement.
  auto* notifier = qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier());
  DovCanvas* canvas = notifier ? notifier->firstCanvas() : nullptr;
  DovLayout* layout = canvas ? canvas->canvasLayout() : nullptr;
  DovLayout::Rule* rule = nullptr;
  if (layout) {
    DovLayout::registerMetaTypes();
    layout->setOperation(this);
    // With an empty keyword the first node's keyword stands in, since the alignment depends on
    // whether the dataset is a reader.
    const QString effective =
        keyword.isEmpty() && !featureTypes.isEmpty() ? featureTypes.first()->keyword() : keyword;
    const DovLayout::AlignmentParm alignment =
        doc->isReader(effective) ? DovLayout::AlignmentParm(DovLayout::RightColumn, DovLayout::LeftMargin)
                                 : DovLayout::AlignmentParm(DovLayout::LeftColumn, DovLayout::RightMargin);
    rule = layout->addRule(kAlignmentRule, QVariant::fromValue(alignment));
  }

  for (DovRecordNode* node : featureTypes) {
    if (layout && !keptNames.contains(node->name()))
      layout->addObject(node->id(), rule);
    if (notifier)
      notifier->selectObject(node->id(), 1);
    // One copy for each pair of feature type and destination: 2 feature types and 3 destinations
    // give 6.
    for (const QString& destination : destinations)
      m_duplicates.push_back(std::make_unique<DuplicateOnDestinationOperation>(
          doc, node->id(), destination, QString(), DovObject::INVALID_ID));
  }
  // The copies are not in the model yet, unlike the feature types, so they are applied here.
  for (const auto& duplicate : m_duplicates)
    duplicate->redo();
}

DatasetAddOperation::~DatasetAddOperation() = default;

void DatasetAddOperation::doIt(DovMainDoc* doc)
{
  // The source nodes have to be back before the copies are made from them.
  m_datasetPart->undoIt(doc);
  for (const auto& duplicate : m_duplicates)
    duplicate->redo();
}

void DatasetAddOperation::undoIt(DovMainDoc* doc)
{
  // The copies go first, while the nodes they came from still exist.
  for (const auto& duplicate : m_duplicates)
    duplicate->undo();
  m_datasetPart->doIt(doc);
}
