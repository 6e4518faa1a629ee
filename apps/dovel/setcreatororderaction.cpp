/*
 * Splits the input-less transformers into two groups by their ATEND parameter, lets the user
 * reorder the names within a dialog, and maps the names back to ids for an undoable operation.
 * Index 0 is the group before the readers and index 1 the one after, in every list here.
 */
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
  // One creator in each group still leaves nothing to order, as the groups are counted separately.
  if (found.at(0).size() < 2 && found.at(1).size() < 2) {
    setVisible(false);
    return;
  }
  setText(tr("Set Creator Runtime Order..."));
}

namespace {

// The group a creator runs in: 1 after the readers, 0 before them.
int creatorGroup(DovTransformerNode* creator)
{
  // A missing or empty ATEND puts the creator before the readers.
  const QString atEnd = creator->parameterValue(QStringLiteral("ATEND"), 2);
  return !atEnd.isEmpty() && ui::core::stringToBoolean(atEnd) ? 1 : 0;
}

} // namespace

QList<QStringList> SetCreatorOrderAction::groups(const DovDoc* document)
{
  QList<QStringList> result{{}, {}};
  for (DovTransformerNode* creator : SetCreatorOrderOperation::creators(document))
    result[creatorGroup(creator)].append(creator->name());
  return result;
}

void SetCreatorOrderAction::onTriggered()
{
  // Read afresh, because the creators may have changed since the action was built.
  const QList<QStringList> shown = groups(m_document);
  if (shown.at(0).size() < 2 && shown.at(1).size() < 2)
    return;
  // Creators that share a name are told apart by their place: the n-th row
  // of a name in a group stands for the n-th creator of that name there.
  QList<QHash<QString, QList<DovObjectID>>> ids(2);
  for (DovTransformerNode* creator : SetCreatorOrderOperation::creators(m_document))
    ids[creatorGroup(creator)][creator->name()].append(creator->id());
  // With the other group empty, the plain title is enough.
  const QString before = shown.at(1).isEmpty() ? tr("Creator Order") : tr("Creators Run Before Readers");
  const QString after = shown.at(0).isEmpty() ? tr("Creator Order") : tr("Creators Run After Readers");
  QVEXSetStringListOrderDlg dialog({before, after}, shown, QStringLiteral("dov_set_order"),
                                   DovApp::dialogParent());
  dialog.setWindowTitle(tr("Creator Runtime Order"));
  if (dialog.exec() != QDialog::Accepted)
    return;
  if (dialog.stringList(0) + dialog.stringList(1) == shown.at(0) + shown.at(1))
    return;
  // Ids of the first group come first. If rows A, B, A stand for ids 1, 2, 3 and the dialog
  // returns A, A, B, the order becomes 1, 3, 2: equal names keep their relative order.
  QList<DovObjectID> order;
  for (int group = 0; group < 2; ++group)
    for (const QString& name : dialog.stringList(group)) {
      QList<DovObjectID>& same = ids[group][name];
      if (!same.isEmpty())
        order.append(same.takeFirst());
    }
  (new SetCreatorOrderOperation(m_document, order))->execute(tr("Set Creator Runtime Order"));
}
