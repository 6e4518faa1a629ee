#include "editpropertiesaction.h"

#include "commentsetpropertiesoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdialogeditor.h"
#include "dovdiffcanvas.h"
#include "edittransformeraction.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovnodes.h"
#include "dovobject.h"
#include "dovsubdoc.h"
#include "qvexext/qvexcolordialog.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/connect.h"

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
  // comes from the definition) or, for an instance of a custom transformer
  // of the workspace, while that definition is there (its published
  // parameters, or its tab when it publishes none).
  // An annotation's properties are its background colour, chosen here.
  bool hidden = !info || applyKindRules(info) ||
                (m_objectKind != DovObjProps::Annotation && !DovDialogEditor::editsObjectKind(m_objectKind));
  if (!hidden && m_objectKind == DovObjProps::Transformer && m_canvas && m_canvas->document()) {
    auto* node = dynamic_cast<DovTransformerNode*>(m_canvas->document()->nodeWithID(m_objectId));
    hidden = !node || (!node->transformerCfg() && !node->subDocument());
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
    setIcon(QVEXResourceManager::getIcon(11));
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
  if (auto* diff = qobject_cast<DovDiffCanvas*>(m_canvas.data());
      diff && diff->acceptsObjectInteraction(m_objectId)) {
    diff->showPropertyView(m_objectId);
    return;
  }
  if (!m_canvas || m_canvas->isLocked())
    return;
  openEditor();
}

void EditPropertiesAction::openEditor()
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
  if (m_objectKind == DovObjProps::Annotation) {
    auto* note = dynamic_cast<DovAnnotationNode*>(doc->nodeWithID(m_objectId));
    if (!note)
      return;
    const ui::core::Colour<int> c = note->colour();
    auto inRange = [](int v) { return v >= 0 && v <= 255; };
    const QColor start = inRange(c.c1) && inRange(c.c2) && inRange(c.c3) && inRange(c.alpha)
                             ? QColor(c.c1, c.c2, c.c3, c.alpha)
                             : QColor();
    QVEXColorDialog dialog(DovApp::dialogParent());
    dialog.setWindowTitle(tr("Choose Comment Background Color"));
    dialog.setOption(QColorDialog::ShowAlphaChannel, true);
    dialog.setCurrentColor(start);
    ui::core::connect(&dialog, SIGNAL(applyPressed(QColor)), this, SLOT(onApplyColor(QColor)));
    if (dialog.exec() == QDialog::Accepted)
      onApplyColor(dialog.currentColor());
    m_colourOperation = nullptr;
    m_colourGuard = nullptr;
    return;
  }
  DovDialogEditor editor(DovApp::dialogParent());
  if (m_objectKind == DovObjProps::Bookmark) {
    if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(m_objectId)))
      editor.editBookmark(bookmark);
    return;
  }
  // A custom transformer that publishes no parameters has nothing to set on
  // its instance: its definition's tab comes to the front instead.
  if (m_objectKind == DovObjProps::Transformer) {
    auto* node = dynamic_cast<DovTransformerNode*>(doc->nodeWithID(m_objectId));
    DovSubDoc* definition = node && !node->transformerCfg() ? node->subDocument() : nullptr;
    if (definition && DovDialogEditor::customTransformerParameters(definition).isEmpty()) {
      EditTransformerAction(m_canvas, m_objectId, nullptr).onTriggered();
      return;
    }
  }
  // An attribute is edited through its feature type: a user attribute in
  // its definition form, any other in the feature type's dialog.
  if (auto* attribute = dynamic_cast<DovAttribute*>(object)) {
    if (auto* node = dynamic_cast<DovRecordNode*>(attribute->topLevel())) {
      DovRecordField field{attribute->name(),
                           attribute->isFormatAttribute() ? DovRecordField::Format : DovRecordField::User};
      if (field.kind == DovRecordField::Format)
        editor.editFeatureTypeProperties(node, 1, attribute->name());
      else
        node->edit(&editor, &field);
    }
    return;
  }
  // The object picks the editor's operation for its kind.
  object->edit(&editor);
}

void EditPropertiesAction::onApplyColor(const QColor& colour)
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  auto* note = doc ? dynamic_cast<DovAnnotationNode*>(doc->nodeWithID(m_objectId)) : nullptr;
  if (!note || !colour.isValid())
    return;
  ui::core::Colour<int> chosen;
  chosen.c1 = colour.red();
  chosen.c2 = colour.green();
  chosen.c3 = colour.blue();
  chosen.alpha = colour.alpha();
  if (chosen == note->colour())
    return;
  if (m_colourOperation && m_colourGuard) {
    m_colourOperation->setNewColour(chosen);
    m_colourOperation->applyAgain();
    return;
  }
  m_colourOperation = new CommentSetPropertiesOperation(doc, m_objectId, chosen);
  m_colourGuard = m_colourOperation;
  m_colourOperation->execute(tr("Change Annotation Background Color"), false);
}
