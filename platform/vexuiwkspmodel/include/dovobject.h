#pragma once
// Base classes of every model object. Ids follow the layout of the super
// document's allocator: the low 32 bits are the top-level serial, the high 32
// bits the child serial inside the top-level object (0 for the object
// itself). Ports of feature types and attributes take their owner's id with
// bit 31 of the child serial set.

#include "dovobjprops.h"

#include <QFlags>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class DovDoc;
class DovEditor;
class DovBookmarkNode;
class DovAnnotationNode;

class DovObject
{
public:
  static constexpr DovObjectID INVALID_ID = 0;
  // Bit 31 of the child serial: the port of a feature type or attribute.
  static constexpr DovObjectID PORT_BIT = 0x8000000000000000ull;

  static DovObjectID TopLevelIDPart(DovObjectID id) { return id & 0xFFFFFFFFull; }
  static DovObjectID childSerialPart(DovObjectID id) { return id >> 32; }
  static DovObjectID makeChildID(DovObjectID topLevel, DovObjectID serial)
  {
    return TopLevelIDPart(topLevel) | (serial << 32);
  }

  virtual ~DovObject();
  DovObject(const DovObject&) = delete;
  DovObject& operator=(const DovObject&) = delete;

  DovObjectID id() const { return m_id; }
  int objectType() const { return m_kind; }
  // Null for objects not (yet) in a document.
  DovDoc* document() const { return m_document; }
  // Null for top-level objects.
  DovObject* parentObject() const { return m_parent; }
  bool isTopLevel() const { return m_parent == nullptr; }
  DovObject* topLevel() const;
  QList<DovObject*> children() const;
  DovObject* child(DovObjectID id) const;
  // Objects this one depends on (acyclic): connections on their nodes,
  // annotations on their anchor, components on their top-level object.
  virtual QList<DovObject*> dependencies() const;
  bool isDisplayed() const;

  virtual QString name() const;
  virtual void setName(const QString& name);
  virtual QString displayName() const;
  virtual QString description() const;
  virtual void setDescription(const QString& description);
  QString summaryText(bool formatted) const;
  virtual QString helpContext() const;
  QString iconKey(bool enabledLook) const;

  bool isEnabled() const { return m_enabled; }
  virtual void setEnabled(bool enabled);
  virtual bool canBeEnabled() const;
  bool isHidden() const;
  // The object's own hidden flag (without collapsed bookmarks).
  bool hiddenFlag() const { return m_hidden; }
  void setHidden(bool hidden);
  bool isHiddenInCollapsedBookmark() const;
  QSet<DovBookmarkNode*> containingBookmarks() const;
  DovBookmarkNode* innermostBookmark() const;
  bool isCollapsed() const { return m_collapsed; }
  virtual void setCollapsed(bool collapsed);
  int sizePolicy() const { return m_sizePolicy; }
  void setSizePolicy(int policy);
  QSizeF size() const { return m_size; }
  void setSize(QSizeF size, bool notify);
  virtual QRectF boundingRect() const;
  virtual void setBoundingRect(QRectF rect, bool notify);
  QList<DovObject*> attachedObjects() const;
  bool isAttached() const;
  bool isPlaced() const { return m_placed; }

  // Key text saved with the workspace (D19); a new object gets a UUID.
  QString persistentKey() const { return m_key; }
  void setPersistentKey(const QString& key) { m_key = key; }
  DovObjProps::PersistentID persistentID() const { return {m_key, m_kind}; }
  // The key text itself, for readers that keep no copy of it (a comparison
  // reads every key of two workspaces); valid while the key stays.
  const QString& persistentKeyText() const { return m_key; }
  int changeMark() const { return m_changeMark; }
  void setChangeMark(int mark) { m_changeMark = mark; }

  // Fills the record the canvas draws from.
  virtual void writeProperties(DovObjPropsSetter* setter) const;
  // Reports a property change to the document's notifier.
  void notifyOfChange(QFlags<DovObjProps::Modification> flags, bool reportToParent = false);
  // Asks the editor for the matching dialog; the editor's answer.
  virtual bool edit(DovEditor* editor);

  // Model internal: the id given by the allocator before the object is added.
  void setIDInternal(DovObjectID id) { m_id = id; }
  // The top-level object was reported added (children added later are
  // reported one by one).
  bool isAnnounced() const { return topLevel()->m_announced; }
  void setAnnounced(bool announced) { m_announced = announced; }
  void setOrderInternal(quint64 order) { m_order = order; }

  // Child serial counter (saved as NEXT_CHILD on objects with children).
  DovObjectID nextChildSerial() const { return m_nextChild; }
  void setNextChildSerial(DovObjectID next) { m_nextChild = next; }

protected:
  DovObject(int kind, DovObject* parent);

  // Gives a child its id: the wanted one when it is free inside this
  // top-level object, else the next serial. INVALID_ID when the wanted id is
  // taken (the refusal is recorded).
  DovObjectID allocateChildID(DovObjectID wanted);
  // Takes ownership of a child and registers it with the document; reports
  // it when `report` (a child added to an existing object).
  void adoptChild(DovObject* child, bool report);
  // Removes a child (reported with reportToParent true) and deletes it.
  void destroyChild(DovObject* child);
  // Puts the given children, in the given order, into the places they hold
  // among the children; the other children keep theirs.
  void arrangeChildren(const QList<DovObject*>& order);
  // Detaches the object from its document before the derived parts go:
  // most derived destructors call it first. Idempotent.
  void prepareDestruction();
  virtual void aboutToBeRemoved() {}
  void report(QFlags<DovObjProps::Modification> flags);
  void fillCommon(DovObjPropsSetter* setter) const;
  // Sets the name without a report, for a derived setName that must act
  // before its own report.
  void assignName(const QString& name) { m_name = name; }

private:
  friend class DovDoc;
  void registerTree(DovDoc* doc);
  void unregisterTree();

  DovObjectID m_id = INVALID_ID;
  int m_kind;
  // The object's place in its document's last-made comparison run order,
  // which the document checks against that order before trusting it (in
  // the padding after the kind: no object grows for it).
  mutable int m_comparisonRunPosition = -1;
  DovDoc* m_document = nullptr;
  DovObject* m_parent;
  std::vector<std::unique_ptr<DovObject>> m_children;
  DovObjectID m_nextChild = 1;
  QString m_key;
  QString m_name;
  bool m_enabled = true;
  bool m_hidden = false;
  bool m_collapsed = false;
  bool m_placed = true;
  bool m_destroying = false;
  bool m_announced = false;
  int m_sizePolicy = DovObjProps::SizeBothResizable;
  int m_changeMark = 0; // beside the size policy: no padding after either
  QSizeF m_size{-1, -1};
  quint64 m_order = 0; // document order of top-level objects
};

// Base of inner components: ports, feature types, attributes, breakpoints.
class DovComponent : public DovObject
{
public:
  DovObject* topLevelObject() const { return topLevel(); }
  QList<DovObject*> dependencies() const override;

protected:
  DovComponent(int kind, DovObject* parent) : DovObject(kind, parent) {}
};

// Base of every node (kinds within 0x7D).
class DovNode : public DovObject
{
public:
  QPointF position() const { return m_position; }
  void setPosition(QPointF position);
  QRectF rect() const { return boundingRect(); }
  QRectF boundingRect() const override;
  void setBoundingRect(QRectF rect, bool notify) override;
  virtual void update() {}
  void refresh(bool full);
  double zPosition() const { return m_z; }
  void setZPosition(double z);
  DovAnnotationNode* summaryAnnotation() const;
  QString annotationText(int which) const;

protected:
  DovNode(int kind) : DovObject(kind, nullptr) {}

private:
  QPointF m_position;
  double m_z = 0;
};
