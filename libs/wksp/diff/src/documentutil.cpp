/*
 * Lets callers read a DocumentRef, which points to either a MainDocument or a SubDocument, without
 * asking which it is. documentBefore and documentAfter check the chosen side for null before
 * handing out a reference, while the other accessors go through visitDocument.
 * hashSubDocumentsByTitle is separate and builds a lookup from title to sub-document.
 */
#include "ui/wksp/diff/documentutil.h"

#include "ui/wksp/diff/internalcheck.h"
#include "ui/wksp/diff/maindocument.h"
#include "ui/wksp/diff/subdocument.h"

#include "dovmaindoc.h"
#include "dovsubdoc.h"

namespace ui::wksp::diff {

// Null entries are skipped. Of several sub-documents with one title the last in the list stays,
// since insert replaces the value. The hash holds plain pointers and owns nothing.
QHash<QString, const DovSubDoc*> hashSubDocumentsByTitle(const QList<DovSubDoc*>& subDocuments)
{
  QHash<QString, const DovSubDoc*> byTitle;
  for (const DovSubDoc* doc : subDocuments)
    if (doc)
      byTitle.insert(doc->title(), doc);
  return byTitle;
}

namespace {

// decltype(auto) passes a returned reference through; plain auto would copy the object. Both
// callbacks must return the same type.
template <typename MainFn, typename SubFn>
decltype(auto) visitDocument(const DocumentRef& document, MainFn onMain, SubFn onSub)
{
  if (const auto* main = std::get_if<const MainDocument*>(&document))
    return onMain(**main);
  return onSub(*std::get<const SubDocument*>(document));
}

} // namespace

const DovDoc& documentBefore(const DocumentRef& document)
{
  const DovDoc* docBefore = nullptr;
  if (const auto* main = std::get_if<const MainDocument*>(&document))
    docBefore = (*main)->before();
  else
    docBefore = std::get<const SubDocument*>(document)->before();
  VEX_DIFF_CHECK(docBefore != nullptr);
  return *docBefore;
}

// A sub-document pair found in one workspace only has the other
// workspace's empty dummy sub-document as its missing side, so neither side
// is ever null; the checks guard against results built some other way,
// whose missing side would otherwise be read as a document.

const DovDoc& documentAfter(const DocumentRef& document)
{
  const DovDoc* docAfter = nullptr;
  if (const auto* main = std::get_if<const MainDocument*>(&document))
    docAfter = (*main)->after();
  else
    docAfter = std::get<const SubDocument*>(document)->after();
  VEX_DIFF_CHECK(docAfter != nullptr);
  return *docAfter;
}

QString documentTitle(const DocumentRef& document)
{
  return visitDocument(
      document, [](const MainDocument& d) { return d.before()->title(); },
      [](const SubDocument& d) {
        const QString title = d.before()->title();
        // The later title is used only when the earlier one is empty.
        return title.isEmpty() ? d.after()->title() : title;
      });
}

bool isOneSidedDocument(const DocumentRef& document)
{
  return visitDocument(
      document, [](const MainDocument&) { return false; },
      [](const SubDocument& d) { return d.state() == 1 || d.state() == 4; });
}

const UserParameters& userParametersOf(const DocumentRef& document)
{
  // The return types are spelled out because a lambda otherwise returns by value, and the
  // reference handed to the caller would then dangle.
  return visitDocument(
      document, [](const MainDocument& d) -> const UserParameters& { return d.userGlobalParameters(); },
      [](const SubDocument& d) -> const UserParameters& { return d.userParameters(); });
}

const RegularParameters& metaParametersOf(const DocumentRef& document)
{
  return visitDocument(
      document, [](const MainDocument& d) -> const RegularParameters& { return d.metaParameters(); },
      [](const SubDocument& d) -> const RegularParameters& { return d.metaParameters(); });
}

} // namespace ui::wksp::diff
