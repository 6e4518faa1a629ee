/*
 * Compares two super documents while being constructed: first their main documents, then their
 * sub-documents paired by title. Each sub-document result lands in the added, deleted, modified or
 * identical list, and a title missing on one side is compared with a dummy from that side. The
 * find methods search these lists by title and return references into them, so what they return
 * must not outlive the workspace. The super documents are held by pointer and must outlive it too.
 */
#include "ui/wksp/diff/workspace.h"

#include "ui/wksp/diff/documentutil.h"
#include "ui/wksp/diff/modelcomparison.h"

#include "dovmaindoc.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include <QFileInfo>
#include <QSet>

namespace ui::wksp::diff {

namespace {

QSet<QString> titlesOf(const QHash<QString, const DovSubDoc*>& byTitle)
{
  return QSet<QString>(byTitle.keyBegin(), byTitle.keyEnd());
}

std::optional<Workspace::Entry> findByTitle(const std::vector<SubDocumentEntry>& entries,
                                            const QString& title, bool afterTitle)
{
  // The flag must pick the side with the real document: a deleted entry has a dummy as its after
  // side, an added one as its before side.
  for (const SubDocumentEntry& entry : entries)
    if ((afterTitle ? entry.after : entry.before)->title() == title)
      return std::cref(entry);
  return std::nullopt;
}

} // namespace

Workspace::Workspace(const DovSuperDoc& before, const DovSuperDoc& after)
    : superDocBefore_(&before), superDocAfter_(&after),
      fileNameBefore_(QFileInfo(before.filePath).fileName()),
      fileNameAfter_(QFileInfo(after.filePath).fileName())
{
  compareMainDocuments();
  compareSubDocuments();
}

void Workspace::compareMainDocuments()
{
  const DovMainDoc* before = superDocBefore_->mainDocument();
  const DovMainDoc* after = superDocAfter_->mainDocument();
  // If either main document is missing there is no result, and findDocument finds nothing for a
  // main document.
  if (before && after)
    mainDocument_.emplace(MainDocument(*before, *after));
}

void Workspace::compareSubDocuments()
{
  const QHash<QString, const DovSubDoc*> before = hashSubDocumentsByTitle(superDocBefore_->subDocuments());
  const QHash<QString, const DovSubDoc*> after = hashSubDocumentsByTitle(superDocAfter_->subDocuments());
  const QSet<QString> titlesBefore = titlesOf(before);
  const QSet<QString> titlesAfter = titlesOf(after);
  // intersect and subtract change the set they are called on, hence the copies. Titles A, B before
  // and B, C after give common B, only before A, only after C.
  const QSet<QString> common = QSet<QString>(titlesBefore).intersect(titlesAfter);
  const QSet<QString> onlyBefore = QSet<QString>(titlesBefore).subtract(common);
  const QSet<QString> onlyAfter = QSet<QString>(titlesAfter).subtract(common);

  // QSet has no fixed order, so the order of entries in the lists carries no meaning.
  for (const QString& title : common) {
    const DovSubDoc* b = before.value(title);
    const DovSubDoc* a = after.value(title);
    // The named object lives to the end of the iteration and so spans the whole comparison; an
    // unnamed temporary would be gone before the result is built.
    const ComparisonCacheScope caches(*b, *a);
    SubDocument result(b, a, 2);
    // The list is chosen before the result is moved into its entry.
    auto& list = result.hasChanges() ? modifiedSubDocuments_ : identicalSubDocuments_;
    list.push_back(SubDocumentEntry{b, a, std::move(result)});
  }
  for (const QString& title : onlyBefore) {
    const DovSubDoc* b = before.value(title);
    // The after side lacks this title, so its super document supplies the dummy.
    const DovSubDoc* dummy = emptyDummySubDoc(false);
    deletedSubDocuments_.push_back(SubDocumentEntry{b, dummy, SubDocument(b, dummy, 1)});
  }
  for (const QString& title : onlyAfter) {
    const DovSubDoc* dummy = emptyDummySubDoc(true);
    const DovSubDoc* a = after.value(title);
    addedSubDocuments_.push_back(SubDocumentEntry{dummy, a, SubDocument(dummy, a, 4)});
  }
}

// The super document makes its dummy on first request and keeps it.
const DovSubDoc* Workspace::emptyDummySubDoc(bool beforeSide)
{
  // The request may change the super document, hence the cast; the object itself must therefore
  // not be defined const.
  return const_cast<DovSuperDoc*>(beforeSide ? superDocBefore_ : superDocAfter_)->emptyDummySubDoc();
}

std::optional<Workspace::Entry> Workspace::findModifiedSubDocument(const QString& title) const
{
  return findByTitle(modifiedSubDocuments_, title, true);
}

std::optional<Workspace::Entry> Workspace::findAddedSubDocument(const QString& title) const
{
  return findByTitle(addedSubDocuments_, title, true);
}

std::optional<Workspace::Entry> Workspace::findDeletedSubDocument(const QString& title) const
{
  return findByTitle(deletedSubDocuments_, title, false);
}

std::optional<DocumentRef> Workspace::findDocument(const DovDoc& document) const
{
  const QString title = document.title();
  // The dynamic type decides where to look, so a main and a sub-document with the same title are
  // not confused.
  if (dynamic_cast<const DovMainDoc*>(&document)) {
    if (mainDocument_ && mainDocument_->before()->title() == title)
      return DocumentRef(&*mainDocument_);
    return std::nullopt;
  }
  if (!dynamic_cast<const DovSubDoc*>(&document))
    return std::nullopt;
  // Added, deleted, modified, identical: the first entry with the title.
  for (const auto& [entries, afterTitle] :
       {std::pair{&addedSubDocuments_, true}, std::pair{&deletedSubDocuments_, false},
        std::pair{&modifiedSubDocuments_, true}, std::pair{&identicalSubDocuments_, false}}) {
    if (const auto entry = findByTitle(*entries, title, afterTitle))
      return DocumentRef(&entry->get().result);
  }
  return std::nullopt;
}

} // namespace ui::wksp::diff
