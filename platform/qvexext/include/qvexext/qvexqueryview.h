#pragma once
// Shows a parameter form as fields, one per parameter, in the form's order:
// groups as boxes holding their members, a label column, the editors and
// the validation message under each editor. Edits go into the form at once,
// so visibility rules act while the user types: an active choice shows the
// group of the chosen entry, an active group switches its members on and
// off, and the definitions' conditional visibility hides and shows fields.
// Definition lines the form could not read and unknown GUI types are named
// in a warning row at the top (and logged once); an unknown type is edited
// as text.

#include "vexuicore/valuetypes.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QStringList>

#include <functional>

class QGridLayout;
class QLabel;
class QVEXFormatPrompt;
class QVEXParameter;
class QVEXParameterGroup;
class QVEXQueryDialog;

namespace ui::param::model {
class Form;
class ValidateFields;
} // namespace ui::param::model

// Styling of a comparison: called for each parameter the caller styles.
class QVEXQueryViewStyleHook
{
public:
  virtual ~QVEXQueryViewStyleHook() = default;
  virtual void styleParameter(const QString& name, const QColor& colour);
};

class QVEXQueryView : public QScrollArea
{
  Q_OBJECT
public:
  // Takes ownership of the form when it has no other Qt parent.
  QVEXQueryView(ui::param::model::Form* form, QWidget* parent = nullptr,
                QVEXFormatPrompt* formatPrompt = nullptr, QVEXQueryDialog* dialog = nullptr,
                bool populate = true);
  ~QVEXQueryView() override;

  QPointer<ui::param::model::Form> form() const { return m_form; }
  bool isPanel = false;
  // Every field's validator; valid while every shown, enabled field is.
  ui::param::model::ValidateFields* validator() const { return m_validator; }
  QVEXQueryDialog* dialog() const { return m_dialog; }

  virtual void setReadOnly(bool readOnly);
  bool isReadOnly() const { return m_readOnly; }

  // Pending edits (an open table cell, an unconfirmed password) into the form.
  void commitViewChanges();
  // The form's own parameters only.
  void queryValues(bool includeHidden, QHash<QString, QString>& values,
                   QHash<QString, QString>& annotations) const;
  void setQueryValues(const QHash<QString, QString>& values, bool updateWidgets = true);

  QVEXStringPairList helpContexts() const;

  QVEXParameter* parameterNamed(const QString& name) const;
  QVEXParameterGroup* parameterGroupNamed(const QString& name) const;
  // Custom editors registered under a parameter's name, with their styling
  // function (may be empty): the fields' own (conditional maps, range
  // tables, code editors) and those a caller places beside the fields.
  QList<QPair<QWidget*, std::function<void(const QString& name, const QColor&)>>>
  customParametersNamed(const QString& name) const;
  void registerCustomParameter(const QString& name, QWidget* widget,
                               std::function<void(const QString& name, const QColor&)> style = {});
  // Every field, in form order.
  QList<QVEXParameter*> parameters() const { return m_parameters; }

  void setHorizontalScroll(Qt::ScrollBarPolicy policy);
  void conserveHorizontalSpace();
  // Rebuilds every field from the form.
  void updateFromQuery();
  void updateLimitHeight();
  void openTopLevelDisclosureGroups();
  void closeTopLevelDisclosureGroups();

  virtual QHash<QString, QString> renameTableA() const { return {}; }
  virtual QHash<QString, QString> renameTableB() const { return {}; }

  void setStyleHook(QVEXQueryViewStyleHook* hook) { m_styleHook = hook; }
  QVEXQueryViewStyleHook* styleHook() const { return m_styleHook; }

  // The warning row naming rejected definition lines and unknown types
  // (null when every line was read).
  QLabel* warningRow() const { return m_warning; }
  QStringList definitionProblems() const { return m_problems; }
  // The first message of an invalid shown field ("" when all are valid).
  QString firstProblem() const;
  // The field that holds the keyboard focus (null for none).
  QVEXParameter* currentParameter() const;

signals:
  void parameterChanged(const QString& name, const QString& value);
  void parameterAnnotationChanged(const QString& name, const QString& annotation);
  void helpContextChanged(const QVEXStringPairList& contexts);

private:
  void populate();
  void clearFields();
  void addFields(const QStringList& names, QGridLayout* layout, QWidget* parent);
  void addField(QVEXParameter* field, QGridLayout* layout);
  void noteDefinitionProblems();
  void formValueChanged(const QString& name, const QString& value);
  void applyActiveChoices();
  void syncVisibility();
  void revalidateAll();

  QPointer<ui::param::model::Form> m_form;
  QVEXQueryDialog* m_dialog = nullptr;
  QVEXFormatPrompt* m_formatPrompt = nullptr;
  ui::param::model::ValidateFields* m_validator = nullptr;
  QWidget* m_contents = nullptr;
  QLabel* m_warning = nullptr;
  QList<QVEXParameter*> m_parameters;
  QHash<QString, QVEXParameter*> m_byName;
  QHash<QString, QList<QPair<QPointer<QWidget>, std::function<void(const QString&, const QColor&)>>>>
      m_custom;
  QStringList m_problems;
  QHash<QString, QString> m_lastActive; // active choice -> value its groups were set for
  QVEXQueryViewStyleHook* m_styleHook = nullptr;
  bool m_readOnly = false;
  bool m_syncing = false;
  bool m_quiet = false; // values set without showing them
};
