#pragma once
// The operation templates every edit of a document is built on.
//
// DovDocOperation<T> binds an operation to one document by its title and
// runs every redo and undo through one procedure around the class's own
// change (doIt/undoIt): the document is looked up again, the change is made,
// the document is told, feature caches are refreshed, a custom transformer's
// GUID is emptied (and put back on undo), unreferenced missing deployment
// parameters are dropped (and put back on undo), and the extra operations
// run. NodeOperation<T> and DovObjectOperation<T> apply a change id by id,
// filtered by object kind.

#include "dovdeploymentparametersnapshot.h"

#include "dovdoc.h"
#include "dovfeaturecache.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovobject.h"
#include "dovoperation.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include <QList>
#include <QString>
#include <memory>

// Which object kinds an operation template accepts for its type.
template <typename T>
struct DovKindFilter;
// Kind within a mask: not zero and no bit outside the mask.
inline bool dovKindWithin(int kind, int mask) { return kind != 0 && (kind & ~mask) == 0; }

template <>
struct DovKindFilter<DovBookmarkNode>
{
  static bool accepts(int kind) { return kind == 1; }
};
template <>
struct DovKindFilter<DovCommentNode>
{
  static bool accepts(int kind) { return kind == 8; }
};
template <>
struct DovKindFilter<DovAnnotationNode>
{
  static bool accepts(int kind) { return dovKindWithin(kind, 0xc); }
};
template <>
struct DovKindFilter<DovRecordNode>
{
  static bool accepts(int kind) { return kind == 32; }
};
template <>
struct DovKindFilter<DovTransformerNode>
{
  static bool accepts(int kind) { return kind == 64; }
};
template <>
struct DovKindFilter<DovNetworkNode>
{
  static bool accepts(int kind) { return dovKindWithin(kind, 0x71); }
};
template <>
struct DovKindFilter<DovNode>
{
  static bool accepts(int kind) { return dovKindWithin(kind, 0x7d); }
};
template <>
struct DovKindFilter<DovFeatureType>
{
  static bool accepts(int kind) { return dovKindWithin(kind, 0xc000); }
};
template <>
struct DovKindFilter<DovAttribute>
{
  static bool accepts(int kind) { return dovKindWithin(kind, 0x4fc00); }
};
template <>
struct DovKindFilter<DovObject>
{
  static bool accepts(int kind) { return dovKindWithin(kind, 0x7ff7d); }
};
template <>
struct DovKindFilter<DovSubDocIONode>
{
  static bool accepts(int kind) { return kind == 16; }
};

template <typename T>
class DovDocOperation : public DovSuperDocOperation
{
public:
  // The operation belongs to the stack of the document's own super document
  // (the one being edited); it keeps only the document's title.
  explicit DovDocOperation(DovDoc* doc)
      : DovSuperDocOperation(doc ? doc->parent() : nullptr), m_title(doc ? doc->title() : QString())
  {}
  ~DovDocOperation() override = default;

  void redo() override
  {
    if (T* d = document()) {
      doIt(d);
      d->notifyDocumentChanged(isStructuralChange());
      if (invalidatesFeatureCaches())
        refreshFeatureCaches(d);
      if (dynamic_cast<DovSubDoc*>(d) && resetsSubDocString()) {
        m_savedGuid = d->guid();
        d->setGuid(QString());
      }
      if (m_deploymentSnapshot)
        m_deploymentSnapshot->dropUnreferenced();
    }
    doExtraOperations();
  }

  void undo() override
  {
    undoExtraOperations();
    T* d = document();
    if (!d)
      return;
    if (m_deploymentSnapshot)
      m_deploymentSnapshot->restore();
    undoIt(d);
    d->notifyDocumentChanged(isStructuralChange());
    if (invalidatesFeatureCaches())
      refreshFeatureCaches(d);
    if (dynamic_cast<DovSubDoc*>(d) && resetsSubDocString())
      d->setGuid(m_savedGuid);
  }

  // The target document found again by title; null when the title names no
  // document of the kind T.
  virtual T* document() const
  {
    DovSuperDoc* sd = superDoc();
    return sd ? dynamic_cast<T*>(sd->document(m_title)) : nullptr;
  }
  virtual bool isStructuralChange() const = 0;
  virtual bool invalidatesFeatureCaches() const = 0;

  QString documentTitle() const { return m_title; }
  // Records the missing deployment parameters before references go.
  void captureDeploymentParameters()
  {
    if (!m_deploymentSnapshot)
      m_deploymentSnapshot = std::make_unique<DovDeploymentParameterSnapshot>(superDoc(), m_title);
    m_deploymentSnapshot->capture();
  }
  DovDeploymentParameterSnapshot* deploymentParameterSnapshot() const { return m_deploymentSnapshot.get(); }

protected:
  virtual void doIt(T* doc) = 0;
  virtual void undoIt(T* doc) = 0;
  // For edits that rename their own document (a custom transformer's "TITLE").
  void setDocumentTitle(const QString& title) { m_title = title; }

private:
  static void refreshFeatureCaches(T* d)
  {
    if (DovSuperDoc* sd = d->parent())
      if (sd->featureCacheManager)
        sd->featureCacheManager->updateStateAll();
  }

  QString m_title;
  QString m_savedGuid;
  std::unique_ptr<DovDeploymentParameterSnapshot> m_deploymentSnapshot;
};

// A change applied node by node to the nodes of a list of ids.
template <typename T>
class NodeOperation : public DovDocOperation<DovDoc>
{
public:
  NodeOperation(DovDoc* doc, const QList<DovObjectID>& ids) : DovDocOperation<DovDoc>(doc), m_ids(ids) {}
  QList<DovObjectID> nodeIds() const { return m_ids; }

protected:
  void doIt(DovDoc* doc) override { forEachNode(doc, true); }
  void undoIt(DovDoc* doc) override { forEachNode(doc, false); }
  virtual void doOnNode(T* node) = 0;
  virtual void undoOnNode(T* node) = 0;
  // Whether every found node is updated after it was handled (whatever its kind).
  virtual bool refreshesNode() const = 0;

  QList<DovObjectID> m_ids;

private:
  void forEachNode(DovDoc* doc, bool forward)
  {
    for (DovObjectID id : m_ids) {
      DovNode* node = doc->nodeWithID(id);
      if (!node)
        continue;
      if (DovKindFilter<T>::accepts(node->objectType()))
        if (T* typed = dynamic_cast<T*>(node))
          forward ? doOnNode(typed) : undoOnNode(typed);
      if (refreshesNode())
        node->update();
    }
  }
};

// A change applied object by object to the objects of a list of ids.
template <typename T>
class DovObjectOperation : public DovDocOperation<DovDoc>
{
public:
  DovObjectOperation(DovDoc* doc, DovObjectID id) : DovDocOperation<DovDoc>(doc), m_ids{id} {}
  DovObjectOperation(DovDoc* doc, const QList<DovObjectID>& ids) : DovDocOperation<DovDoc>(doc), m_ids(ids) {}
  QList<DovObjectID> objectIds() const { return m_ids; }

protected:
  void doIt(DovDoc* doc) override { forEachObject(doc, true); }
  void undoIt(DovDoc* doc) override { forEachObject(doc, false); }
  virtual void doItOnObject(T* object) = 0;
  virtual void undoItOnObject(T* object) = 0;

  QList<DovObjectID> m_ids;

private:
  void forEachObject(DovDoc* doc, bool forward)
  {
    for (DovObjectID id : m_ids) {
      DovObject* object = doc->objectWithID(id);
      if (!object || !DovKindFilter<T>::accepts(object->objectType()))
        continue;
      if (T* typed = dynamic_cast<T*>(object))
        forward ? doItOnObject(typed) : undoItOnObject(typed);
    }
  }
};
