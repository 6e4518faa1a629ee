#pragma once
// A live form: parameters with values, built from GUI lines or from a
// definition form. Groups are parameters whose members follow them
// (depth-first order).

#include "ui/param/def/form.h"
#include "ui/param/def/iuicontext.h"
#include "ui/param/model/annotation.h"
#include "vexuicore/valuetypes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace ui::param::model {

class Parameter;
class ValidateFields;

class Form : public QObject
{
  Q_OBJECT
public:
  // Lines are GUI lines, DEFAULT_MACRO/DEFAULT_VALUE lines (before or after
  // their GUI line; the last one for a name wins), comments and empty
  // lines. A name is defined once: a later GUI line for the same name is
  // ignored. Lines that do not parse are skipped and kept in
  // rejectedLines(). The form never owns the context.
  explicit Form(const QStringList& lines, const ui::param::def::IUIContext* context = nullptr,
                QObject* parent = nullptr);
  explicit Form(const ui::param::def::Form& definition, const ui::param::def::IUIContext* context = nullptr,
                QObject* parent = nullptr);
  // An empty form, filled line by line with parseGuiLine.
  explicit Form(const ui::param::def::IUIContext* context, QObject* parent = nullptr);

  ~Form() override;

  // Adds one line as the constructor reads it: a GUI line appends its
  // parameter (into a group read earlier that lists it, else at the top;
  // a group takes in the listed parameters already at the top), a default
  // line sets the default and value of its parameter or is kept for a
  // GUI line that follows. False (and the line kept in rejectedLines())
  // for a line that does not parse or a name already defined.
  bool parseGuiLine(const QString& line);

  Parameter* parameterByName(const QString& name, bool includeGroups = false) const;
  QStringList parameterNames() const;
  QStringList rootParameterNames() const;
  int count() const;
  // Every parameter, groups too, in the depth-first order of parameterNames().
  const QList<Parameter*>& allParameters() const { return parameters_; }

  // Name -> value of the parameters that carry a value (groups and
  // messages excluded); hidden parameters only with includeHidden.
  QHash<QString, QString> toDict(bool includeHidden = false) const;
  void setValues(const QHash<QString, QString>& values);
  void setDefaultValue(const QString& name, const QString& value);
  // For a parameter of the form the same as setDefaultValue; any other name
  // is kept as a default macro of the form (written back by
  // toStringList(true) as a "DEFAULT_MACRO" line).
  void setDefaultMacroValue(const QString& name, const QString& value);
  // The default macros of names that are not parameters of the form: the
  // lines' DEFAULT_MACRO/DEFAULT_VALUE lines without a GUI line and those
  // set by setDefaultMacroValue.
  QHash<QString, QString> defaultMacroValues() const;

  QHash<QString, Annotation> annotations() const { return annotations_; }
  void setAnnotation(const QString& name, const Annotation& annotation);
  // Asks the context for the user parameters/attributes the choices list;
  // the stand-in re-reads the attribute names into ATTR/ATTRLIST choices.
  void updateUserParametersOrAttributesFromQuery(const ui::param::def::IUIContext* context = nullptr);

  // Valid while every parameter's validators are.
  ValidateFields* validator();

  const ui::param::def::Form& definition() const { return definition_; }
  void updateDefinition(const ui::param::def::Form& definition);
  // The form as GUI lines; withDefaults puts "DEFAULT_VALUE" lines in
  // front of the GUI lines of parameters that have a value.
  QStringList toStringList(bool withDefaults) const;
  bool hasVisibleParameters() const;

  // Structure edits.
  void insertParameter(const ui::param::def::Parameter& parameter, const QString& afterName,
                       int position = -1, bool inGroup = false);
  void removeParameter(const QString& name);
  // Removes the parameters hidden for a lasting reason (hidden by their
  // definition, by the user, context, owner or caller, or "__" helpers)
  // that no other parameter refers to (by "$(NAME)" in a value or default,
  // or in a condition); a group goes only together with all its members.
  void removeUnreferencedHiddenParameters();
  void appendGroup(const QString& name, const QString& title, const QStringList& members);
  void appendMessage(const QString& name, const QString& text);

  // The group holding the parameter ("" at top level) and the member before
  // it ("" when first); false when the name is unknown.
  bool parameterGroupLocation(const QString& name, QString& group, QString& predecessor) const;
  Parameter* groupContainingParameter(const QString& name) const;

  void beginBatchUpdate();
  void endBatchUpdate();

  QString toolTip(const QString& name, const QStringList& extra) const;
  void setHelpContexts(const QVEXStringPairList& contexts);
  QVEXStringPairList helpContexts() const { return helpContexts_; }
  void setLocalizationContext(const QString& context) { localizationContext_ = context; }
  QString localizationContext() const { return localizationContext_; }
  void setLocalize(bool localize) { localize_ = localize; }
  bool localize() const { return localize_; }
  void setDefaultsContext(const QString& context) { defaultsContext_ = context; }
  QString defaultsContext() const { return defaultsContext_; }

  const ui::param::def::IUIContext* context() const { return context_; }
  void setTitle(const QString& title);
  QString title() const;
  // The lines the constructor could not read.
  QStringList rejectedLines() const { return rejectedLines_; }

  // Lines "<indent><NAME> <quoted value>" for every value of the form,
  // overrides replacing values; context and path are written as the first
  // line ("<indent>--<context> <quoted path>") when the context is set.
  static QStringList commandLinesForForm(const Form& form, const QString& context, const QString& path,
                                         const QHash<QString, QString>& overrides,
                                         const QString& indent = QStringLiteral("    "),
                                         bool includeHidden = false);

  // Reads GUI and default lines into a definition form (the constructor's
  // reader, usable without a live form).
  static ui::param::def::Form definitionFromLines(const QStringList& lines, QStringList* rejected = nullptr);

signals:
  void parameterValueChanged(const QString& name, const QString& value);
  // One signal per batch (or per single change outside a batch).
  void valuesChanged();
  void definitionChanged();

private:
  friend class Parameter;
  void rebuild(const QHash<QString, QString>& keepValues);
  void parameterChanged(const QString& name, const QString& value);
  void applyConditions();

  ui::param::def::Form definition_;
  const ui::param::def::IUIContext* context_ = nullptr;
  QList<Parameter*> parameters_; // depth-first
  QHash<QString, Annotation> annotations_;
  ValidateFields* validator_ = nullptr;
  QVEXStringPairList helpContexts_;
  QString localizationContext_;
  bool localize_ = false;
  QString defaultsContext_;
  QStringList rejectedLines_;
  QList<ui::param::def::guitype::DefaultLine> defaultMacros_; // names outside the form, in order
  int batchDepth_ = 0;
  bool batchChanged_ = false;
};

} // namespace ui::param::model
