/*
 * The dialog obtains the widgets from the summary item, and DovDiffPropertiesView lays them out
 * and reports Edit clicks, which the dialog passes on through its own editProperties.
 */
#pragma once
// The side-by-side comparison of one component's properties: both views of
// a modified component with the differences marked, a one-sided
// component's view next to a placeholder, or an unchanged one's view.

#include "qvexext/qvexdialog.h"

#include <QWidget>

class DovDiffSummaryItem;
class QVEXLabel;
class QVEXPushButton;

class DovDiffPropertiesView : public QWidget
{
  Q_OBJECT
public:
  DovDiffPropertiesView(const QString& leftTitle, const QString& rightTitle, DovDiffSummaryItem* item,
                        QWidget* leftView, QWidget* rightView, bool leftSideReadOnly,
                        QWidget* parent = nullptr);
  // The item's change type tells whether the single view belongs to the left, the right or both
  // sides.
  DovDiffPropertiesView(const QString& leftTitle, const QString& rightTitle, DovDiffSummaryItem* item,
                        QWidget* view, bool leftSideReadOnly, QWidget* parent = nullptr);

signals:
  void editProperties(const DovDiffSummaryItem& item);

protected:
  void showEvent(QShowEvent* event) override;

private:
  // The footer is one of the values of an enum private to the source file.
  QLayout* column(const QString& id, const QString& title, QWidget* view, int footer);
  QWidget* placeholderBox();

  // Not owned, and read again at each Edit click, so it must live as long as the view.
  DovDiffSummaryItem* m_item;
  // This and the button stay null unless a footer of that kind is made; showEvent levels them only
  // when both are set.
  QVEXLabel* m_readOnlyLabel = nullptr;
  QVEXPushButton* m_editButton = nullptr;
  bool m_leftSideReadOnly;
};

class DovDiffPropertiesPlaceholder : public QWidget
{
  Q_OBJECT
public:
  explicit DovDiffPropertiesPlaceholder(QWidget* parent = nullptr);
};

class DovDiffPropertiesDialog : public QVEXDialog
{
  Q_OBJECT
public:
  DovDiffPropertiesDialog(const QString& leftTitle, const QString& rightTitle, DovDiffSummaryItem* item,
                          bool leftSideReadOnly, QWidget* parent = nullptr);
  DovDiffPropertiesView* propertiesView() const { return m_view; }

signals:
  void editProperties(const DovDiffSummaryItem& item);

private:
  DovDiffPropertiesView* m_view = nullptr;
};
