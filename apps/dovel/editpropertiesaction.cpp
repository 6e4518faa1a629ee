#include "editpropertiesaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdialogeditor.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovobject.h"
#include "dovsubdoc.h"

namespace {

// One property editor at a time: a second request while one is open is ignored.
bool g_editorOpen = false;

constexpr int kAttributeKinds = DovObjProps::ServiceAttribute | 4096 | 262144;
// Node kinds with a property editor: bookmark, summary annotation,
// annotation, custom-transformer node, feature type, transformer.
constexpr int kEditableKinds = 1 | 4 | 8 | 16 | 32 | 64;

} // namespace

EditPropertiesAction::EditPropertiesAction(DovCanvas* canvas, const DovObjProps* info, QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kParameter, tr("&Properties..."),
                                  QStringLiteral("EditProperties"), parent),
      m_canvas(canvas)
{
  if (info) {
    m_objectId = info->objectId();
    m_objectKind = info->objectType();
    const int behaviour = info->property(DovObjProps::PropEditBehaviour).toInt();
    if (behaviour == 2 || behaviour == 6)
      setShortcut(QKeySequence(tr("Enter")));
  }
  // Offered only where the dialog editor has a dialog for the object, and
  // for a transformer only while its definition is installed (its form
  // comes from the definition).
  bool hidden = !info || applyKindRules(info) || !DovDialogEditor::editsObjectKind(m_objectKind);
  if (!hidden && m_objectKind == DovObjProps::Transformer && m_canvas && m_canvas->document()) {
    auto* node = dynamic_cast<DovTransformerNode*>(m_canvas->document()->nodeWithID(m_objectId));
    hidden = !node || !node->transformerCfg();
  }
  setVisible(!hidden);
  updateState();
}

EditPropertiesAction::~EditPropertiesAction() = default;

bool EditPropertiesAction::editorOpen() { return g_editorOpen; }

bool EditPropertiesAction::applyKindRules(const DovObjProps* info)
{
  const int kind = info->objectType();
  const int behaviour = info->property(DovObjProps::PropEditBehaviour).toInt();
  if ((kind & kAttributeKinds) && (behaviour == 2 || behaviour == 3 || behaviour == 5 || behaviour == 6)) {
    setText(kind & 4096 ? tr("&Edit Value...") : tr("&Edit Attribute..."));
    return info->name().contains(QStringLiteral("{}"));
  }
  if (kind == DovObjProps::SubDocIONode) {
    const int ioType = info->property(DovObjProps::PropIOType).toInt();
    if (ioType == 2) {
      setText(tr("Set Input to &Loop to..."));
      return false;
    }
    if (ioType == 1)
      return false;
    // Inputs offer no editor while the custom transformer exposes no input attributes.
    auto* sub = m_canvas ? dynamic_cast<DovSubDoc*>(m_canvas->document()) : nullptr;
    return sub && sub->network() && sub->network()->noInputAttributeExposure;
  }
  if (kind == DovObjProps::Annotation) {
    setText(tr("Set Background Color..."));
    return false;
  }
  return (kind & ~kEditableKinds) != 0 || kind == 0 || behaviour == 0;
}

void EditPropertiesAction::updateState()
{
  const bool enabled = m_canvas && !m_canvas->isLocked();
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void EditPropertiesAction::onTriggered()
{
  if (!m_canvas || g_editorOpen)
    return;
  DovDoc* doc = m_canvas->document();
  DovObject* object = doc ? doc->objectWithID(m_objectId) : nullptr;
  if (!object)
    return;
  struct Guard
  {
    Guard() { g_editorOpen = true; }
    ~Guard() { g_editorOpen = false; }
  } guard;
  DovDialogEditor editor(DovApp::dialogParent());
  if (m_objectKind == DovObjProps::Bookmark) {
    if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(m_objectId)))
      editor.editBookmark(bookmark);
    return;
  }
  // The object picks the editor's operation for its kind.
  object->edit(&editor);
}
