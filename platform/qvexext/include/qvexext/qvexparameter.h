#pragma once
// One field of a parameter form: the editor widget of one live parameter,
// with its label (placed by the view in the column beside it), an optional
// auxiliary control (browse or user-parameter button) and the validation
// message shown under the editor. Edits go into the parameter's value at
// once (passwords when both entries agree), so rules that depend on the
// value act while the user types.

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QHBoxLayout;
class QToolButton;
class QVEXQueryView;

namespace ui::param::model {
class Parameter;
class Validator;
} // namespace ui::param::model

class QVEXParameter : public QWidget
{
  Q_OBJECT
public:
  explicit QVEXParameter(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);
  ~QVEXParameter() override;

  ui::param::model::Parameter* parameter() const;
  QString name() const { return m_name; }

  // Null for kinds without a label (groups, messages).
  QLabel* label() const { return m_label; }
  QWidget* editorWidget() const { return m_editor; }
  QWidget* auxiliaryControl() const { return m_auxiliary; }
  // The validation message beside the editor (hidden while valid); made
  // when first needed, as most fields of a large form never show one.
  QLabel* messageLabel() const;

  // The value the widget holds, in the parameter's stored form.
  QString value() const;
  // Shows the value in the widget and stores it in the parameter.
  void setToValue(const QString& value);
  // Shows the parameter's current value.
  void refreshFromModel();
  // Rebuilds choice lists from the definition's config (and the context).
  virtual void rebuildChoicesFromConfig() {}

  // The field's own validator (required, range, integer, existing file,
  // confirmation ...); it is in the view's validation set.
  ui::param::model::Validator* getValidator() const;
  // Extra validators of a caller; they join the view's validation set and
  // their messages show beside the field too.
  void addValidator(ui::param::model::Validator* validator);
  void removeValidator(ui::param::model::Validator* validator);
  // A caller's check of the editor's value, made with the field's own
  // check on every change (so its message follows the text as typed).
  using ValueCheck = std::function<bool(const QString& value, QString& message)>;
  void setValueCheck(ValueCheck check);
  // Checks the widget's value now (and updates the message).
  void validate();
  bool isValid() const;

  // Hides or shows the field and its label.
  void setHidden(bool hidden);
  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return m_readOnly; }

  // Comparison styling: the colour of the value (recorded, see styledValue()).
  void styleValue(const QColor& colour);
  QColor styledValue() const { return m_styledValue; }
  virtual void highlightLabel(const QColor& colour);

  // Editors of the field that a comparison styles on their own (a
  // conditional map, a range table, a code editor), each with its styling
  // function (may be empty); the view registers them under the name.
  virtual QList<QPair<QWidget*, std::function<void(const QString& name, const QColor&)>>>
  customEditors() const
  {
    return {};
  }

  // A kind with a dialog of its own (file, folder, colour, attribute list,
  // table) can be edited through that dialog alone.
  virtual bool offersOwnDialog() const { return false; }
  virtual bool runOwnDialog(QWidget* parent);

  // The user-parameter button ("$(NAME)" picker); null when the field takes
  // no references.
  QToolButton* userParameterButton() const { return m_userParameterButton; }
  // Its menu: the user parameters as "$(NAME)" and "Create User
  // Parameter..." (made on first use; null without the button).
  QMenu* userParameterMenu();

  // Icons of the parameter kinds: 2 private, 3 published, 4 deployment,
  // 5 deployment with a local value.
  static QString iconPath(int kind);
  static QIcon icon(int kind);
  static const QString kMenuButtonStyleSheet;

  // True while the field stores its own edit in the parameter.
  bool isCommitting() const { return m_committing; }

  void setView(QVEXQueryView* view);
  QVEXQueryView* view() const;

signals:
  void valueChanged(const QString& value);

protected:
  // The widget's value in stored form, and showing a stored value.
  virtual QString editorValue() const = 0;
  virtual void showValue(const QString& value) = 0;
  virtual void applyReadOnly(bool readOnly);
  // Shows the colour of styleValue (an invalid colour takes it away); the
  // base fills the editor with it.
  virtual void applyValueStyle(const QColor& colour);
  // Checks the editor's value; false with a message when it is refused.
  // The base checks a required value.
  virtual bool check(const QString& value, QString& message) const;
  // Whether an empty value is refused.
  bool required() const;
  // True while the widget is filled from the model (no commit then).
  bool isLoading() const { return m_loading; }

  // Builds the row: the label, the editor and an auxiliary control.
  void setEditorWidget(QWidget* editor);
  void setAuxiliaryControl(QWidget* control);
  void createLabel();
  // Adds the user-parameter button when the context takes references.
  void addUserParameterButtonIfAccepted();
  // Called by the kinds when the user changed the editor: validates and
  // stores the value in the parameter.
  void editorChanged();
  // Stores a value in the parameter (no-op while loading or unchanged).
  virtual void commitValue(const QString& value);

  QHBoxLayout* rowLayout() const { return m_row; }

private:
  void insertReference(const QString& name);
  void createUserParameterFromField();
  void updateMessage();

  QPointer<ui::param::model::Parameter> m_parameter;
  QString m_name;
  QVEXQueryView* m_view = nullptr; // the view owns this field
  QLabel* m_label = nullptr;
  QWidget* m_editor = nullptr;
  QWidget* m_auxiliary = nullptr;
  mutable QLabel* m_message = nullptr;
  QHBoxLayout* m_row = nullptr;
  QToolButton* m_userParameterButton = nullptr;
  QMenu* m_userParameterMenu = nullptr;
  ui::param::model::Validator* m_validator = nullptr;
  QList<QPointer<ui::param::model::Validator>> m_extraValidators;
  ValueCheck m_valueCheck;
  QColor m_styledValue;
  bool m_readOnly = false;
  bool m_loading = false;
  bool m_committing = false;

  friend class QVEXParameterFieldValidator;
};
