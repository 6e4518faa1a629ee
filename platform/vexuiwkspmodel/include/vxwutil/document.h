#pragma once
// A workspace file read into a super document of its own, apart from the
// session's one (the comparison screens hold one per compared file). The
// super document may be read on a worker thread; a successful load moves it
// and everything it owns to the delegate's thread.

#include "tmk/exceptions.h"
#include "tmk/ustring.h"

#include <QString>
#include <memory>

class DovSuperDoc;
class DovSuperDocDelegate;

namespace vxwutil::ex {

class DocumentException : public tmk::ex::Throwable
{
public:
  explicit DocumentException(const QString& message);
  // The reason as the user reads it.
  tmk::ex::UString<> text() const { return text_; }

private:
  tmk::ex::UString<> text_;
};

class Document
{
public:
  // The delegate answers every question of the model for this document and
  // must outlive it. `notify` makes the load announce the new content;
  // `readOnly` is kept for callers that ask.
  Document(DovSuperDocDelegate* delegate, bool notify, bool readOnly);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Reads the file; throws DocumentException naming the file and the reason
  // when it cannot be read (the super document then stays empty).
  void load(const tmk::ex::UString<>& path);
  DovSuperDoc* doc() const { return superDoc_.get(); }
  bool isReadOnly() const { return readOnly_; }

private:
  DovSuperDocDelegate* delegate_ = nullptr;
  std::unique_ptr<DovSuperDoc> superDoc_;
  bool notify_ = true;
  bool readOnly_ = false;
};

} // namespace vxwutil::ex
