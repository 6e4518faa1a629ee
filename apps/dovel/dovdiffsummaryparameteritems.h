/*
 * Presents parameter differences as tree items, with a leaf for one parameter and a group built
 * from a whole list of them. Leaves for added or deleted parameters make a single property view,
 * while leaves for modified ones fill a before and after pair. The modified leaves keep references
 * into the comparison result, so that result must stay alive and unmoved as long as the items
 * exist. Views are made on request, and the editors remembered here are tracked weakly.
 */
#pragma once
// Summary items of the workspace (or custom transformer), server and user
// parameters of a comparison.

#include "dovdiffsummaryitem.h"

#include "ui/wksp/diff/regularparameters.h"
#include "ui/wksp/diff/userparameters.h"

#include <QPointer>
#include <memory>

class GlobalParameterUIContext;
class QVEXParameterDefinitionEditor;

namespace ui::param::model {
class Parameter;
}

// One type serves both directions: the parameter exists on one side only, so there is one manager,
// one context and one view.
class DovDiffSummaryAddDeleteParameterItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryAddDeleteParameterItem(const ui::param::model::Parameter* parameter, int kind,
                                       GlobalParameterMgr* manager, DovDiffSummaryItem* parent);
  // Declared here and defined out of line because GlobalParameterUIContext is only
  // forward-declared, and unique_ptr needs the complete type to delete it.
  ~DovDiffSummaryAddDeleteParameterItem() override;
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  ComponentType componentType() const override { return parameterComponentType(m_kind); }
  QWidget* createPropertyView() override;
  void setPropertiesDialog(DovDiffPropertiesDialog* dialog) override;
  QString parameterName() const override;
  GlobalParameterMgr* parameterManager() const override { return m_manager; }
  QString searchKey() const override { return parameterName(); }

private:
  QString m_text;
  int m_kind;
  const ui::param::model::Parameter* m_parameter;
  GlobalParameterMgr* m_manager;
  std::unique_ptr<GlobalParameterUIContext> m_context;
  // QPointer turns null by itself when the editor widget is destroyed, so test it before each use.
  QPointer<QVEXParameterDefinitionEditor> m_lastEditor;
};

// Covers the kinds of parameter that are told apart by m_kind; modified user parameters have their
// own type below, with a manager for each side.
class DovDiffSummaryModifiedParameterItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedParameterItem(const ui::wksp::diff::RegularParameterChange& change, int kind,
                                      DovDiffSummaryItem* parent);
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  ComponentType componentType() const override { return parameterComponentType(m_kind); }
  void createPropertyViews(QWidget*& before, QWidget*& after) override;
  int changeCount() const override;
  QString parameterName() const override;
  GlobalParameterMgr* parameterManager() const override;
  QString searchKey() const override { return parameterName(); }

private:
  QString m_text;
  int m_kind;
  // A reference, not a copy: passing a temporary change to the constructor would leave it
  // dangling.
  const ui::wksp::diff::RegularParameterChange& m_change;
};

class DovDiffSummaryModifiedUserParameterItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedUserParameterItem(const ui::wksp::diff::ModifiedUserParameter& change,
                                          DovDiffSummaryItem* parent);
  ~DovDiffSummaryModifiedUserParameterItem() override;
  QString text() const override { return m_text; }
  bool matchesName(const QString& filter) const override;
  ComponentType componentType() const override { return UserParameterComponent; }
  void createPropertyViews(QWidget*& before, QWidget*& after) override;
  int changeCount() const override;
  void setPropertiesDialog(DovDiffPropertiesDialog* dialog) override;
  QString parameterName() const override;
  // Answers with the before side only; the after manager is not reachable through this interface.
  GlobalParameterMgr* parameterManager() const override { return m_managerBefore; }
  QString searchKey() const override;

private:
  QString m_text;
  const ui::wksp::diff::ModifiedUserParameter& m_change;
  // Both managers start out null, so code using them has to allow for a side that was never
  // assigned.
  GlobalParameterMgr* m_managerBefore = nullptr;
  GlobalParameterMgr* m_managerAfter = nullptr;
  // Each side owns its own context, so the before and after editors need not share one.
  std::unique_ptr<GlobalParameterUIContext> m_contextBefore;
  std::unique_ptr<GlobalParameterUIContext> m_contextAfter;
  QPointer<QVEXParameterDefinitionEditor> m_lastBefore;
  QPointer<QVEXParameterDefinitionEditor> m_lastAfter;
};

class DovDiffSummaryAddedParametersItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryAddedParametersItem(int kind, const QList<ui::wksp::diff::FormParameter>& added,
                                    DovDiffSummaryItem* parent);
  QString text() const override;

private:
  // Kept because text() needs it later; the list given to the constructor is not stored in the
  // group.
  int m_kind;
};

class DovDiffSummaryDeletedParametersItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryDeletedParametersItem(int kind, const QList<ui::wksp::diff::FormParameter>& deleted,
                                      DovDiffSummaryItem* parent);
  QString text() const override;

private:
  int m_kind;
};

class DovDiffSummaryModifiedParametersItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedParametersItem(int kind,
                                       const QList<ui::wksp::diff::RegularParameterChange>& modified,
                                       DovDiffSummaryItem* parent);
  QString text() const override;

private:
  int m_kind;
};

// Has no kind member, since the group holds user parameters only.
class DovDiffSummaryModifiedUserParametersItem : public DovDiffSummaryItem
{
public:
  DovDiffSummaryModifiedUserParametersItem(const QList<ui::wksp::diff::ModifiedUserParameter>& modified,
                                           DovDiffSummaryItem* parent);
  QString text() const override;
};

// The caption of a parameter group by parameter kind.
QString parameterGroupText(int kind);
