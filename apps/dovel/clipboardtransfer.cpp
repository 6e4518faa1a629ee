/*
 * Turns selected workspace objects or published parameters into mime data, and mime data back into
 * operations that change a document. A copy runs from collectObjectsForClip through
 * buildClipboardMimeData to the system clipboard. A paste runs the other way:
 * decodeClipboardPayload either returns a finished parameter operation or fills an XML buffer,
 * which goes with the header bytes into a PasteOperation. makePasteOperationFromSelection joins
 * both halves in memory. Nothing is remembered here between calls.
 */
#include "clipboardtransfer.h"

#include "mergepasteoperation.h"

#include "dovapp.h"
#include "dovgraphicstextitem.h"
#include "dovmainwindow.h"
#include "globalparameterpasteoperation.h"
#include "mfstringbuffer.h"
#include "pasteoperation.h"

#include "dovdoc.h"
#include "dovio.h"
#include "dovloadprogress.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovobject.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"

#include "qdovstatusbar.h"
#include "qvexext/qvexmessagebox.h"
#include "ui/param/model/userparametermime.h"
#include "vexuicore/safetextdocument.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTextDocument>

namespace mime = ui::param::model::userparametermime;

namespace clipboardformat {
const QString kWorkspaceXml = QStringLiteral("application/x-vex-workspace");
const QString kLegacyXml = QStringLiteral("VEX Dovel XML Clipboard Type");
const QString kHeader = QStringLiteral("application/x-vex-dovel-header");
const QString kLegacyHeader = QStringLiteral("VEX Dovel Header Clipboard Type");
const QString kPublishedParms = QStringLiteral("application/x-vex-published-parameter_v3");
} // namespace clipboardformat

namespace {

QString tr(const char* text) { return QCoreApplication::translate("ClipboardTransfer", text); }

const QMimeData* clipboardMimeData()
{
  // The data stays the clipboard's: callers must not delete it, nor use it once the clipboard may
  // have changed.
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

// Takes ownership of data in either case: the clipboard keeps it, or it is deleted here when there
// is no clipboard, so callers must not free it.
void setClipboardMimeData(QMimeData* data)
{
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    clipboard->setMimeData(data, QClipboard::Clipboard);
  else
    delete data;
}

bool hasXmlPart(const QMimeData* data)
{
  return data &&
         (data->hasFormat(clipboardformat::kWorkspaceXml) || data->hasFormat(clipboardformat::kLegacyXml));
}

QByteArray xmlPartOf(const QSet<DovObject*>& objects, DovDoc* document, const QSet<QString>& datasetKeywords,
                     bool mergeFlag)
{
  DovSuperDoc* superDoc = document->parent();
  QBuffer buffer;
  XMLComponentWriter writer(&buffer, superDoc->documentType());
  DovSuperDocSaver saver(superDoc, &writer, false);
  saver.setMergeFlag(mergeFlag);
  saver.saveClip(objects, datasetKeywords, document);
  buffer.close();
  return buffer.data();
}

// A lone annotation gives its own words, anything else the text that ControlDefs writes. The
// choice goes by the ids and not by the objects, since one collapsed bookmark can bring many
// objects.
QString textPartOf(DovDoc* document, const QList<DovObjectID>& ids, const QSet<DovObject*>& objects)
{
  if (ids.size() == 1)
    if (auto* note = dynamic_cast<DovAnnotationNode*>(document->objectWithID(ids.first()))) {
      // Turning rich text into plain lays it all out: the text part of a
      // very long note is that of its beginning (the workspace part
      // carries the whole note).
      ui::core::SafeTextDocument text;
      text.setHtml(DovGraphicsTextItem::textBeginning(note->text(), DovGraphicsTextItem::kLongestEditedHtml));
      return text.toPlainText();
    }
  MFStringBuffer buffer;
  ControlDefs defs(document->parent(), QStringLiteral("CLIPBOARD_FILE"), buffer.device(), {}, false, false,
                   false, QString(), 2);
  defs.saveSelectedNodes(document, objects);
  return QString::fromUtf8(buffer.bytes());
}

// What the window shows while a paste reads its clip: the read lets the
// window paint and run its timers between objects (user input waits until
// the paste ends), and a paste that lasts over half a second says so in
// the status bar with the busy indicator.
class PasteIndication
{
public:
  PasteIndication() : m_progress([this] { tick(); }) {}
  ~PasteIndication()
  {
    // Null when the paste ended before the indication came up, or when the bar was destroyed
    // meanwhile; then there is nothing to undo.
    if (m_bar) {
      m_bar->enableBusyIndicator(false);
      // A message that someone else put up during the paste is left standing.
      if (m_bar->leftMessage() == m_message)
        m_bar->setLeftMessage(QString());
    }
  }
  PasteIndication(const PasteIndication&) = delete;
  PasteIndication& operator=(const PasteIndication&) = delete;

private:
  // With calls at 200, 450 and 520 ms the first two only process events and the third puts up the
  // message; later ones skip that step because m_bar is set. Without a window or status bar the
  // next call tries again.
  void tick()
  {
    if (!m_bar && m_clock.elapsed() >= 500)
      if (DovMainWindow* window = DovApp::mainWindow(); window && window->dovStatusBar()) {
        m_bar = window->dovStatusBar();
        m_message = tr("Pasting objects...");
        m_bar->setLeftMessage(m_message);
        m_bar->enableBusyIndicator(true);
      }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

  QElapsedTimer m_clock = [] {
    QElapsedTimer clock;
    clock.start();
    return clock;
  }();
  QString m_message;
  QPointer<QDovStatusBar> m_bar;
  // Declared last, so the clock, message and bar that tick() uses are built before the callback is
  // handed over and destroyed after the scope is gone.
  DovLoadProgress::Scope m_progress;
};

void reportUnreadablePayload(const QString& reason)
{
  QVEXMessageBox::showError(DovApp::dialogParent(),
                            tr("The clipboard does not hold workspace objects that can be pasted."), reason,
                            tr("Paste Objects from Clipboard"));
}

} // namespace

// Looks at format names only, not at the bytes: an empty XML part still answers true, and the
// paste then reports it.
bool clipboardHasPasteableContent()
{
  const QMimeData* data = clipboardMimeData();
  return data &&
         (data->hasFormat(clipboardformat::kWorkspaceXml) || data->hasFormat(clipboardformat::kLegacyXml) ||
          data->hasFormat(clipboardformat::kPublishedParms));
}

// Objects win when a clip carries both kinds, in step with decodeClipboardPayload, which also
// tries the XML formats first.
int clipboardContentKind()
{
  const QMimeData* data = clipboardMimeData();
  if (hasXmlPart(data))
    return 1;
  if (data && data->hasFormat(clipboardformat::kPublishedParms))
    return 4;
  return 0;
}

void putTextOnClipboard(const QString& text)
{
  auto* data = new QMimeData;
  data->setText(text);
  setClipboardMimeData(data);
}

// Unknown ids are skipped and repeats fall together in the set. With ids A, A and B, where B is a
// collapsed bookmark holding A and C, the result is A, B and C. Held objects are not expanded in
// turn.
QSet<DovObject*> collectObjectsForClip(DovDoc* document, const QList<DovObjectID>& ids)
{
  QSet<DovObject*> objects;
  if (!document)
    return objects;
  for (DovObjectID id : ids) {
    DovObject* object = document->objectWithID(id);
    if (!object)
      continue;
    objects.insert(object);
    // A collapsed bookmark hides what it holds: copying it copies the contents.
    if (object->objectType() == DovObjProps::Bookmark && object->isCollapsed())
      if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(object))
        for (DovObjectID held : bookmark->contents())
          if (DovObject* heldObject = document->objectWithID(held))
            objects.insert(heldObject);
  }
  return objects;
}

// The result is never null: without a document or parent it is an empty mime data that the caller
// still has to free or pass on.
QMimeData* buildClipboardMimeData(DovDoc* document, const QList<DovObjectID>& ids,
                                  const QSet<QString>& datasetKeywords, bool mergeFlag)
{
  auto* data = new QMimeData;
  if (!document || !document->parent())
    return data;
  const QSet<DovObject*> objects = collectObjectsForClip(document, ids);
  data->setData(clipboardformat::kWorkspaceXml, xmlPartOf(objects, document, datasetKeywords, mergeFlag));
  if (DovMainDoc* main = document->parent()->mainDocument()) {
    MFStringBuffer buffer;
    main->headerMgr()->writeHeader(buffer, QHash<QString, QString>(), false, true);
    data->setData(clipboardformat::kHeader, buffer.bytes());
  }
  if (!data->hasText())
    data->setText(textPartOf(document, ids, objects));
  return data;
}

void copySelectionToClipboard(DovDoc* document, const QList<DovObjectID>& ids)
{
  setClipboardMimeData(buildClipboardMimeData(document, ids, {}, false));
}

// Leaves bytes untouched when neither format is present, so callers start with an empty array.
void readClipboardHeaderPart(const QMimeData* mimeData, QByteArray& bytes)
{
  if (!mimeData)
    return;
  if (mimeData->hasFormat(clipboardformat::kHeader))
    bytes = mimeData->data(clipboardformat::kHeader);
  else if (mimeData->hasFormat(clipboardformat::kLegacyHeader))
    bytes = mimeData->data(clipboardformat::kLegacyHeader);
}

// Null can mean that XML was found, that nothing usable was found or that the parameter list was
// empty; callers tell these apart by hasXmlPart or the content of xmlBytes. The document serves
// only the parameter operation.
DovSuperDocOperation* decodeClipboardPayload(DovDoc* document, const QMimeData* mimeData,
                                             QByteArray& xmlBytes)
{
  if (!mimeData)
    return nullptr;
  if (mimeData->hasFormat(clipboardformat::kWorkspaceXml)) {
    xmlBytes = mimeData->data(clipboardformat::kWorkspaceXml);
    return nullptr;
  }
  if (mimeData->hasFormat(clipboardformat::kLegacyXml)) {
    xmlBytes = mimeData->data(clipboardformat::kLegacyXml);
    return nullptr;
  }
  if (mime::mimeDataContainsParameters(mimeData)) {
    const auto list = mime::fromMimeData(mimeData);
    if (!list.isEmpty())
      return new GlobalParameterPasteOperation(document, list, QString());
  }
  return nullptr;
}

bool pasteObjectsFromClipboard(DovDoc* document, QPointF position)
{
  const QMimeData* data = clipboardMimeData();
  if (!data || !document || !document->parent())
    return false;
  QByteArray xml;
  if (DovSuperDocOperation* op = decodeClipboardPayload(document, data, xml)) {
    op->execute(tr("Paste Published Parameters from clipboard"), false);
    return true;
  }
  // No XML part at this point means there was nothing to paste, which stays silent; a part that is
  // there but blank is reported below.
  if (!hasXmlPart(data))
    return false;
  if (xml.trimmed().isEmpty()) {
    reportUnreadablePayload(tr("The clipboard's workspace part is empty."));
    return false;
  }
  QByteArray header;
  readClipboardHeaderPart(data, header);
  // From here on only the copied bytes are used, not data, because the clipboard can change while
  // the paste lets events run.
  auto* paste = new PasteOperation(document, xml, header, position);
  // A clip the loader refuses leaves the document as it was and the history
  // without an entry; the stack keeps the operation readable until its next call.
  const bool readable = document->parent()->operationStack != nullptr;
  {
    // Lives in its own block so that the busy indicator is off before an error box can open.
    const PasteIndication indication;
    paste->execute(tr("Paste Objects from Clipboard"), false);
  }
  // Without an operation stack nothing here vouches for the operation after execute(), so it is
  // not asked and the paste counts as done. With one, the error must be read before the stack is
  // used again.
  if (readable && paste->loadFailed()) {
    reportUnreadablePayload(paste->loadError());
    return false;
  }
  return true;
}

DovSuperDocOperation* makePasteOperationFromSelection(DovDoc* targetDocument, DovDoc* sourceDocument,
                                                      const QList<DovObjectID>& ids,
                                                      const QSet<QString>& datasetKeywords, bool mergeFlag,
                                                      QPointF position)
{
  // A merge's paste replaces the target's components of the same identity
  // and keeps the source's places; it reads the source itself.
  if (mergeFlag)
    return new MergePasteOperation(targetDocument, sourceDocument, ids, datasetKeywords);
  // Freed on return, so the operation is built from xml and header rather than from the mime data.
  // mergeFlag is false here, as a merge has already returned.
  std::unique_ptr<QMimeData> data(buildClipboardMimeData(sourceDocument, ids, datasetKeywords, mergeFlag));
  QByteArray xml;
  if (DovSuperDocOperation* op = decodeClipboardPayload(targetDocument, data.get(), xml))
    return op;
  QByteArray header;
  readClipboardHeaderPart(data.get(), header);
  return new PasteOperation(targetDocument, xml, header, position);
}

void copyPublishedParametersToClipboard(DovDoc* document, const QStringList& names)
{
  GlobalParameterMgr* manager = document ? document->globalParameterMgr() : nullptr;
  if (!manager)
    return;
  auto* data = new QMimeData;
  mime::toMimeData(manager->toMimeData(names), data);
  setClipboardMimeData(data);
}

void pastePublishedParametersFromClipboard(DovDoc* document, const QString& afterName)
{
  if (DovSuperDocOperation* op = makeParameterPasteOperation(document, afterName, clipboardMimeData()))
    op->execute(tr("Paste Published Parameters from clipboard"), false);
}

// Reads parameters only: a clip that also carries workspace XML still yields its parameters here,
// while decodeClipboardPayload would take the XML. The caller owns the result.
DovSuperDocOperation* makeParameterPasteOperation(DovDoc* document, const QString& afterName,
                                                  const QMimeData* mimeData)
{
  if (!document || !mimeData)
    return nullptr;
  const auto list = mime::fromMimeData(mimeData);
  if (list.isEmpty())
    return nullptr;
  return new GlobalParameterPasteOperation(document, list, afterName);
}
