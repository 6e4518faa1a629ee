/*
 * Shows and edits the document's own properties when no object is selected. The constructor picks
 * the form's variant from the document's role, fills it through propertiesUpdated and has the
 * controller's propertiesChanged signal refill it later. User edits travel the other way: the
 * form's dataChanged becomes viewModified, and apply compares the form with the document's
 * metadata and executes one operation holding just the differences. The widget is held by a
 * guarded pointer, so the methods check it before use.
 */
#include "dovnoselectiondetailsitem.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmultiparametereditoperation.h"

#include "dovdoc.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexdefaultsbutton.h"
#include "qvexext/qvexdocumentpropertieswidget.h"
#include "vex/brelk_rest_api/qvextransformercategories.h"

#include <QWidgetAction>

namespace {

const QString kMarkdownGuide = QStringLiteral("https://commonmark.org/help/");

// The system defaults go to the first defaults button of a program run
// only; later buttons keep what the user saved.
bool systemDefaultsHandedOn = false;

} // namespace

DovNoSelectionDetailsItem::DovNoSelectionDetailsItem(DovDoc* document, QWidget* parent)
    : DovNodeDetailsItem({DovObject::INVALID_ID}, parent), m_document(document)
{
  DovSuperDoc* superDoc = document ? document->parent() : nullptr;
  const bool subDocument = dynamic_cast<DovSubDoc*>(document) != nullptr;
  const bool primary = superDoc && superDoc->primaryDocument() == document;
  // A subdocument that is not the primary document gets 2, also when it has no parent; a primary
  // subdocument, or a document whose parent has type 3, gets 1; everything else stays 0.
  int kind = 0;
  if (subDocument && !primary)
    kind = 2;
  else if (subDocument || (superDoc && superDoc->documentType() == 3))
    kind = 1;
  const QVEXTransformerCategories categories(nullptr, DovApp::transformerManager());
  auto* widget = new QVEXDocumentPropertiesWidget(QString(), kind, categories.categoryTexts(), true, parent);
  m_widget = widget;
  widget->showVersion(subDocument && primary);
  // The cast gives null for a missing or different delegate, and the form is then filled just by
  // the call below.
  if (auto* controller = dynamic_cast<DocumentController*>(superDoc ? superDoc->delegate() : nullptr))
    connect(controller, &DocumentController::propertiesChanged, this,
            &DovNoSelectionDetailsItem::propertiesUpdated);
  propertiesUpdated();
  widget->closeDescription();
}

// The guarded pointer is null if the widget was already destroyed, for example by its parent, and
// deleting null does nothing.
DovNoSelectionDetailsItem::~DovNoSelectionDetailsItem() { delete m_widget.data(); }

QVEXDocumentPropertiesWidget* DovNoSelectionDetailsItem::propertiesWidget() const
{
  return qobject_cast<QVEXDocumentPropertiesWidget*>(m_widget.data());
}

void DovNoSelectionDetailsItem::propertiesUpdated()
{
  QVEXDocumentPropertiesWidget* widget = propertiesWidget();
  if (!widget || !m_document)
    return;
  // Filling the form must not count as a user edit, so the signal is disconnected around setData.
  // This also keeps repeated calls from stacking connections, which would emit viewModified
  // several times per edit. On the first call there is nothing to disconnect.
  disconnect(widget, &QVEXDocumentPropertiesWidget::dataChanged, this, &DovNodeDetailsItem::viewModified);
  widget->setData(m_document->metadataValues());
  connect(widget, &QVEXDocumentPropertiesWidget::dataChanged, this, &DovNodeDetailsItem::viewModified);
}

QWidget* DovNoSelectionDetailsItem::view(bool readOnly)
{
  if (QVEXDocumentPropertiesWidget* widget = propertiesWidget())
    widget->setReadOnly(readOnly);
  return m_widget;
}

ui::param::model::ValidateFields* DovNoSelectionDetailsItem::validator()
{
  QVEXDocumentPropertiesWidget* widget = propertiesWidget();
  return widget ? widget->validator() : nullptr;
}

QList<QAction*> DovNoSelectionDetailsItem::toolBarActions(bool readOnly)
{
  QList<QAction*> actions;
  if (QVEXDocumentPropertiesWidget* widget = propertiesWidget()) {
    auto* button = new QVEXDefaultsButton(widget, nullptr);
    button->setObjectName(QStringLiteral("DetailsDefaults"));
    if (!systemDefaultsHandedOn) {
      button->setVEXDefaults(widget->systemDefaults(true));
      systemDefaultsHandedOn = true;
    }
    auto* defaults = new QWidgetAction(this);
    defaults->setDefaultWidget(button);
    defaults->setText(tr("Defaults"));
    defaults->setVisible(!readOnly);
    // The null entry puts a separator between the defaults button and the help button.
    actions << defaults << nullptr;
  }
  // The guide's address goes through tr, so a translation can point to a page in another language.
  actions << helpToolAction({{m_document ? m_document->helpContext(DovObject::INVALID_ID) : QString(),
                              tr("Parameter Descriptions")},
                             {tr(kMarkdownGuide.toUtf8().constData()), tr("Markdown Syntax")}});
  return actions;
}

bool DovNoSelectionDetailsItem::systemDefaultsGiven() { return systemDefaultsHandedOn; }

void DovNoSelectionDetailsItem::apply()
{
  QVEXDocumentPropertiesWidget* widget = propertiesWidget();
  if (!widget || !m_document)
    return;
  // Only what the user changed is written; nothing is recorded when the
  // values equal the document's.
  const QHash<QString, QString> current = m_document->metadataValues();
  const QHash<QString, QString> shown = widget->values();
  QHash<QString, QString> before;
  QHash<QString, QString> after;
  // Both hashes receive the same keys, so each new value has its old one for undo. With a=1, b=2
  // in the document and a=1, b=3 in the form, before holds b=2 and after b=3. A key the document
  // lacks reads as an empty string, so leaving its field blank is no change.
  for (auto it = shown.cbegin(); it != shown.cend(); ++it)
    if (current.value(it.key()) != it.value()) {
      before.insert(it.key(), current.value(it.key()));
      after.insert(it.key(), it.value());
    }
  if (after.isEmpty())
    return;
  DovSuperDoc* superDoc = m_document->parent();
  const bool primary = superDoc && superDoc->primaryDocument() == m_document;
  auto* op = new DovMultiParameterEditOperation(m_document, m_document, before, after, QHash<QString, int>(),
                                                primary);
  // The title is read before the operation runs, so the step's label carries the title from before
  // the edit.
  op->execute(tr("Edit %0").arg(m_document->title()), false);
}

void DovNoSelectionDetailsItem::onObjectsModified(bool, const DovDocAppNotifier::ModificationSet&,
                                                  bool* rebuild)
{
  // Object changes do not concern this form, which is refreshed through propertiesChanged, so no
  // rebuild is requested. A null pointer is accepted.
  if (rebuild)
    *rebuild = false;
}
