#pragma once
// Marking what differs between the before and the after property view of a
// modified component: labels, parameter fields, table cells. The colours
// come from the theme at each use.

#include "ui/wksp/diff/regularparameters.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class FeatureTypeProperties;
class QAbstractItemModel;
class QVEXDocumentPropertiesWidget;
class QVEXFormatPrompt;
class QTableWidget;
class UserAttributesTab;
class QVEXParameterDefinitionEditor;
class QVEXQueryView;
class QWidget;

namespace ui::wksp::diff {
struct ModifiedIONodeProperties;
struct RecordPropertyChanges;
struct ModifiedUserParameterProperties;
} // namespace ui::wksp::diff

// The item data role the family's tables read as a cell's highlight colour.
constexpr int kDiffHighlightRole = 307;

QColor diffModifiedColour();
QColor diffDeletedColour();
QColor diffAddedColour();

void highlightLabels(QWidget* before, QWidget* after);
void highlightNamedLabels(const QList<QPair<QWidget*, QString>>& labels);
void highlightEnabledLabels(QWidget* before, QWidget* after);
void highlightRuntimeOrderLabels(QWidget* before, QWidget* after);

// Cells that differ get the modified colour on both sides; rows or columns
// only one side has get the deleted (before) or added (after) colour.
// True when anything differed.
bool highlightTableDifferences(QAbstractItemModel* before, QAbstractItemModel* after);

void highlightDeletedParameters(const QList<ui::wksp::diff::FormParameter>& deleted, QVEXQueryView* view);
void highlightAddedParameters(const QList<ui::wksp::diff::FormParameter>& added, QVEXQueryView* view);
void highlightChangedParameter(const ui::param::model::Parameter* before, QVEXQueryView* beforeView,
                               const ui::param::model::Parameter* after, QVEXQueryView* afterView,
                               bool valueMark, bool secondMark);
void highlightChangedParameters(const QList<ui::wksp::diff::RegularParameterChange>& changes,
                                QVEXQueryView* before, QVEXQueryView* after);
void highlightFormDifferences(const ui::wksp::diff::RegularParameters& differences, QVEXQueryView* before,
                              QVEXQueryView* after);
// The settings of two format prompts: the settings buttons are marked when
// the settings differ, and each settings box marks its parameters as it
// opens.
void highlightFormatPromptSettings(QVEXFormatPrompt* before, QVEXFormatPrompt* after);

void highlightIONodeDifferences(const ui::wksp::diff::ModifiedIONodeProperties& record, QWidget* before,
                                QWidget* after);
void highlightDefinitionDifferences(const ui::wksp::diff::ModifiedUserParameterProperties& record,
                                    QVEXParameterDefinitionEditor* before,
                                    QVEXParameterDefinitionEditor* after);

// The differences of two feature types' property forms: the parameters of
// their general tabs, their general properties (by code) and the general
// tab's header.
void highlightFeatureTypeDifferences(const std::optional<ui::wksp::diff::RegularParameters>& parameters,
                                     const std::optional<ui::wksp::diff::RecordPropertyChanges>& properties,
                                     FeatureTypeProperties* before, FeatureTypeProperties* after);
void highlightUserAttributes(UserAttributesTab* before, UserAttributesTab* after,
                             const ui::wksp::diff::RecordPropertyChanges& properties);
void highlightFeatureTypeTable(QTableWidget* before, QTableWidget* after);

// One document property of two documents: the history as a table, any
// other property by its value.
void highlightDocumentProperty(const QString& name, QVEXDocumentPropertiesWidget* before,
                               QVEXDocumentPropertiesWidget* after);
