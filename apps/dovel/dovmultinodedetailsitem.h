#pragma once
// The Parameter Editor's page for several selected objects: a "Viewing:"
// chooser over them (grouped by kind, the connections under one entry) with
// previous and next buttons, above the details item of the chosen object.
// Every operation the dock calls goes to that inner item.

#include "dovcanvas.h"
#include "dovnodedetailsitem.h"

#include <memory>

class DovObject;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QVEXComboBox;

class DovMultiNodeDetailsItem : public DovNodeDetailsItem
{
  Q_OBJECT
public:
  DovMultiNodeDetailsItem(const QList<DovObjectID>& targets, DovCanvas* canvas, QObject* parent);
  ~DovMultiNodeDetailsItem() override;

  QList<DovObjectID> objectIds() const override;
  QWidget* view(bool readOnly) override;
  ui::param::model::ValidateFields* validator() override;
  QList<QAction*> toolBarActions(bool readOnly) override;
  void apply() override;
  bool canApply() override;
  bool canReset() override;
  void onObjectsModified(bool hasPendingEdits, const DovDocAppNotifier::ModificationSet& changes,
                         bool* rebuild) override;
  bool acceptsSelection(const QList<DovObjectID>& targets) override;

  // The dock clears it to refuse a switch of the shown object.
  void setProceed(bool proceed) { m_proceed = proceed; }
  QVEXComboBox* chooser() const { return m_chooser; }
  QPushButton* nextButton() const { return m_next; }
  QPushButton* previousButton() const { return m_previous; }
  DovNodeDetailsItem* innerItem() const { return m_inner.get(); }

  // Chooser texts and order, shared with tests.
  static QString nodeLabel(const DovObject* object, DovCanvas* canvas);
  // 1 reader feature type, 2 input, 3 transformer, 4 writer feature type, 5
  // output, 6 loop, 7 bookmark, 8 free annotation, 9 anchored annotation, 10
  // feature connection, 11 attribute connection, 12 anything else.
  static int nodeGroup(const DovObject* object);

public slots:
  void goToNextNode();
  void goToPrevNode();
  void goToNodeAtIdx(int index);

private:
  bool refillChooser();
  QList<DovObjectID> idsAtIndex(int index) const;
  void showNodeAtIndex(int index);
  void updateButtons(int index);

  std::unique_ptr<QGroupBox> m_outerBox;
  QVEXComboBox* m_chooser = nullptr;
  QPushButton* m_next = nullptr;
  QPushButton* m_previous = nullptr;
  QGridLayout* m_outerLayout = nullptr;
  std::unique_ptr<DovNodeDetailsItem> m_inner;
  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_connections;
  bool m_proceed = true;
  bool m_readOnly = false;
};
