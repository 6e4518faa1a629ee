#pragma once
// Collapsed bookmarks show ports for the feature types of the objects
// hidden inside them and remember which feature types those are. When
// transformers inside are upgraded and ports change names, the remembered
// names must follow on redo and be as before on undo. A pair of these
// operations brackets the upgrades: the one before acts on undo, the one
// after acts on redo with the renames the upgrades reported through the
// shared callback. Bookmarks are found again by document title and id.

#include "dovbookmarksavedfeaturetypeinfo.h"
#include "dovoperation.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class DovSuperDocCompoundOperation;
class DovTransformerNode;
class TransformerCfg;

class RestoreExposedBookmarkFeatureTypesOperation : public DovSuperDocOperation
{
public:
  using RenameTable = QHash<DovObjectID, DovBookmarkSavedFeatureTypeInfo::FTMappingPair>;
  using RenameCallback =
      std::function<void(DovObjectID, const DovBookmarkSavedFeatureTypeInfo::FTMappingPair&)>;
  using SavedFeatureTypes = std::unordered_map<DovObjectID, DovBookmarkSavedFeatureTypeInfo>;
  using BookmarkDocuments = std::unordered_map<DovObjectID, QString>; // bookmark id -> document title

  struct Operations
  {
    std::unique_ptr<RestoreExposedBookmarkFeatureTypesOperation> after;  // acts on redo
    std::unique_ptr<RestoreExposedBookmarkFeatureTypesOperation> before; // acts on undo
    RenameCallback callback;
  };

  RestoreExposedBookmarkFeatureTypesOperation(DovSuperDoc* superDoc, int actsOnRedo, SavedFeatureTypes saved,
                                              BookmarkDocuments documents,
                                              std::shared_ptr<RenameTable> renames);

  // The pair for the transformers about to be upgraded and the callback the
  // upgrades report their port renames through.
  static Operations getOperations(const std::vector<DovTransformerNode*>& transformers);

  void redo() override;
  void undo() override;

  int savedBookmarkCount() const { return int(m_saved.size()); }

private:
  void restore(const DovBookmarkSavedFeatureTypeInfo::FTMappingPair& renames) const;

  int m_actsOnRedo;
  SavedFeatureTypes m_saved;
  BookmarkDocuments m_documents;
  std::shared_ptr<RenameTable> m_renames;
};

// The undoable upgrade of one transformer: the bookmark pair around a
// TransformerUpgradeOperation. `previous` is null unless the caller already
// put the new definition on the transformer (it is then the one replaced).
// The caller executes the result with its own undo text.
DovSuperDocCompoundOperation* buildTransformerUpgradeOperation(DovSuperDoc* superDoc,
                                                               DovTransformerNode* node,
                                                               const TransformerCfg* previous);
