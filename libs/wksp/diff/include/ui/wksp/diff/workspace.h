#pragma once
// The comparison of two whole workspaces: their main documents as one pair
// and their custom transformer definitions matched by title. A movable
// value; it owns the result tree but no model object, so both compared
// super documents must outlive it.

#include "ui/wksp/diff/documentref.h"
#include "ui/wksp/diff/maindocument.h"
#include "ui/wksp/diff/subdocument.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class DovDoc;
class DovSubDoc;
class DovSuperDoc;

namespace ui::wksp::diff {

struct SubDocumentEntry
{
  const DovSubDoc* before = nullptr;
  const DovSubDoc* after = nullptr;
  SubDocument result;
};

class Workspace
{
public:
  using Entry = std::reference_wrapper<const SubDocumentEntry>;

  // Every document of both super documents must have generated its
  // comparison form before. Any failure leaves the constructor; no partial
  // result exists.
  Workspace(const DovSuperDoc& before, const DovSuperDoc& after);

  Workspace(Workspace&&) noexcept = default;
  Workspace& operator=(Workspace&&) noexcept = default;
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::optional<MainDocument>& mainDocument() const { return mainDocument_; }
  const std::vector<SubDocumentEntry>& identicalSubDocuments() const { return identicalSubDocuments_; }
  const std::vector<SubDocumentEntry>& deletedSubDocuments() const { return deletedSubDocuments_; }
  const std::vector<SubDocumentEntry>& addedSubDocuments() const { return addedSubDocuments_; }
  const std::vector<SubDocumentEntry>& modifiedSubDocuments() const { return modifiedSubDocuments_; }
  const DovSuperDoc* superDocBefore() const { return superDocBefore_; }
  const DovSuperDoc* superDocAfter() const { return superDocAfter_; }
  const QString& fileNameBefore() const { return fileNameBefore_; }
  const QString& fileNameAfter() const { return fileNameAfter_; }

  // Title lookups (exact, case-sensitive): modified and added entries by
  // their after title, deleted entries by their before title.
  std::optional<Entry> findModifiedSubDocument(const QString& title) const;
  std::optional<Entry> findAddedSubDocument(const QString& title) const;
  std::optional<Entry> findDeletedSubDocument(const QString& title) const;
  // The compared pair a document of either workspace belongs to, by title.
  std::optional<DocumentRef> findDocument(const DovDoc& document) const;

private:
  void compareMainDocuments();
  void compareSubDocuments();
  // The empty sub-document of one side's super document, which takes the
  // place of that side's missing sub-document.
  const DovSubDoc* emptyDummySubDoc(bool beforeSide);

  std::optional<MainDocument> mainDocument_;
  std::vector<SubDocumentEntry> identicalSubDocuments_;
  std::vector<SubDocumentEntry> deletedSubDocuments_;
  std::vector<SubDocumentEntry> addedSubDocuments_;
  std::vector<SubDocumentEntry> modifiedSubDocuments_;
  const DovSuperDoc* superDocBefore_ = nullptr;
  const DovSuperDoc* superDocAfter_ = nullptr;
  QString fileNameBefore_;
  QString fileNameAfter_;
};

} // namespace ui::wksp::diff
