#pragma once
// The Parameter Editor's page for one transformer: its parameter form in
// place, applied as one "Update Parameters for '<name>'" step (values, new
// published parameters, annotations, the switch to floating-point division
// and a pending upgrade); refilled in place when the transformer changes
// elsewhere. A transformer whose form cannot be shown in place gets a
// summary with an "Edit..." button that opens its parameter dialog.

#include "dovqueryviewdetailsitem.h"

#include "qvexext/qvexpushbutton.h"

#include <memory>

class DovCanvas;
class DovQueryViewDefaults;
class DovTransformerNode;
class DovTransformerUIContext;
class QLabel;
class QVEXScrollArea;

class DovTransformerDetailsItem : public DovQueryViewDetailsItem
{
  Q_OBJECT
public:
  DovTransformerDetailsItem(DovTransformerNode* node, DovCanvas* canvas, QObject* parent);
  ~DovTransformerDetailsItem() override;

  QWidget* view(bool readOnly) override;
  ui::param::model::ValidateFields* validator() override;
  QList<QAction*> toolBarActions(bool readOnly) override;
  void apply() override;
  bool canApply() override;
  void onObjectsModified(bool hasPendingEdits, const DovDocAppNotifier::ModificationSet& changes,
                         bool* rebuild) override;

  QVEXQueryView* formView() const { return m_queryView; }
  QWidget* fallbackPanel() const { return m_fallbackPanel; }
  QVEXPushButton* editButton() const { return m_editButton; }
  QLabel* infoLabel() const { return m_infoLabel; }

  // The model keeps a transformer's values apart from its definition; the
  // form is built from the definition, which takes the values first.
  static void loadDefinitionFromNode(DovTransformerNode* node);

public slots:
  void onEdit();

private:
  void updateInfoText();
  DovTransformerNode* liveNode() const;

  DovObjectID m_id;
  QPointer<DovCanvas> m_canvas;
  // The form asks its context while it lives; both go with the item.
  std::unique_ptr<DovTransformerUIContext> m_context;
  // What the defaults button reads and sets; made with the tool bar.
  std::unique_ptr<DovQueryViewDefaults> m_defaults;
  QPointer<QWidget> m_fallbackPanel;
  QVEXScrollArea* m_scrollArea = nullptr;
  QLabel* m_infoLabel = nullptr;
  QString m_warningText;
  bool m_floatDivisionPrompt = false;
  QPointer<QVEXPushButton> m_editButton;
};
