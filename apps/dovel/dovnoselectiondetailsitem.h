#pragma once
// The Parameter Editor's page when nothing is selected: the document's own
// properties. Apply records the changed values as one "Edit <document>"
// step; the form follows changes of the properties made elsewhere.

#include "dovnodedetailsitem.h"

class DovDoc;
class QToolButton;
class QVEXDocumentPropertiesWidget;
class QVEXHelpButtonController;

class DovNoSelectionDetailsItem : public DovNodeDetailsItem
{
  Q_OBJECT
public:
  DovNoSelectionDetailsItem(DovDoc* document, QWidget* parent);
  ~DovNoSelectionDetailsItem() override;

  QWidget* view(bool readOnly) override;
  ui::param::model::ValidateFields* validator() override;
  QList<QAction*> toolBarActions(bool readOnly) override;
  void apply() override;
  void onObjectsModified(bool hasPendingEdits, const DovDocAppNotifier::ModificationSet& changes,
                         bool* rebuild) override;

  QVEXDocumentPropertiesWidget* propertiesWidget() const;
  // Whether a defaults button of this run got the system defaults.
  static bool systemDefaultsGiven();

public slots:
  // Loads the document's values into the form; loading is no edit.
  void propertiesUpdated();

private:
  DovDoc* m_document = nullptr;
};
