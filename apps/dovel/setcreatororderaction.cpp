#include "setcreatororderaction.h"

#include "dovapp.h"
#include "qvexsetstringlistorderdlg.h"
#include "setcreatororderoperation.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "vexuicore/text.h"

#include <QHash>

SetCreatorOrderAction::SetCreatorOrderAction(DovDoc* document, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("SetCreatorOrderAction"), parent), m_document(document)
{
  const QList<QStringList> found = groups(document);
  if (found.at(0).size() < 2 && found.at(1).size() < 2) {
    setVisible(false);
    return;
  }
  setText(tr("Set Creator Runtime Order..."));
}

QList<QStringList> SetCreatorOrderAction::groups(const DovDoc* document)
{
  QList<QStringList> result{{}, {}};
  for (DovTransformerNode* creator : SetCreatorOrderOperation::creators(document)) {
    const QString atEnd = creator->parameterValue(QStringLiteral("ATEND"), 2);
    result[!atEnd.isEmpty() && ui::core::stringToBoolean(atEnd) ? 1 : 0].append(creator->name());
  }
  return result;
}

void SetCreatorOrderAction::onTriggered()
{
  const QList<QStringList> shown = groups(m_document);
  if (shown.at(0).size() < 2 && shown.at(1).size() < 2)
    return;
  QHash<QString, DovObjectID> ids;
  for (DovTransformerNode* creator : SetCreatorOrderOperation::creators(m_document))
    ids.insert(creator->name(), creator->id());
  const QString before = shown.at(1).isEmpty() ? tr("Creator Order") : tr("Creators Run Before Readers");
  const QString after = shown.at(0).isEmpty() ? tr("Creator Order") : tr("Creators Run After Readers");
  QVEXSetStringListOrderDlg dialog({before, after}, shown, QStringLiteral("dov_set_order"),
                                   DovApp::dialogParent());
  dialog.setWindowTitle(tr("Creator Runtime Order"));
  if (dialog.exec() != QDialog::Accepted)
    return;
  const QStringList chosen = dialog.stringList(0) + dialog.stringList(1);
  if (chosen == shown.at(0) + shown.at(1))
    return;
  QList<DovObjectID> order;
  for (const QString& name : chosen)
    order.append(ids.value(name));
  (new SetCreatorOrderOperation(m_document, order))->execute(tr("Set Creator Runtime Order"));
}
