/*
 * Sets one background colour on a group of annotations. A map from annotation id to last known
 * colour is filled from the records at construction and brought up to date whenever a colour is
 * applied. The dialog's Apply signal and its acceptance both lead to onApplyColor(), which uses
 * the map to leave out annotations that already match and bundles the rest into one compound
 * operation.
 */
#include "multicommentcoloraction.h"

#include "commentsetpropertiesoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovfileactions.h"
#include "dovsuperdoccompoundoperation.h"

#include "dovdoc.h"
#include "qvexext/qvexcolordialog.h"
#include "vexuicore/connect.h"

MultiCommentColorAction::MultiCommentColorAction(DovCanvas* canvas, const QList<const DovObjProps*>& objects,
                                                 QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Set Annotation Background"), QStringLiteral("commentBgrd"), parent),
      m_canvas(canvas)
{
  for (const DovObjProps* info : objects) {
    if (!info || info->objectType() != DovObjProps::Annotation)
      continue;
    // The property may hold either colour type; when it holds neither, the default-built colour is
    // stored, so the annotation still takes part.
    const QVariant value = info->property(DovObjProps::PropColour);
    ui::core::Colour<int> colour;
    if (value.canConvert<ui::core::Colour<int>>())
      colour = value.value<ui::core::Colour<int>>();
    else if (value.canConvert<QColor>())
      colour = ui::core::Colour<int>::fromQColor(value.value<QColor>());
    m_colours.insert(info->objectId(), colour);
  }
  setVisible(!m_colours.isEmpty());
  updateState();
}

void MultiCommentColorAction::updateState()
{
  dovfileactions::setEnabledIfChanged(this, m_canvas && !m_canvas->isLocked());
}

void MultiCommentColorAction::onTriggered()
{
  if (!m_canvas || m_canvas->isLocked())
    return;
  QColor start;
  if (!m_colours.isEmpty()) {
    // QMap sorts by key, so with mixed colours the dialog starts from that of the smallest id.
    const ui::core::Colour<int> first = m_colours.first();
    start = QColor(first.c1, first.c2, first.c3, first.alpha);
  }
  QVEXColorDialog dialog(DovApp::dialogParent());
  dialog.setWindowTitle(tr("Choose Comment Background Color"));
  dialog.setOption(QColorDialog::ShowAlphaChannel, true);
  dialog.setCurrentColor(start);
  // Apply calls the slot while exec() is still running, so one trigger can apply several colours;
  // cancelling afterwards does not take them back.
  ui::core::connect(&dialog, SIGNAL(applyPressed(QColor)), this, SLOT(onApplyColor(QColor)));
  if (dialog.exec() == QDialog::Accepted)
    onApplyColor(dialog.currentColor());
}

void MultiCommentColorAction::onApplyColor(const QColor& colour)
{
  // The canvas is tested again because its QPointer may have become null while the dialog was
  // open.
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc || !colour.isValid())
    return;
  ui::core::Colour<int> chosen;
  chosen.c1 = colour.red();
  chosen.c2 = colour.green();
  chosen.c3 = colour.blue();
  chosen.alpha = colour.alpha();
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  for (auto it = m_colours.begin(); it != m_colours.end(); ++it) {
    if (it.value() == chosen)
      continue;
    compound->addOperation(new CommentSetPropertiesOperation(doc, it.key(), chosen));
    // Recording the colour at once keeps OK after an Apply of the same colour from making a second
    // history entry.
    it.value() = chosen;
  }
  // With nothing to change, the compound is never executed and is deleted here.
  if (compound->operationCount() == 0) {
    delete compound;
    return;
  }
  compound->execute(tr("Change Comment Background Color"), false);
}
