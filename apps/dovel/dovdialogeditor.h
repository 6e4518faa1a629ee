#pragma once
// The application's editor for the model's edit requests: each operation
// opens the dialog that fits the object, builds the matching undoable
// operation from what the user entered and executes it. Callers build one
// where a property dialog is needed (canvas actions, details panel,
// document controller) and drop it after use.

#include "doveditor.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class DovDoc;
class DovSubDoc;
class QVEXQueryView;
class QWidget;
namespace ui::param::def {
struct Form;
}

// Keeps a workspace's Python and Ombrelmap compatibility settings in step:
// when the new value of one (name) conflicts with the other, asks whether
// the other shall follow and adds it to the change tables. False when the
// user answered No.
bool resolveCompatibilityMismatch(const QString& name, DovDoc* doc, const QString& value,
                                  QHash<QString, QString>& oldValues, QHash<QString, QString>& newValues,
                                  QHash<QString, int>& flags);

class DovDialogEditor : public DovEditor
{
public:
  // The parent widget is not owned; the transformer editor gets its window.
  explicit DovDialogEditor(QWidget* parent);
  ~DovDialogEditor() override;

  // Whether the editor has a dialog for objects of this kind (the model's
  // object kind bits); the property action offers itself only then.
  static bool editsObjectKind(int objectKind);

  // The user parameters a custom transformer's definition publishes, which
  // its instances set, in the definition's order.
  static QStringList customTransformerParameters(const DovSubDoc* definition);

  bool editBookmark(DovBookmarkNode* bookmark) override;
  // A transformer's parameters in its own editor (an instance of a custom
  // transformer of the workspace: the parameters its definition publishes,
  // in a form); one history entry "Update Parameters for '<name>'" when
  // accepted. Result codes 0 accepted, 1 cancelled, 3 needs review, 4 not
  // applied.
  int editTransformerParameters(DovTransformerNode* node, const QString& text) override;
  int upgradeTransformer(DovTransformerNode* node) override;
  QList<int> upgradeMultipleTransformers(const QList<DovTransformerNode*>& nodes) override;
  bool editFeatureType(DovRecordNode* node, int attributeMode, const QString& attributeName,
                       const QString& parameterName) override;
  // The feature type's property dialog (also for the navigator): every
  // change it reports, on this or another feature type of the same side,
  // in one history entry "Edit Feature Type". Mode 1 or 2 opens it on the
  // attribute, a parameter name on that parameter.
  bool editFeatureTypeProperties(DovRecordNode* node, int attributeMode = 0,
                                 const QString& attributeName = QString(),
                                 const QString& parameterName = QString());
  bool editLinkStyle(DovFeatLink* link) override;
  bool editLoopTarget(DovSubDocIONode* loopNode) override;
  bool editIONode(DovSubDocIONode* node) override;
  bool editAttributeDefinition(DovFeatureType* featureType, const vxw::AttributeDef& def) override;
  bool editUserParameter(GlobalParameterMgr* manager, const QString& name) override;
  bool defineUserParameter(GlobalParameterMgr* manager, const QString& ownerParameterName,
                           const QList<ftprops::AttributeDef>& attributes, DatasetMgr* dataset,
                           ui::param::def::Parameter& definition, void* unused) override;
  bool editDescription(DovDoc* doc, const QString& parameterName) override;
  bool editParameters(DovParameterList* list, const QString& parameterName) override;
  bool editDataset(DatasetMgr* dataset, const QString& parameterName) override;
  // The dataset's parameter form in a modal dialog; accepted, the values
  // the form held are written as one "Changed Dataset Parameters" step.
  // False when cancelled.
  bool editDatasetParameters(DatasetMgr* dataset, const QString& parameterName);
  // The feature types a reader reads, chosen in a selection; one "Edit
  // Feature Types to Read" step when accepted. True also when cancelled.
  bool editFeatureTypesToRead(DatasetMgr* dataset);
  // The dataset's grouped form: GUI lines, "DEFAULT_MACRO" lines, the
  // change flags and stored values of the parameters it shows, and whether
  // it has a group of other parameters or categories.
  static void buildDatasetParameterForm(const DatasetMgr* dataset, QStringList& guiLines,
                                        QStringList& defaultLines, QHash<QString, int>& flags,
                                        QHash<QString, QString>& oldValues, bool& grouped);
  // The form view of a dataset (the fan-out view when the form can fan
  // out), or of its one network authentication when the name is one; the
  // caller owns the view.
  static QVEXQueryView* createDatasetParameterView(DatasetMgr* dataset, const QString& parameterName,
                                                   QHash<QString, QString>& oldValues,
                                                   QHash<QString, int>& flags, bool& grouped);
  // One "Changed Dataset Parameters" step: the user parameters the form
  // created, the dataset path (or the user parameter it refers to) and
  // the other values.
  static void applyDatasetParameterChanges(DatasetMgr* dataset, QHash<QString, QString> newValues,
                                           QHash<QString, QString> oldValues, QHash<QString, int> flags,
                                           const ui::param::def::Form& created);

  QWidget* parentWidget() const { return m_parent; }

  // In-place text editing on the current canvas ends before a dialog opens.
  static void commitCanvasEdits();

  // What defineUserParameter chose for a reader's feature types to read
  // (their list, fixed or following the dataset), applied by the caller
  // inside the step that records the new parameter.
  void applyPendingDatasetChange();
  bool hasPendingDatasetChange() const { return bool(m_pendingDatasetChange); }

private:
  QPointer<QWidget> m_parent;
  std::function<void()> m_pendingDatasetChange;
};

// The dataset whose feature types to read the parameter lists (the given
// one, or the one whose list refers to it), or null when the parameter is
// not such a list.
DatasetMgr* featureTypesParameterDataset(GlobalParameterMgr* manager, DatasetMgr* dataset,
                                         const ui::param::def::Parameter& definition);
// The feature types to read editor on the definition (changed in place when
// accepted). What it changes on the dataset is handed back in
// `datasetChange`, for the caller to run inside its history entry.
bool editFeatureTypesToReadParameter(GlobalParameterMgr* manager, DatasetMgr* dataset,
                                     ui::param::def::Parameter& definition,
                                     std::function<void()>* datasetChange);
