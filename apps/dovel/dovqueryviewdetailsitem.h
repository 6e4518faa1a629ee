#pragma once
// A details item around one parameter form: the form's value and annotation
// changes mark the dock modified, and the form's validator decides whether
// Apply may run. Base of the transformer, bookmark, annotation, connection
// and custom transformer port items.

#include "dovnodedetailsitem.h"

#include "qvexext/qvexqueryview.h"

class DovQueryViewDetailsItem : public DovNodeDetailsItem
{
  Q_OBJECT
public:
  DovQueryViewDetailsItem(DovObjectID id, QObject* parent);
  ~DovQueryViewDetailsItem() override;

  ui::param::model::ValidateFields* validator() override;

protected:
  // Docks the form into the panel: as-needed horizontal scrolling, compact
  // layout, and its edits reported as `viewModified`.
  void attachView();

  QPointer<QVEXQueryView> m_queryView;
};
