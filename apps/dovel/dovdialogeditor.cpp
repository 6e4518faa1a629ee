#include "dovdialogeditor.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovobjprops.h"

#include <QWidget>

// Edits that have no dialog in this program yet answer "not handled": false,
// or the transformer code 4 (not applied); nothing changes.

DovDialogEditor::DovDialogEditor(QWidget* parent) : m_parent(parent) {}

DovDialogEditor::~DovDialogEditor() = default;

bool DovDialogEditor::editsObjectKind(int objectKind)
{
  return objectKind == DovObjProps::Transformer || objectKind == DovObjProps::Bookmark ||
         objectKind == DovObjProps::SubDocIONode;
}

bool DovDialogEditor::editLinkStyle(DovFeatLink*) { return false; }

bool DovDialogEditor::editUserParameter(GlobalParameterMgr*, const QString&) { return false; }

bool DovDialogEditor::defineUserParameter(GlobalParameterMgr*, const QString&,
                                          const QList<ftprops::AttributeDef>&, DatasetMgr*,
                                          ui::param::def::Parameter&, void*)
{
  return false;
}

bool DovDialogEditor::editDescription(DovDoc*, const QString&) { return false; }

bool DovDialogEditor::editParameters(DovParameterList*, const QString&) { return false; }

void DovDialogEditor::commitCanvasEdits()
{
  if (DovMainWindow* window = DovApp::mainWindow())
    if (DovCanvas* canvas = window->currentCanvas())
      canvas->commitPendingEdits();
}
