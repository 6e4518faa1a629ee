#pragma once
// "Copy to Left": the change summary's merge of one card (its context menu)
// or of every ticked change (the summary tool bar). The action only says
// which; the split summary view decides whether the copy can be made.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QModelIndex>

class DovDiffCopyToLeftAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // The tool bar's button: no card of its own.
  explicit DovDiffCopyToLeftAction(QObject* parent);
  // A card's entry: `diffSummaryModelIndex` is the card's row of the
  // summary model.
  DovDiffCopyToLeftAction(const QModelIndex& diffSummaryModelIndex, QObject* parent);

  QModelIndex diffSummaryModelIndex() const { return m_diffSummaryModelIndex; }
  void updateState() override {}

public slots:
  void onTriggered() override;

signals:
  void copy(const QModelIndex& diffSummaryModelIndex);

private:
  QModelIndex m_diffSummaryModelIndex;
};
