/*
 * Colours the before and after property views of a changed component from comparison results. Form
 * differences are split into deleted, added and modified parameters: deleted ones are marked in
 * the before view, added ones in the after view, modified ones in both. Each parameter is looked
 * up by name in its view and styled according to its widget's class. Table-like editors are
 * compared cell by cell instead, and the colour is written into their models. Format prompts are
 * the exception in timing: their settings boxes are marked later, through a signal, from copied
 * names.
 */
#include "dovdiffhighlight.h"

#include "dovguitheme.h"

#include "featuretypeproperties.h"
#include "generaltabdestination.h"
#include "generaltabsource.h"
#include "userattributestab.h"

#include "qvexext/qvexcodeeditor.h"
#include "qvexext/qvexcompare.h"
#include "qvexext/qvexcompareinnerforms.h"
#include "qvexext/qvexconditionalmap.h"
#include "qvexext/qvexconditionalvisibilitypanel.h"
#include "qvexext/qvexdocumentpropertieswidget.h"
#include "qvexext/qvexformatprompt.h"
#include "qvexext/qvexlabel.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterauthenticator.h"
#include "qvexext/qvexparameterdefinitioneditor.h"
#include "qvexext/qvexparameterdelegate.h"
#include "qvexext/qvexparameterformatprompt.h"
#include "qvexext/qvexparameterguilinetable.h"
#include "qvexext/qvexparametermultiparam.h"
#include "qvexext/qvexparameterxmlflattenoptions.h"
#include "qvexext/qvexqueryview.h"
#include "qvexext/qvexrangetable.h"
#include "qvexext/qvextablewidget.h"
#include "qvexext/qvexthemesettings.h"

#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/wksp/diff/ionodes.h"
#include "ui/wksp/diff/records.h"
#include "ui/wksp/diff/userparameters.h"

#include <QAbstractItemModel>
#include <QTableWidget>

namespace {

// The colour is stored as item data under the highlight role, not painted here. The row and column
// are not checked, so callers stay within the model's counts.
void setHighlight(QAbstractItemModel* model, int row, int column, const QColor& colour)
{
  model->setData(model->index(row, column), QVariant(colour), kDiffHighlightRole);
}

// A cell named by its flat index in its model (see QVEXCompareTableModels).
QModelIndex cellAt(const QAbstractItemModel* model, int cell)
{
  // Cells are numbered row by row: with 4 columns, cell 9 is row 9 / 4 = 2, column 9 % 4 = 1. A
  // model without columns gives an invalid index, which also avoids dividing by zero.
  const int columns = model->columnCount();
  return columns > 0 ? model->index(cell / columns, cell % columns) : QModelIndex();
}

void setHighlightAt(QAbstractItemModel* model, int cell, const QColor& colour)
{
  // Cells that don't resolve to a valid index are skipped without a write.
  const QModelIndex at = cellAt(model, cell);
  if (at.isValid())
    model->setData(at, QVariant(colour), kDiffHighlightRole);
}

void highlightCells(QAbstractItemModel* model, const QList<int>& cells, const QColor& colour)
{
  for (int cell : cells)
    setHighlightAt(model, cell, colour);
}

// The modified cells of two GUI-line tables, pair by pair: the definitions
// of their columns, then the cells themselves; then the rows one side has.
void highlightGuiLineTables(QVEXParameterGuiLineTable* before, QVEXParameterGuiLineTable* after,
                            const QColor& colour)
{
  // The lists hold flat cell numbers, those of the before lists counted in the before model and
  // those of the after lists in the after model.
  QList<int> modifiedBefore, onlyBefore, modifiedAfter, onlyAfter;
  QVEXCompareGuiLineTables(before, after, modifiedBefore, onlyBefore, modifiedAfter, onlyAfter);
  QTableWidget* viewBefore = before->tableWidget();
  QTableWidget* viewAfter = after->tableWidget();
  // The delegates below come from the views, so without both of them no cell is coloured.
  if (!viewBefore || !viewAfter)
    return;
  QAbstractItemModel* modelBefore = before->model();
  QAbstractItemModel* modelAfter = after->model();
  // Entry i of one list is taken as the partner of entry i of the other, and qMin keeps the loop
  // inside the shorter list.
  for (int i = 0; i < qMin(modifiedBefore.size(), modifiedAfter.size()); ++i) {
    const int cellBefore = modifiedBefore[i];
    const int cellAfter = modifiedAfter[i];
    const QModelIndex at = cellAt(modelBefore, cellBefore);
    const QModelIndex atAfter = cellAt(modelAfter, cellAfter);
    // qobject_cast gives null for a null delegate or one of another class. The comparison inside
    // the two cells then drops out, but the cells themselves are still coloured below.
    auto* delegateBefore = qobject_cast<QVEXParameterDelegate*>(viewBefore->itemDelegateForIndex(at));
    auto* delegateAfter = qobject_cast<QVEXParameterDelegate*>(viewAfter->itemDelegateForIndex(atAfter));
    if (delegateBefore && delegateAfter)
      QVEXCompareParamDelegates(delegateBefore, delegateAfter, cellBefore, cellAfter, colour);
    setHighlightAt(modelBefore, cellBefore, colour);
    setHighlightAt(modelAfter, cellAfter, colour);
  }
  highlightCells(modelBefore, onlyBefore, diffDeletedColour());
  highlightCells(modelAfter, onlyAfter, diffAddedColour());
}

void highlightWholeModel(QAbstractItemModel* model, const QColor& colour)
{
  if (!model)
    return;
  // Covers the top-level rows only, which is the whole of a flat table.
  for (int row = 0; row < model->rowCount(); ++row)
    for (int column = 0; column < model->columnCount(); ++column)
      setHighlight(model, row, column, colour);
}

void highlightInnerParameters(QVEXQueryView* inner, const QColor& colour)
{
  if (!inner)
    return;
  // Inner parameters get both field and label coloured, while the outer parameter's own label is
  // left to the caller.
  for (QVEXParameter* p : inner->parameters()) {
    p->styleValue(colour);
    p->highlightLabel(colour);
  }
}

// A whole parameter in one colour: by its kind, every cell of a table,
// every inner parameter, every option or every component of a format
// prompt, else its value; then its label.
void highlightWholeParameter(QVEXParameter* parameter, const QColor& colour)
{
  // The first matching class decides. A GUI-line table has its cells coloured and its own value
  // styled too, whereas the compound kinds pass the colour on to their parts.
  if (auto* table = qobject_cast<QVEXParameterGuiLineTable*>(parameter)) {
    highlightWholeModel(table->model(), colour);
    parameter->styleValue(colour);
  } else if (auto* multi = qobject_cast<QVEXParameterMultiParam*>(parameter)) {
    highlightInnerParameters(multi->innerView(), colour);
  } else if (auto* authenticator = qobject_cast<QVEXParameterAuthenticator*>(parameter)) {
    highlightInnerParameters(authenticator->innerView(), colour);
  } else if (auto* flattening = qobject_cast<QVEXParameterXmlFlattenOptions*>(parameter)) {
    flattening->styleAllParams(colour);
  } else if (auto* prompt = qobject_cast<QVEXParameterFormatPrompt*>(parameter)) {
    // A parameter that has no format prompt at this point still gets its label highlighted below.
    if (prompt->formatPrompt())
      prompt->formatPrompt()->styleComponents(colour);
  } else {
    parameter->styleValue(colour);
  }
  parameter->highlightLabel(colour);
}

// What a settings box marks when it opens, by parameter name: the
// comparison is copied, as the forms it points into may change while the
// prompts live.
struct SettingsBoxMarks
{
  struct Changed
  {
    QString name;
    // valueMark asks for the field to be coloured and secondMark for the label; they are filled
    // from a change's valueChange and captionChange.
    bool valueMark = false;
    bool secondMark = false;
  };
  QStringList whole; // deleted (before) or added (after) parameters
  // Fixed when the marks are built, unlike the colour of the `changed` entries, which is read from
  // the theme as the box opens.
  QColor wholeColour;
  QList<Changed> changed;
};

// Runs each time a settings box announces that it is about to open. The view comes with the
// signal, so widgets are looked up by name afresh and no widget pointer is kept between openings.
void markSettingsBox(const SettingsBoxMarks& marks, QVEXQueryView* view)
{
  if (!view)
    return;
  for (const QString& name : marks.whole)
    if (QVEXParameter* widget = view->parameterNamed(name))
      highlightWholeParameter(widget, marks.wholeColour);
  const QColor colour = diffModifiedColour();
  for (const SettingsBoxMarks::Changed& entry : marks.changed) {
    if (!entry.valueMark && !entry.secondMark)
      continue;
    // The hook is called before the widget lookup, so a name that has no parameter widget in the
    // view can still be styled through it. It is called for either mark, including a change of
    // caption alone.
    if (QVEXQueryViewStyleHook* hook = view->styleHook())
      hook->styleParameter(entry.name, colour);
    QVEXParameter* widget = view->parameterNamed(entry.name);
    if (!widget)
      continue;
    if (entry.valueMark)
      widget->styleValue(colour);
    if (entry.secondMark)
      widget->highlightLabel(colour);
  }
}

void highlightParameters(const QList<ui::wksp::diff::FormParameter>& parameters, QVEXQueryView* view,
                         const QColor& colour)
{
  if (!view)
    return;
  // Null entries are passed over, and so are parameters the view shows no widget for.
  for (const ui::param::model::Parameter* p : parameters)
    if (p)
      if (QVEXParameter* widget = view->parameterNamed(p->name()))
        highlightWholeParameter(widget, colour);
}

void styleNamed(QVEXQueryView* view, const QString& name, const QColor& colour)
{
  // A null view and an unknown name both end up as a null pointer here, so callers needn't check
  // either.
  if (QVEXParameter* p = view ? view->parameterNamed(name) : nullptr)
    p->styleValue(colour);
}

} // namespace

QColor diffModifiedColour()
{
  return DovGUITheme::toColor(QVEXThemeSettings::instance()->diffPropertyViewModifiedHighlightColour());
}

QColor diffDeletedColour()
{
  return DovGUITheme::toColor(QVEXThemeSettings::instance()->diffPropertyViewDeletedHighlightColour());
}

QColor diffAddedColour()
{
  return DovGUITheme::toColor(QVEXThemeSettings::instance()->diffPropertyViewAddedHighlightColour());
}

void highlightLabels(QWidget* before, QWidget* after)
{
  // QColor::name() gives #rrggbb without alpha: red 255, green 230, blue 0 becomes "QLabel {
  // background-color: #ffe600; }". Set on the container, the rule reaches the QLabels inside it,
  // and it replaces any style sheet the container had of its own.
  const QString sheet = QStringLiteral("QLabel { background-color: %0; }").arg(diffModifiedColour().name());
  if (before)
    before->setStyleSheet(sheet);
  if (after)
    after->setStyleSheet(sheet);
}

void highlightNamedLabels(const QList<QPair<QWidget*, QString>>& labels)
{
  // Unlike highlightLabels, this puts the sheet on the single label found by object name, so
  // neighbouring labels keep their look. Null widgets and names without a match are skipped.
  for (const auto& [widget, name] : labels) {
    if (!widget)
      continue;
    if (auto* label = widget->findChild<QVEXLabel*>(name, Qt::FindChildrenRecursively))
      label->setStyleSheet(
          QStringLiteral("QLabel { background-color: %0 }").arg(diffModifiedColour().name()));
  }
}

void highlightEnabledLabels(QWidget* before, QWidget* after)
{
  // The two sides use different object names for this label, whereas the run-time order label
  // below has the same name on both.
  highlightNamedLabels({{before, QVEXLabel::kObjectNamePrefix + QStringLiteral("beforeEnabled")},
                        {after, QVEXLabel::kObjectNamePrefix + QStringLiteral("afterEnabled")}});
}

void highlightRuntimeOrderLabels(QWidget* before, QWidget* after)
{
  highlightNamedLabels({{before, QVEXLabel::kObjectNamePrefix + QStringLiteral("RunTimeOrder")},
                        {after, QVEXLabel::kObjectNamePrefix + QStringLiteral("RunTimeOrder")}});
}

bool highlightTableDifferences(QAbstractItemModel* before, QAbstractItemModel* after)
{
  // False here means that nothing was compared; callers treat it the same as finding no
  // differences.
  if (!before || !after)
    return false;
  QList<int> modifiedBefore, onlyBefore, modifiedAfter, onlyAfter;
  QVEXCompareTableModels(before, after, modifiedBefore, onlyBefore, modifiedAfter, onlyAfter);
  // Each list goes back to the model it was counted in, because a flat number depends on the
  // column count: cell 9 is row 2, column 1 in a table of 4 columns, but row 1, column 4 in one of
  // 5.
  highlightCells(before, modifiedBefore, diffModifiedColour());
  highlightCells(before, onlyBefore, diffDeletedColour());
  highlightCells(after, modifiedAfter, diffModifiedColour());
  highlightCells(after, onlyAfter, diffAddedColour());
  // The result depends on what the comparison reported, not on whether a cell could be coloured.
  return !modifiedBefore.isEmpty() || !onlyBefore.isEmpty() || !modifiedAfter.isEmpty() ||
         !onlyAfter.isEmpty();
}

void highlightDeletedParameters(const QList<ui::wksp::diff::FormParameter>& deleted, QVEXQueryView* view)
{
  highlightParameters(deleted, view, diffDeletedColour());
}

void highlightAddedParameters(const QList<ui::wksp::diff::FormParameter>& added, QVEXQueryView* view)
{
  highlightParameters(added, view, diffAddedColour());
}

void highlightChangedParameter(const ui::param::model::Parameter* before, QVEXQueryView* beforeView,
                               const ui::param::model::Parameter* after, QVEXQueryView* afterView,
                               bool valueMark, bool secondMark)
{
  // With neither mark set the function stops before looking at custom editors, so their tables
  // aren't compared either.
  if ((!valueMark && !secondMark) || !before || !after || !beforeView || !afterView)
    return;
  const QColor colour = diffModifiedColour();
  // Custom editors registered under the parameter's name style themselves.
  const auto customBefore = beforeView->customParametersNamed(before->name());
  const auto customAfter = afterView->customParametersNamed(after->name());
  // The custom route needs editors on both sides and then replaces the ordinary one, as the return
  // after the loop shows. If just one side has custom editors, the code goes on to the parameter
  // widgets of that name.
  if (!customBefore.isEmpty() && !customAfter.isEmpty()) {
    // Editors are paired by their position in the two lists; entries beyond the shorter list have
    // no partner and are not styled.
    for (int i = 0; i < qMin(customBefore.size(), customAfter.size()); ++i) {
      const auto& [widgetBefore, styleBefore] = customBefore[i];
      const auto& [widgetAfter, styleAfter] = customAfter[i];
      auto* mapBefore = qobject_cast<QVEXConditionalMap*>(widgetBefore);
      auto* mapAfter = qobject_cast<QVEXConditionalMap*>(widgetAfter);
      auto* rangesBefore = qobject_cast<QVEXRangeTable*>(widgetBefore);
      auto* rangesAfter = qobject_cast<QVEXRangeTable*>(widgetAfter);
      auto* tableBefore = qobject_cast<QVEXTableWidget*>(widgetBefore);
      auto* tableAfter = qobject_cast<QVEXTableWidget*>(widgetAfter);
      auto* codeBefore = qobject_cast<QVEXCodeEditor*>(widgetBefore);
      auto* codeAfter = qobject_cast<QVEXCodeEditor*>(widgetAfter);
      // The first case that both widgets fit is taken. Maps and tables are compared whichever mark
      // is set, so a change of caption alone also runs the cell comparison; a code editor's
      // background is coloured only for a value mark.
      if (mapBefore && mapAfter) {
        highlightTableDifferences(mapBefore->tableModel(), mapAfter->tableModel());
      } else if (rangesBefore && rangesAfter) {
        highlightTableDifferences(rangesBefore->model(), rangesAfter->model());
      } else if (tableBefore && tableAfter && !styleBefore && !styleAfter) {
        // Reached only when neither table widget came with a style function. Tables that have one
        // on both sides are left to the last case, which calls those functions instead of
        // comparing cells.
        highlightTableDifferences(tableBefore->model(), tableAfter->model());
      } else if (codeBefore && codeAfter) {
        if (valueMark) {
          codeBefore->setPaperColour(colour);
          codeAfter->setPaperColour(colour);
        }
      } else if (styleBefore && styleAfter) {
        // Each function is given its own side's parameter name, as the two names come from
        // separate parameters.
        styleBefore(before->name(), colour);
        styleAfter(after->name(), colour);
      }
    }
    return;
  }
  QVEXParameter* widgetBefore = beforeView->parameterNamed(before->name());
  QVEXParameter* widgetAfter = afterView->parameterNamed(after->name());
  if (!widgetBefore || !widgetAfter)
    return;
  // A detailed comparison needs the same widget class on both sides. If the classes differ, say a
  // table against a plain field, the last branch colours each value as a whole.
  if (valueMark) {
    auto* tableBefore = qobject_cast<QVEXParameterGuiLineTable*>(widgetBefore);
    auto* tableAfter = qobject_cast<QVEXParameterGuiLineTable*>(widgetAfter);
    auto* multiBefore = qobject_cast<QVEXParameterMultiParam*>(widgetBefore);
    auto* multiAfter = qobject_cast<QVEXParameterMultiParam*>(widgetAfter);
    auto* authBefore = qobject_cast<QVEXParameterAuthenticator*>(widgetBefore);
    auto* authAfter = qobject_cast<QVEXParameterAuthenticator*>(widgetAfter);
    auto* xmlBefore = qobject_cast<QVEXParameterXmlFlattenOptions*>(widgetBefore);
    auto* xmlAfter = qobject_cast<QVEXParameterXmlFlattenOptions*>(widgetAfter);
    if (tableBefore && tableAfter) {
      highlightGuiLineTables(tableBefore, tableAfter, colour);
      // The parameter is styled as well as its cells, so the change shows at the level of the
      // field too.
      widgetBefore->styleValue(colour);
      widgetAfter->styleValue(colour);
    } else if (multiBefore && multiAfter) {
      // The comparison returns one list of names for each side, so an inner parameter is coloured
      // only in the views whose list names it.
      const auto [namesBefore, namesAfter] = QVEXCompareMultiParams(multiBefore, multiAfter);
      for (const QString& name : namesBefore)
        multiBefore->styleParameter(name, colour);
      for (const QString& name : namesAfter)
        multiAfter->styleParameter(name, colour);
    } else if (authBefore && authAfter) {
      const auto [namesBefore, namesAfter] = QVEXCompareAuthenticators(authBefore, authAfter);
      // Names are resolved in the authenticator's inner view, and styleNamed ignores those it
      // can't find there.
      for (const QString& name : namesBefore)
        styleNamed(authBefore->innerView(), name, colour);
      for (const QString& name : namesAfter)
        styleNamed(authAfter->innerView(), name, colour);
    } else if (xmlBefore && xmlAfter) {
      const auto [namesBefore, namesAfter] = QVEXCompareXmlFlattenOptions(xmlBefore, xmlAfter);
      xmlBefore->styleParamValues(namesBefore, colour);
      xmlAfter->styleParamValues(namesAfter, colour);
    } else {
      widgetBefore->styleValue(colour);
      widgetAfter->styleValue(colour);
    }
  }
  // Independent of the value branch: a change can mark the field, the label or both. The label is
  // highlighted in the same way for each widget class.
  if (secondMark) {
    widgetBefore->highlightLabel(colour);
    widgetAfter->highlightLabel(colour);
  }
}

void highlightChangedParameters(const QList<ui::wksp::diff::RegularParameterChange>& changes,
                                QVEXQueryView* before, QVEXQueryView* after)
{
  for (const auto& change : changes)
    highlightChangedParameter(change.before, before, change.after, after, change.valueChange.has_value(),
                              change.captionChange.has_value());
  // The format prompts' settings are compared as forms of their own.
  QVEXFormatPrompt* promptBefore = before ? before->findChild<QVEXFormatPrompt*>() : nullptr;
  // findChild searches the whole widget tree below the view and returns one prompt, or null. This
  // step doesn't depend on `changes`, so prompts are compared even when that list is empty.
  QVEXFormatPrompt* promptAfter = after ? after->findChild<QVEXFormatPrompt*>() : nullptr;
  if (promptBefore && promptAfter)
    highlightFormatPromptSettings(promptBefore, promptAfter);
}

void highlightFormatPromptSettings(QVEXFormatPrompt* before, QVEXFormatPrompt* after)
{
  if (!before || !after)
    return;
  const ui::param::model::Form* formBefore = before->settingsBoxQuery();
  const ui::param::model::Form* formAfter = after->settingsBoxQuery();
  // With no settings on either side there is nothing to compare, and no connections are made.
  if (!formBefore && !formAfter)
    return;
  // A side without settings compares as an empty form.
  const ui::param::model::Form empty(QStringList{});
  // The comparison is given the address of `empty`, which is declared first so that it outlives
  // the comparison.
  const ui::wksp::diff::RegularParameters comparison(formBefore ? formBefore : &empty,
                                                     formAfter ? formAfter : &empty, false, false);
  SettingsBoxMarks marksBefore;
  SettingsBoxMarks marksAfter;
  marksBefore.wholeColour = diffDeletedColour();
  marksAfter.wholeColour = diffAddedColour();
  // Only names are taken from the comparison, so the marks stay usable after it and the forms are
  // gone.
  for (const ui::param::model::Parameter* p : comparison.deleted)
    marksBefore.whole << p->name();
  for (const ui::param::model::Parameter* p : comparison.added)
    marksAfter.whole << p->name();
  // Each side stores its own parameter's name with the same pair of flags, so both settings boxes
  // show the same kind of mark.
  for (const auto& change : comparison.modified) {
    const bool valueMark = change.valueChange.has_value();
    const bool secondMark = change.captionChange.has_value();
    marksBefore.changed << SettingsBoxMarks::Changed{change.before->name(), valueMark, secondMark};
    marksAfter.changed << SettingsBoxMarks::Changed{change.after->name(), valueMark, secondMark};
  }
  // The connections live as long as the prompts, each with its own copy.
  QObject::connect(before, &QVEXFormatPrompt::aboutToShowSettingsBox, before,
                   [marks = std::move(marksBefore)](QVEXQueryView* view) { markSettingsBox(marks, view); });
  // The prompt is also the context object, so Qt drops the connection when the prompt is
  // destroyed. Each call connects anew: calling this twice for one pair applies both sets of marks
  // at every opening.
  QObject::connect(after, &QVEXFormatPrompt::aboutToShowSettingsBox, after,
                   [marks = std::move(marksAfter)](QVEXQueryView* view) { markSettingsBox(marks, view); });
  // Only the immediate mark on the prompts depends on there being differences; the connections
  // above are made either way.
  if (comparison.hasDifferences()) {
    before->styleSettings(diffModifiedColour());
    after->styleSettings(diffModifiedColour());
  }
}

void highlightFormDifferences(const ui::wksp::diff::RegularParameters& differences, QVEXQueryView* before,
                              QVEXQueryView* after)
{
  // Deleted parameters are looked up only in the before view and added ones only in the after
  // view. The modified step comes last and also compares the format prompts of the two views.
  highlightDeletedParameters(differences.deleted, before);
  highlightAddedParameters(differences.added, after);
  highlightChangedParameters(differences.modified, before, after);
}

void highlightIONodeDifferences(const ui::wksp::diff::ModifiedIONodeProperties& record, QWidget* before,
                                QWidget* after)
{
  auto* viewBefore = qobject_cast<QVEXQueryView*>(before);
  auto* viewAfter = qobject_cast<QVEXQueryView*>(after);
  // The widgets arrive as plain QWidgets, and qobject_cast gives null for a null pointer or
  // another class. Unless both are query views, neither side is marked.
  if (!viewBefore || !viewAfter)
    return;
  const QColor colour = diffModifiedColour();
  // The fields are found by fixed parameter names, so a view that lacks one of them is left
  // unmarked for that property.
  if (record.published) {
    styleNamed(viewBefore, QStringLiteral("PUBLISH"), colour);
    styleNamed(viewAfter, QStringLiteral("PUBLISH"), colour);
  }
  if (record.attributes) {
    styleNamed(viewBefore, QStringLiteral("ATTR_GROUP"), colour);
    styleNamed(viewAfter, QStringLiteral("ATTR_GROUP"), colour);
  }
}

void highlightDefinitionDifferences(const ui::wksp::diff::ModifiedUserParameterProperties& record,
                                    QVEXParameterDefinitionEditor* before,
                                    QVEXParameterDefinitionEditor* after)
{
  if (!before || !after)
    return;
  const QColor colour = diffModifiedColour();
  // The record describes the pair, not one side, so both editors get the same marks.
  for (QVEXParameterDefinitionEditor* editor : {before, after}) {
    if (record.defaultValue)
      editor->styleDefaultValue(colour);
    if (record.prompt)
      editor->stylePrompt(colour);
    if (record.published)
      editor->stylePublished(colour);
    if (record.required)
      editor->styleRequired(colour);
    if (record.attributeAssignment)
      editor->styleDisableAttrAssignment(colour);
  }
  if (record.configuration) {
    const auto& configuration = *record.configuration;
    // Any one of these four flags colours the configuration group as a whole. Codes alone don't:
    // they lead only to the finer marks below.
    const bool groupDiffers = configuration.kindChanged || configuration.settingsChanged ||
                              configuration.choiceChanged || configuration.extrasChanged;
    for (QVEXParameterDefinitionEditor* editor : {before, after}) {
      if (groupDiffers)
        editor->styleConfigurationGroup(colour);
      if (groupDiffers || !configuration.settingsCodes.isEmpty() || !configuration.choiceCodes.isEmpty()) {
        // The second argument keeps the two code lists apart: 0 goes with the settings codes, 1
        // with the choice codes. When groupDiffers is set, both calls are made even if their lists
        // are empty.
        editor->styleConfiguration(configuration.settingsCodes, 0, colour);
        editor->styleConfiguration(configuration.choiceCodes, 1, colour);
      }
    }
    // Editors that have a table on both sides get its cells compared as well, for any
    // configuration change, whatever the flags above say.
    if (before->tableModel() && after->tableModel())
      highlightTableDifferences(before->tableModel(), after->tableModel());
  }
  if (record.conditionalVisibility) {
    for (QVEXParameterDefinitionEditor* editor : {before, after}) {
      QVEXConditionalVisibilityPanel* panel = editor->getConditionalVisibilityPanel();
      if (!panel)
        continue;
      // The group box is coloured as soon as the record has a visibility part, before the single
      // clauses are looked at.
      panel->styleGroupBox(colour);
      // The style calls don't name a clause, so marks add up on the one panel: if clause 1 differs
      // in its value and clause 2 in its result, both the condition value and the "then" value are
      // coloured.
      for (const auto& clause : record.conditionalVisibility->clauses) {
        if (clause.parameterDiffers)
          panel->styleParamSelection(colour);
        if (clause.conditionDiffers)
          panel->styleOpSelection(colour);
        if (clause.valueDiffers)
          panel->styleConditionValue(colour);
        if (clause.resultDiffers)
          panel->styleThenValue(colour);
      }
      if (record.conditionalVisibility->elseStateDiffers)
        panel->styleElseValue(colour);
    }
  }
}

namespace {

// A pointer to a member function of Tab that takes a colour. It lets a property code pick the
// style method from an array instead of through a switch.
template <typename Tab>
using StyleOf = void (Tab::*)(const QColor&);

// Property codes 0 to 7 of a reader's and a writer's general tab.
const StyleOf<GeneralTabSource> kSourceStyles[] = {&GeneralTabSource::styleFeatureTypeName,
                                                   &GeneralTabSource::styleReader,
                                                   &GeneralTabSource::styleGeometryType,
                                                   &GeneralTabSource::styleMergeFeatureType,
                                                   &GeneralTabSource::styleMergeFilter,
                                                   &GeneralTabSource::styleMergeFilterType,
                                                   &GeneralTabSource::styleMergeFilterCaseSensitive,
                                                   &GeneralTabSource::styleDatabaseUserName};
// An entry's position is its code, so reordering or inserting entries changes what existing codes
// mark. The two arrays don't agree: code 2 styles the geometry type of a reader but the writer of
// a writer's tab.
const StyleOf<GeneralTabDestination> kDestinationStyles[] = {
    &GeneralTabDestination::styleFeatureTypeName, &GeneralTabDestination::styleNameQualifier,
    &GeneralTabDestination::styleWriter,          &GeneralTabDestination::styleGeometry,
    &GeneralTabDestination::styleEnableDynamic,   &GeneralTabDestination::styleSchemaSources,
    &GeneralTabDestination::styleSchemaDefName,   &GeneralTabDestination::styleAttributesToRemove};

// N is deduced from the array, so the range check follows its length. Both tabs must be non-null,
// which the caller ensures through its casts.
template <typename Tab, std::size_t N>
void styleCodes(const StyleOf<Tab> (&styles)[N], Tab* before, Tab* after, const QList<qint32>& codes,
                const QColor& colour)
{
  for (qint32 code : codes) {
    // With 8 entries, codes 0 to 7 pass while -1 and 8 are skipped. N is cast to a signed type so
    // that the comparison stays signed.
    if (code < 0 || code >= qint32(N))
      continue;
    const StyleOf<Tab> style = styles[std::size_t(code)];
    (before->*style)(colour);
    (after->*style)(colour);
  }
}

void highlightGeneralTabProperties(FeatureTypeGeneralTab* before, FeatureTypeGeneralTab* after,
                                   const ui::wksp::diff::RecordPropertyChanges& properties,
                                   const QColor& colour)
{
  if (!before || !after)
    return;
  auto* sourceBefore = qobject_cast<GeneralTabSource*>(before);
  auto* sourceAfter = qobject_cast<GeneralTabSource*>(after);
  auto* destinationBefore = qobject_cast<GeneralTabDestination*>(before);
  auto* destinationAfter = qobject_cast<GeneralTabDestination*>(after);
  // The record's kind and the class of both tabs have to agree before the codes are used, since
  // the same code stands for different properties on the two sorts of tab. Any other combination
  // marks nothing.
  if (sourceBefore && sourceAfter && properties.kind == 1)
    styleCodes(kSourceStyles, sourceBefore, sourceAfter, properties.codes, colour);
  else if (destinationBefore && destinationAfter && properties.kind == 2)
    styleCodes(kDestinationStyles, destinationBefore, destinationAfter, properties.codes, colour);
}

// Marks the header of tab `tab` of the feature-type pages that hold the two
// widgets (the tab sits in the page's tab widget: its stack, then the tab
// widget).
void markEnclosingTabs(QWidget* before, QWidget* after, const QColor& colour, int tab)
{
  // Climbs from each widget's parent to the nearest enclosing page. Callers check both widgets for
  // null beforehand, and a header is marked only if both pages are found.
  FeatureTypeProperties* pageBefore = nullptr;
  FeatureTypeProperties* pageAfter = nullptr;
  for (QWidget* up = before->parentWidget(); up && !pageBefore; up = up->parentWidget())
    pageBefore = qobject_cast<FeatureTypeProperties*>(up);
  for (QWidget* up = after->parentWidget(); up && !pageAfter; up = up->parentWidget())
    pageAfter = qobject_cast<FeatureTypeProperties*>(up);
  if (pageBefore && pageAfter) {
    pageBefore->styleFeatureTypePropertiesTab(colour, tab);
    pageAfter->styleFeatureTypePropertiesTab(colour, tab);
  }
}

// Writes each code as a decimal string, in the same order: 3 and 12 become "3" and "12". The
// attribute tab's style methods are given the codes in this form.
QStringList codeTexts(const QList<qint32>& codes)
{
  QStringList texts;
  for (qint32 code : codes)
    texts << QString::number(code);
  return texts;
}

} // namespace

void highlightFeatureTypeDifferences(const std::optional<ui::wksp::diff::RegularParameters>& parameters,
                                     const std::optional<ui::wksp::diff::RecordPropertyChanges>& properties,
                                     FeatureTypeProperties* before, FeatureTypeProperties* after)
{
  if (!before || !after)
    return;
  const QColor colour = diffModifiedColour();
  FeatureTypeGeneralTab* generalBefore = before->currentGeneralTab();
  FeatureTypeGeneralTab* generalAfter = after->currentGeneralTab();
  // Parameters can only be marked when both general tabs exist and each has a current query view.
  if (parameters && generalBefore && generalAfter && generalBefore->currentQueryView() &&
      generalAfter->currentQueryView())
    highlightFormDifferences(*parameters, generalBefore->currentQueryView(),
                             generalAfter->currentQueryView());
  // The general tabs may still be null here; the helper checks for that itself.
  if (properties)
    highlightGeneralTabProperties(generalBefore, generalAfter, *properties, colour);
  // The header of tab 0 is marked as soon as either part is present, even if the fields inside
  // couldn't be reached above.
  if (parameters || properties) {
    before->styleFeatureTypePropertiesTab(colour, 0);
    after->styleFeatureTypePropertiesTab(colour, 0);
  }
}

void highlightUserAttributes(UserAttributesTab* before, UserAttributesTab* after,
                             const ui::wksp::diff::RecordPropertyChanges& properties)
{
  if (!before || !after)
    return;
  const QColor colour = diffModifiedColour();
  // Only one of the two lists is used: if both are present, the attribute definition wins. The
  // same codes are marked on both sides.
  if (properties.attributeDefinition) {
    before->styleAttributeDefinition(codeTexts(*properties.attributeDefinition), colour);
    after->styleAttributeDefinition(codeTexts(*properties.attributeDefinition), colour);
  } else if (properties.attributesToRead) {
    before->styleAttributeToRead(codeTexts(*properties.attributesToRead), colour);
    after->styleAttributeToRead(codeTexts(*properties.attributesToRead), colour);
  }
  // The header of tab 1 is marked whichever list was used, and also when neither was present.
  markEnclosingTabs(before, after, colour, 1);
}

void highlightFeatureTypeTable(QTableWidget* before, QTableWidget* after)
{
  if (!before || !after || !before->model() || !after->model())
    return;
  // The call colours the cells as it compares them. Its result then decides whether the header of
  // tab 2 is marked, so equal tables leave the tab as it was.
  if (!highlightTableDifferences(before->model(), after->model()))
    return;
  markEnclosingTabs(before, after, diffModifiedColour(), 2);
}

void highlightDocumentProperty(const QString& name, QVEXDocumentPropertiesWidget* before,
                               QVEXDocumentPropertiesWidget* after)
{
  // Nothing is compared here: naming a property is enough to have it marked on both sides, so
  // callers pass only those that differ.
  if (!before || !after)
    return;
  // The history shows as one text field, marked like the others.
  before->styleProperty(name, diffModifiedColour());
  after->styleProperty(name, diffModifiedColour());
}
