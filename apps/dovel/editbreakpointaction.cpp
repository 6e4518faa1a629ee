/*
 * Lets the user edit one breakpoint in a modal dialog and stores the result as an undoable
 * operation. onTriggered resolves the stored id to a breakpoint and its connection, fills a table
 * with the present values and builds the form from formLines. The node downstream of the
 * connection supplies the form's context. The hit-count widget is filled from the same table as
 * the form, and the dialog opens again until that widget accepts the condition.
 */
#include "editbreakpointaction.h"

#include "breakpointeditoperation.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovtransformeruicontext.h"
#include "featuretypecontext.h"
#include "qvexinspectionpointhitwidget.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexparametergroup.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvextesterqueryview.h"
#include "ui/param/model/form.h"

#include <QGridLayout>
#include <QTimer>

#include <memory>

EditBreakpointAction::EditBreakpointAction(DovCanvas* canvas, DovObjectID objectId, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Edit Breakpoint..."), QStringLiteral("EditBreakpoint"), parent),
      m_canvas(canvas), m_objectId(objectId)
{
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  DovObject* object = doc ? doc->objectWithID(objectId) : nullptr;
  // Only an id that names a connection affects visibility here; an id of the breakpoint object
  // itself leaves it as it was.
  if (object && object->objectType() == DovObjProps::FeatureLink)
    if (auto* link = dynamic_cast<DovFeatLink*>(object))
      setVisible(link->hasBreakpoint());
}

QStringList EditBreakpointAction::formLines()
{
  const QStringList operators = QVEXTesterQueryView::defaultTesterOperatorSet();
  QStringList lines = QVEXTesterQueryView::defaultGuiLines(operators, QStringLiteral("\\n"), true);
  // Each prepend goes to the very front, so this group line ends up second, behind the NAME
  // literal added after it.
  lines.prepend(QStringLiteral("GUI NAMEDGROUP NAMEGRP NAME "));
  lines.prepend(QStringLiteral("GUI LITERAL STRING NAME ") + tr("Name"));
  lines.append(QStringLiteral("GUI NAMEDGROUP STOP_GRP DUMMY ") + tr("Stop"));
  // The loop works on references, so the replacement changes the list itself. Only the first
  // condition group is switched, and the loop then stops.
  for (QString& line : lines) {
    if (line.startsWith(QLatin1String("GUI NAMEDGROUP CONDITION"))) {
      line.replace(QStringLiteral("NAMEDGROUP"), QStringLiteral("ACTIVEGROUP"));
      break;
    }
  }
  return lines;
}

void EditBreakpointAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  DovObject* object = doc ? doc->objectWithID(m_objectId) : nullptr;
  if (!object)
    return;
  // Both kinds of id must lead to a breakpoint and its connection. A connection yields its own
  // breakpoint; a breakpoint yields its parent, provided that is a feature connection. If either
  // is missing, no dialog opens.
  Breakpoint* breakpoint = nullptr;
  DovFeatLink* link = nullptr;
  if (object->objectType() == DovObjProps::FeatureLink) {
    link = dynamic_cast<DovFeatLink*>(object);
    breakpoint = link ? link->breakpoint() : nullptr;
  } else if (object->objectType() == DovObjProps::Breakpoint) {
    breakpoint = dynamic_cast<Breakpoint*>(object);
    DovObject* parent = breakpoint ? breakpoint->parentObject() : nullptr;
    if (parent && parent->objectType() == DovObjProps::FeatureLink)
      link = dynamic_cast<DovFeatLink*>(parent);
  }
  if (!breakpoint || !link)
    return;

  QHash<QString, QString> shown = breakpoint->parmValues();
  // A lookup of an absent key gives an empty string, so a missing operator and a blank one both
  // appear as OR.
  if (shown.value(Breakpoint::kParmBreakpointBoolOperator).isEmpty())
    shown.insert(Breakpoint::kParmBreakpointBoolOperator, QStringLiteral("OR"));
  DocumentController* controller = DovApp::activeDocumentController();
  const unsigned hits = controller ? controller->requestBreakpointHitCount(breakpoint->uniqueID()) : 0;
  shown.insert(QStringLiteral("HITS"), QString::number(hits));

  // The form asks the node that receives the connection about attributes.
  std::unique_ptr<DovTransformerUIContext> transformerContext;
  // Both context owners live at function scope because the form receives only a raw pointer. Being
  // declared before the dialog, they are also destroyed after it.
  std::unique_ptr<FeatureTypeContext> featureTypeContext;
  const ui::param::def::IUIContext* context = nullptr;
  // A connection without a receiving port, or one that ends at some other kind of node, leaves the
  // context null, and the form is built without one.
  DovObject* receiver = link->toPort() ? link->toPort()->topLevelObject() : nullptr;
  if (receiver && receiver->objectType() == DovObjProps::Transformer) {
    if (auto* transformer = dynamic_cast<DovTransformerNode*>(receiver)) {
      transformerContext = std::make_unique<DovTransformerUIContext>(transformer);
      transformerContext->flags = 3;
      context = transformerContext.get();
    }
  } else if (receiver && receiver->objectType() == DovObjProps::RecordNode) {
    if (auto* record = dynamic_cast<DovRecordNode*>(receiver)) {
      featureTypeContext = std::make_unique<FeatureTypeContext>(record);
      featureTypeContext->setContextFlags(3);
      context = featureTypeContext.get();
    }
  }

  const QStringList operators = QVEXTesterQueryView::defaultTesterOperatorSet();
  auto* form = new ui::param::model::Form(formLines(), context);
  auto* view = new QVEXTesterQueryView(form, operators);
  view->setQueryValues(shown, true);
  auto* hitWidget = new QVEXInspectionPointHitWidget;
  hitWidget->setCondition(shown);
  if (auto* stop = qobject_cast<QVEXParameterGroup*>(view->parameterNamed(QStringLiteral("STOP_GRP")))) {
    stop->forceGroupVisible(true);
    stop->forceExpandable(false);
    QGridLayout* grid = stop->getGroupLayout();
    // rowCount gives the first row after the existing ones: with rows 0 and 1 present it is 2, so
    // the widget lands below the group's own fields.
    grid->addWidget(hitWidget, grid->rowCount(), 0);
  } else {
    // Without the stop group no layout adopts the widget, so the view becomes its parent and takes
    // over its deletion.
    hitWidget->setParent(view);
  }

  QWidget* parent =
      DovApp::mainWindow() ? static_cast<QWidget*>(DovApp::mainWindow()) : DovApp::dialogParent();
  QVEXQueryDialog dialog(view, parent);
  dialog.setWindowTitle(tr("Edit Breakpoint"));
  dialog.setHelpContext(QStringLiteral("dov_edit_inspection_point"));
  // The form's size is known once the dialog is shown: it then grows to
  // show the Stop group with the current hit count without scrolling.
  QTimer::singleShot(0, &dialog, [&dialog, view, hitWidget] {
    // The zero timer fires once the event loop inside dialog.exec is running. With the dialog as
    // its context object, the callback is dropped if the dialog is destroyed first.
    QWidget* contents = view->widget();
    if (!contents || !hitWidget->isVisible())
      return;
    const QPoint at = hitWidget->mapTo(contents, QPoint(0, 0));
    const QSize row = hitWidget->sizeHint();
    // Take a contents hint of 600 by 400 and a 200 by 60 widget at (10, 500). The wanted size is
    // 600 by 570, and the margins below make it 640 by 660, within the 900 by 700 limit. A 500 by
    // 400 dialog grows to that, while a larger one never shrinks.
    const QSize wanted =
        contents->sizeHint().expandedTo(QSize(at.x() + row.width() + 20, at.y() + row.height() + 10));
    dialog.resize(dialog.size().expandedTo((wanted + QSize(40, 90)).boundedTo(QSize(900, 700))));
  });

  QHash<QString, QString> newValues;
  for (;;) {
    // Cancelling in any round leaves before the operation is created, so the breakpoint and the
    // history stay untouched.
    if (dialog.exec() != QDialog::Accepted)
      return;
    // Cleared in each round so that entries from a rejected attempt cannot remain in the stored
    // result.
    newValues.clear();
    QHash<QString, QString> annotations;
    view->queryValues(true, newValues, annotations);
    QString problem;
    if (hitWidget->condition(newValues, &problem))
      break;
    // The form stays as the user left it; only the condition needs fixing.
    QVEXMessageBox::showError(&dialog, problem, QString(), tr("Edit Breakpoint"));
  }
  (new BreakpointEditOperation(doc, breakpoint->id(), shown, newValues))
      ->execute(tr("Edit Breakpoint"), false);
}
