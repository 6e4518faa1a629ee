#pragma once
// The panel of the compare screen's filter dialog: which changes the cards
// show, by type of component (a check list) and by component name (a text
// announced 100 ms after the last keystroke). It only collects the choice;
// the change summary views filter.

#include "dovdiffsummaryitem.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <vector>

class QVEXLineEdit;
class QVEXSelectionWidget;

class DovDiffSummaryFilterWidget : public QWidget
{
  Q_OBJECT
public:
  explicit DovDiffSummaryFilterWidget(QWidget* parent = nullptr);

  // The labels of a document kind (1 workspace, 2 custom transformer, any
  // other: all ten), translated once.
  static const QStringList& componentTypeLabels(int kind);

  // The name line's text now, not the last one announced.
  QString componentNameFilter() const;
  std::vector<DovDiffSummaryItem::ComponentType> selectedComponentTypes() const;
  // Selected type entries (hidden ones too) plus one while no name is
  // typed: 11 means no filter is in effect.
  int numSelectedFilters() const;
  void setDocumentKind(int kind);
  int documentKind() const { return m_documentKind; }

  // The type labels not selected, and a choice put back whole, as the view
  // keeps the filter across comparisons (announced once, without delay).
  QStringList deselectedLabels() const;
  void restoreFilters(const QStringList& deselectedLabels, const QString& name);

  QVEXSelectionWidget* typeList() const { return m_types; }
  QVEXLineEdit* nameEdit() const { return m_name; }

signals:
  void componentTypeFilterChanged(const std::vector<DovDiffSummaryItem::ComponentType>& types);
  void componentNameFilterChanged(const QString& name);
  void numSelectedFiltersChanged(int numSelectedFilters);

private:
  QTimer m_nameTimer;
  QVEXSelectionWidget* m_types = nullptr;
  QVEXLineEdit* m_name = nullptr;
  int m_documentKind = 0;
};
