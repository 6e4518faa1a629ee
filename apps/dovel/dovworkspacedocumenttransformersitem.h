#pragma once
// The transformer groups of a navigator tree (all, incomplete, disabled and
// upgradeable transformers), one entry per transformer, and the group of
// referenced packages that have a newer version.

#include "dovblocklist.h"
#include "dovworkspacedocumentitem.h"

#include "vexpackage/packageinfo.h"

#include <QHash>
#include <QSet>
#include <vector>

class DovDoc;
class DovTransformerNode;
class DovWorkspaceDocumentTransformerItem;

enum DovWorkspaceDocumentTransformerType
{
  AllTransformers = 0,
  IncompleteTransformers = 1,
  DisabledTransformers = 2,
  UpgradeableTransformers = 3
};

// Natural order of description texts, in place.
void sortTransformerNodes(QList<DovTransformerNode*>& nodes);
// The same order for all of a document's transformers, starting from the
// order its previous tree had.
void sortDocumentTransformerNodes(const DovDoc* document, QList<DovTransformerNode*>& nodes);

class DovWorkspaceDocumentTransformersItem : public DovWorkspaceDocumentItem
{
public:
  // With `inNaturalOrder`, the transformers come sorted already (by a tree
  // builder that sorted them in passes of its own).
  DovWorkspaceDocumentTransformersItem(DovWorkspaceDocumentTransformerType type,
                                       const QList<DovTransformerNode*>& transformers,
                                       DovWorkspaceDocumentItem* parent, bool inNaturalOrder = false);
  ~DovWorkspaceDocumentTransformersItem() override;
  // The upgradeable group: one entry per upgrade label.
  static DovWorkspaceDocumentTransformersItem*
  makeUpgradeableGroup(const QList<DovTransformerNode*>& transformers, DovWorkspaceDocumentItem* parent);

  int childCount() const override;
  void createChildren() override;
  QString countSuffix() const override;
  QString name() const override { return m_label; }
  QIcon icon() const override { return m_groupIcon; }
  QMenu* contextMenu() override;

  DovWorkspaceDocumentTransformerType type() const { return m_type; }
  // Brings the group to the transformers of now: the entries of `changed`
  // objects are looked at again (the others stay as they are), those that
  // would show the same stay where they are, the others leave, and the
  // `members` among the changed are put in their sorted places. Not for
  // the upgradeable group, which is built anew.
  void update(const QSet<DovObjectID>& changed, const QSet<DovObjectID>& members, DovDoc* document,
              DovWorkspaceDocumentRowNotifier& notifier);
  QList<DovObjectID> entryIds() const;
  // The entry of a transformer, found without walking the group.
  DovWorkspaceDocumentItem* childForObject(DovObjectID id);
  // The document's change stamp the entries were read at.
  void setReadAt(quint64 stamp) { m_readAt = stamp; }
  // Told by an entry that built its own children (its parameters).
  void noteEntryOpened(DovObjectID id) { m_openedEntries.insert(id); }

  // What an entry shows, and so what tells whether it can stay.
  struct Entry
  {
    QString text;
    DovTransformerNode* node = nullptr;
    DovObjectID id = 0;
    bool enabled = true;
    int transformerType = 0;
    bool operator==(const Entry& o) const
    {
      return node == o.node && id == o.id && enabled == o.enabled && transformerType == o.transformerType &&
             text == o.text;
    }
  };

private:
  QList<DovObjectID> objectIds() const;
  DovWorkspaceDocumentTransformerItem* entryItem(const Entry& entry);
  // The row of an entry, found by the text it was listed with.
  int rowOfEntry(DovObjectID id) const;

  DovWorkspaceDocumentTransformerType m_type;
  DovDoc* m_document = nullptr;
  QString m_label;
  QIcon m_groupIcon;
  QHash<QString, QList<DovTransformerNode*>> m_upgradeableByLabel;
  // In blocks: an edit puts in and takes out a few entries among tens of
  // thousands, and moves only those of their blocks.
  DovBlockList<Entry> m_entries;
  // The text each entry was listed with (shared with the entry): an update,
  // and a canvas selection looking for its row, find the row by searching
  // the sorted entries, whatever became of their transformers since.
  QHash<DovObjectID, QString> m_textById;
  // Entries whose parameters were built: an update looks at them again.
  QSet<DovObjectID> m_openedEntries;
  quint64 m_readAt = ~quint64(0);
};

class DovWorkspaceDocumentTransformerItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentTransformerItem(DovTransformerNode* node, DovWorkspaceDocumentItem* parent);
  DovWorkspaceDocumentTransformerItem(DovDoc* document, DovObjectID id, const QString& label, bool enabled,
                                      int transformerType, DovWorkspaceDocumentItem* parent);

  int childCount() const override;
  void createChildren() override;
  bool showCount() const override { return false; }
  QString name() const override { return m_label; }
  QIcon icon() const override { return m_icon; }
  DovObjectID objectId() const override { return m_id; }
  bool openEditor() override;
  QMenu* contextMenu() override;
  // The stamp its group read the document at: while the document is
  // still at it, the transformer is known to be there.
  void setListedAt(const quint64* stamp) { m_listedAt = stamp; }

private:
  DovTransformerNode* node() const;

  DovDoc* m_document;
  QString m_label;
  QIcon m_icon;
  DovObjectID m_id;
  // Whether the transformer was there, and the document's change stamp
  // when that was asked: a tree laying out tens of thousands of entries
  // asks each one again only after the document changed.
  mutable quint64 m_presentAt = ~quint64(0);
  mutable bool m_present = false;
  const quint64* m_listedAt = nullptr;
};

class DovWorkspaceDocumentUpgradeableTransformerItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentUpgradeableTransformerItem(const QString& label,
                                                 const QList<DovTransformerNode*>& transformers,
                                                 DovWorkspaceDocumentItem* parent);

  int childCount() const override { return int(m_transformers.size()); }
  void createChildren() override;
  QString name() const override { return m_label; }
  QIcon icon() const override;
  QMenu* contextMenu() override;
  QString helpTopic() const override;

private:
  DovObjectID m_firstTransformerId;
  DovDoc* m_document;
  QString m_label;
  QList<DovTransformerNode*> m_transformers;
};

class DovWorkspaceDocumentUpgradeablePackagesItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentUpgradeablePackagesItem(DovDoc* document,
                                              const QList<vex::internal::_v0::pkg::PackageInfo>& packages,
                                              DovWorkspaceDocumentItem* parent);

  int childCount() const override { return int(m_packages.size()); }
  void createChildren() override;
  QString name() const override { return QObject::tr("Upgradeable Packages"); }
  QIcon icon() const override;
  DovDoc* document() const { return m_document; }

private:
  DovDoc* m_document;
  QList<vex::internal::_v0::pkg::PackageInfo> m_packages;
};
