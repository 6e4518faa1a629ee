/*
 * Supplies what the concrete details items share: defaults that offer no tool-bar entries and
 * decline a new selection, a lookup from a stored id to the object, and a help button wrapped as a
 * tool-bar action. Derived items override the defaults where they have more to offer and call the
 * helpers when they need them.
 */
#include "dovnodedetailsitem.h"

#include "dovcanvas.h"
#include "dovrunaction.h"

#include "dovdoc.h"

#include "qvexext/qvexhelpbuttoncontroller.h"
#include "qvexext/qvexqueryview.h"
#include "qvexres/qvexresourcemanager.h"

#include <QAction>
#include <QToolButton>
#include <QWidgetAction>

DovNodeDetailsItem::DovNodeDetailsItem(const QList<DovObjectID>& ids, QObject* parent)
    : QObject(parent), m_ids(ids)
{}

DovNodeDetailsItem::~DovNodeDetailsItem() = default;

QList<QAction*> DovNodeDetailsItem::toolBarActions(bool) { return {}; }

bool DovNodeDetailsItem::acceptsSelection(const QList<DovObjectID>&) { return false; }

DovObject* DovNodeDetailsItem::objectIn(DovCanvas* canvas, DovObjectID id)
{
  // A null canvas, a canvas without a document and INVALID_ID all end in null, so callers need one
  // null check only.
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  return doc && id != DovObject::INVALID_ID ? doc->objectWithID(id) : nullptr;
}

const QList<int>& DovNodeDetailsItem::detailsToolBarRunKinds()
{
  static const QList<int> kinds{DovRunAction::RunTo, DovRunAction::RunJust, DovRunAction::RunFrom};
  return kinds;
}

QAction* DovNodeDetailsItem::helpToolAction(const QVEXStringPairList& contexts, QVEXQueryView* follow)
{
  // The action owns its button; a new pair for every tool bar the dock
  // fills, so no button is ever shared between two actions.
  auto* action = new QWidgetAction(this);
  auto* button = new QToolButton();
  button->setObjectName(QStringLiteral("DetailsHelp"));
  button->setPopupMode(QToolButton::InstantPopup);
  button->setIcon(QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/vexhelp.svg")));
  button->setToolTip(tr("Launch Help"));
  auto* controller = new QVEXHelpButtonController(button);
  controller->setHelpContexts(contexts);
  if (follow)
    connect(follow, &QVEXQueryView::helpContextChanged, controller,
            &QVEXHelpButtonController::setHelpContexts);
  // The action takes over the parentless button here and is itself a child of this item, so
  // deleting the item frees both.
  action->setDefaultWidget(button);
  action->setText(tr("Launch Help"));
  action->setEnabled(button->isEnabled());
  return action;
}
