#pragma once
// The Parameter Editor's page for one reader or writer feature type: the
// feature type property editor in place. Apply (or "Apply to Other Feature
// Types") records the edits as one "Edit Feature Type" step; any change of
// the feature type made elsewhere builds the page anew. The next feature
// type opens on the editor's tab the user last looked at.

#include "dovnodedetailsitem.h"

#include <QToolButton>

#include <memory>

class DovRecordNode;
class DovVEXSchema;
class FeatureTypeContext;
class FeatureTypeProperties;
class QVEXScrollArea;

class DovFeatureTypeDetailsItem : public DovNodeDetailsItem
{
  Q_OBJECT
public:
  DovFeatureTypeDetailsItem(DovRecordNode* featureType, QObject* parent);
  ~DovFeatureTypeDetailsItem() override;

  QWidget* view(bool readOnly) override;
  ui::param::model::ValidateFields* validator() override;
  QList<QAction*> toolBarActions(bool readOnly) override;
  void apply() override;
  void onObjectsModified(bool hasPendingEdits, const DovDocAppNotifier::ModificationSet& changes,
                         bool* rebuild) override;

  FeatureTypeProperties* properties() const { return m_properties; }
  QToolButton* applyToOthersButton() const { return m_applyToOthers; }

public slots:
  void applyToOthers();

private:
  std::unique_ptr<QVEXScrollArea> m_scrollArea;
  FeatureTypeProperties* m_properties = nullptr;
  QList<DovVEXSchema*> m_otherSchemas;
  std::unique_ptr<DovVEXSchema> m_schema;
  std::unique_ptr<FeatureTypeContext> m_context;
  DovRecordNode* m_featureType;
  QPointer<QToolButton> m_applyToOthers;
  // The editor's tab the next feature type opens on.
  static int s_lastTabIndex;
};
