/*
 * Leads from a menu entry to the definition behind a custom transformer. Both constructors reduce
 * their input to a kind and hand it to setUp, which picks the text and visibility and stores the
 * target as a sub-document title or a file path. onTriggered works from those stored members: a
 * title takes precedence over a path, and with neither it does nothing. The sub-document is looked
 * up again by title at the click, so no pointer to it is held in between.
 */
#include "edittransformeraction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "subdocshowoperation.h"

#include "compoundtransformercfg.h"
#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "runvexcommand.h"
#include "transformercfg.h"

#include <QFileInfo>

int EditTransformerAction::definitionKind(const DovTransformerNode* node)
{
  if (!node)
    return 0;
  // A catalogue definition decides first. The sub-document is asked only when there is none, and
  // any kind of its own other than 3 counts as 2.
  if (const TransformerCfg* definition = node->transformerCfg())
    return definition->kind();
  // An instance of a custom transformer of this workspace carries its
  // sub-document instead of a catalogue definition.
  if (DovSubDoc* sub = node->subDocument())
    return sub->subDocKind() == 3 ? 3 : 2;
  return 0;
}

EditTransformerAction::EditTransformerAction(const TransformerCfg* definition, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("EditTransformer"), parent)
{
  setUp(definition ? definition->kind() : -1, nullptr, definition);
  // setUp copies the version of a linked definition, so the reset has to come after it; -1 is what
  // keeps -VEX_VERSION out of the arguments in onTriggered.
  m_version = -1;
}

EditTransformerAction::EditTransformerAction(DovCanvas* canvas, DovObjectID id, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("EditTransformer"), parent)
{
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  DovNode* node = doc ? doc->nodeWithID(id) : nullptr;
  auto* transformer = node && node->objectType() == DovObjProps::Transformer
                          ? static_cast<DovTransformerNode*>(node)
                          : nullptr;
  if (!transformer) {
    setUp(-1, nullptr, nullptr);
    return;
  }
  setUp(definitionKind(transformer), transformer->subDocument(), transformer->transformerCfg());
}

EditTransformerAction::~EditTransformerAction() = default;

void EditTransformerAction::setUp(int kind, DovSubDoc* subDocument, const TransformerCfg* definition)
{
  switch (kind) {
  case -1:
    setVisible(false);
    break;
  case 2:
    setText(tr("&Edit Embedded Transformer..."));
    // A gallery row hands its definition only: the custom transformer is
    // the workspace's own of that name.
    if (!subDocument && definition && DovApp::activeDocument())
      subDocument = DovApp::activeDocument()->subDocument(definition->name());
    if (subDocument) {
      m_superDoc = subDocument->parent();
      m_subDocumentTitle = subDocument->title();
    }
    break;
  case 3:
    setText(tr("&Edit Linked Transformer..."));
    // The cast gives null for a missing definition or one of another class; the path then stays
    // empty and onTriggered returns before starting a program.
    if (auto* linked = dynamic_cast<const CompoundTransformerCfg*>(definition)) {
      m_filePath = linked->getTransformerFile();
      m_version = linked->version();
    }
    break;
  default:
    setText(tr("&Edit..."));
    setVisible(false);
    break;
  }
}

DovSubDoc* EditTransformerAction::subDocument() const
{
  return m_superDoc && !m_subDocumentTitle.isEmpty() ? m_superDoc->subDocument(m_subDocumentTitle) : nullptr;
}

void EditTransformerAction::onTriggered()
{
  if (!m_subDocumentTitle.isEmpty()) {
    DovSubDoc* sub = subDocument();
    if (!sub)
      return;
    // A tab that is already visible is only activated through the delegate, with no password
    // prompt and no operation.
    if (sub->isVisible()) {
      if (DovSuperDocDelegate* delegate = m_superDoc->delegate())
        delegate->notifyActiveDocChanged(sub);
      return;
    }
    sub->promptPassword();
    if (!sub->passwordCleared())
      return;
    (new SubdocShowOperation(m_superDoc, sub, true, true))->execute(tr("Open Custom Transformer Tab"), false);
    return;
  }
  if (m_filePath.isEmpty() || !QFileInfo::exists(m_filePath))
    return;
  // The second program starts in its own folder: it gets the file by its
  // absolute path.
  QStringList arguments{QFileInfo(m_filePath).absoluteFilePath(), QStringLiteral("-FORCE_OPEN")};
  if (m_version != -1)
    arguments << QStringLiteral("-VEX_VERSION") << QString::number(m_version);
  RunVEXCommand(0, arguments);
}
