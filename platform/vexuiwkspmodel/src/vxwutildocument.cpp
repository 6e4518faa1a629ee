/*
 * Loads a workspace file into a new super document and turns an empty path, a missing file or a
 * loader error into a DocumentException. After a successful load the objects move to the
 * delegate's thread if that is a different one.
 */
#include "vxwutil/document.h"

#include "dovio.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include <QFileInfo>
#include <QThread>

namespace vxwutil::ex {

DocumentException::DocumentException(const QString& message) : Throwable(QStringList{message}), text_(message)
{}

Document::Document(DovSuperDocDelegate* delegate, bool notify, bool readOnly)
    : delegate_(delegate), notify_(notify), readOnly_(readOnly)
{}

Document::~Document() = default;

void Document::load(const tmk::ex::UString<>& path)
{
  const QString file = path.toQString();
  const QString name = QFileInfo(file).fileName();
  if (file.isEmpty())
    throw DocumentException(QStringLiteral("No workspace file was given"));
  if (!QFileInfo(file).isFile())
    throw DocumentException(QStringLiteral("%1: the file does not exist").arg(name));
  // Replaces any super document from an earlier load; the path checks above throw before that one
  // is touched.
  superDoc_ = std::make_unique<DovSuperDoc>(delegate_);
  WorkspaceLoader loader(superDoc_.get(), file);
  if (!loader.loadFile(true, notify_, -1)) {
    const QString reason =
        loader.errorText().isEmpty() ? QStringLiteral("the file cannot be read") : loader.errorText();
    // Empties the partly loaded document, but superDoc_ stays non-null after the throw.
    superDoc_->clear();
    throw DocumentException(QStringLiteral("%1: %2").arg(name, reason));
  }
  superDoc_->setPathName(file, false);
  // Edits, undo and recovery happen on the delegate's thread afterwards.
  if (delegate_ && delegate_->thread() != QThread::currentThread())
    superDoc_->moveAllToThread(delegate_->thread());
}

} // namespace vxwutil::ex
