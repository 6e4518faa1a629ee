#pragma once
// The Parameter Editor's page for one reader or writer feature type: the
// feature type property editor in place. Apply (or "Apply to Other Feature
// Types") records the edits as one "Edit Feature Type" step; any change of
// the feature type made elsewhere builds the page anew. The next feature
// type opens on the editor's tab the user last looked at.

#include "dovnodedetailsitem.h"

#include <QHash>
#include <QToolButton>

#include <memory>

class DovCanvas;
class DovRecordNode;
class DovVEXSchema;
class FeatureTypeContext;
class FeatureTypeProperties;
class VEXSchema;
class QVEXScrollArea;

class DovFeatureTypeDetailsItem : public DovNodeDetailsItem
{
  Q_OBJECT
public:
  DovFeatureTypeDetailsItem(DovRecordNode* featureType, DovCanvas* canvas, QObject* parent);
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
  // The feature type now; null once it is gone.
  DovRecordNode* featureType() const;
  // Whether the feature type a schema of the editor stands for is still there.
  bool isLive(const VEXSchema* schema) const;

  std::unique_ptr<QVEXScrollArea> m_scrollArea;
  FeatureTypeProperties* m_properties = nullptr;
  QList<DovVEXSchema*> m_otherSchemas;
  std::unique_ptr<DovVEXSchema> m_schema;
  std::unique_ptr<FeatureTypeContext> m_context;
  DovObjectID m_id;
  QPointer<DovCanvas> m_canvas;
  // The schemas' feature types by id: the editor's records name schemas.
  QHash<const VEXSchema*, DovObjectID> m_schemaIds;
  QPointer<QToolButton> m_applyToOthers;
  // The editor's tab the next feature type opens on.
  static int s_lastTabIndex;
};
