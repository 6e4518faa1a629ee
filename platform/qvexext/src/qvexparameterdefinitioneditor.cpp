/*
 * Edits a parameter definition together with its type-specific configuration and visibility
 * condition. setDefinition() stores a working copy and populate() fills the widgets from it,
 * remembering what it showed; getDefinition() copies the working definition and applies what the
 * user changed. Edits are reported through emitEdited(), which is silent while populate() runs or
 * the editor is read-only. buildConfiguration() creates the widgets for the type's family and
 * configFromWidgets() reads them back as config text, so the two must agree on families, object
 * names and table columns. A type change produces a new working copy and populates again.
 */
#include "qvexext/qvexparameterdefinitioneditor.h"

#include "qvexext/qvexconditionalvisibilitypanel.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexdisclosuregroupbox.h"
#include "qvexext/qvexhighlightdelegate.h"
#include "qvexext/qvexparameterpassword.h"
#include "ui/param/def/iuicontext.h"
#include "ui/param/model/stringvalidator.h"
#include "ui/param/model/validatefields.h"
#include "vexuicore/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace def = ui::param::def;
using def::guitype::Type;

namespace {

// Checks the name field against the editor's rules.
class NameValidateFunc : public ui::param::model::StringValidateFunc
{
public:
  explicit NameValidateFunc(const QVEXParameterDefinitionEditor* editor) : editor_(editor) {}
  bool validate(const QString& text, QString& message) const override
  {
    // nameProblem() reads the name field itself, so the field must hold the new text before the
    // validator is given it. Both the textChanged handler and populate() keep this order.
    Q_UNUSED(text);
    message = editor_->nameProblem();
    return message.isEmpty();
  }

private:
  const QVEXParameterDefinitionEditor* editor_;
};

// Type codes with the same kind of configuration share a family. A new family needs a case in both
// buildConfiguration() and configFromWidgets(), or its config cannot be edited.
enum class Family
{
  None,       // no configuration of its own
  Raw,        // a configuration token edited as text
  List,       // CHOICE, LISTBOX: values
  Encoded,    // CHOICE_ENCODED: values shown decoded
  Lookup,     // LOOKUP_CHOICE, STRING_OR_LOOKUP_CHOICE: display, value, icon
  Active,     // ACTIVECHOICE_LOOKUP: display, value, group opened
  Checkbox,   // checked and unchecked values
  Color,      // with or without alpha
  Range,      // slider limits
  Number,     // INTEGER, FLOAT limits
  FileFilter, // FILENAME, FILEMUSTEXIST filters
  Table,      // TABLE columns
  Group       // members, edited in the builder's tree
};

Family familyOf(int code)
{
  switch (code) {
  case Type::kChoice:
  case Type::kListbox:
  case Type::kListboxDynamic:
    return Family::List;
  case Type::kChoiceEncoded:
    return Family::Encoded;
  case Type::kLookupChoice:
  case Type::kStringOrLookupChoice:
    return Family::Lookup;
  case Type::kActiveChoiceLookup:
    return Family::Active;
  case Type::kCheckbox:
    return Family::Checkbox;
  case Type::kColor:
  case Type::kColorEncoded:
    return Family::Color;
  case Type::kRangeSlider:
    return Family::Range;
  case Type::kInteger:
  case Type::kFloat:
    return Family::Number;
  case Type::kFilename:
  case Type::kFileMustExist:
    return Family::FileFilter;
  case Type::kTable:
    return Family::Table;
  case Type::kGroup:
  case Type::kNamedGroup:
  case Type::kActiveGroup:
  case Type::kDisclosureGroup:
  case Type::kActiveDisclosureGroup:
    return Family::Group;
  case Type::kPassword:
  case Type::kPasswordConfirm:
  case Type::kCoordsys:
  case Type::kEncoding:
  case Type::kAttr:
  case Type::kAttrList:
  case Type::kNamedDbConnection:
  case Type::kNamedConnection:
    return Family::Raw;
  // Types without a case get no configuration widgets, and configFromWidgets() returns their
  // config token as it was.
  default:
    return Family::None;
  }
}

bool isPasswordType(int code) { return code == Type::kPassword || code == Type::kPasswordConfirm; }

bool isChoiceFamily(Family f)
{
  return f == Family::List || f == Family::Encoded || f == Family::Lookup || f == Family::Active;
}

// A field of a config entry: quoted when it holds a separator.
QString quoteField(const QString& text)
{
  QString clean = text;
  // Quotes inside the text are dropped, as they would end the quoted field early: a "b",c becomes
  // "a b,c".
  clean.remove(QLatin1Char('"'));
  if (clean.contains(QLatin1Char(' ')) || clean.contains(QLatin1Char('%')) ||
      clean.contains(QLatin1Char(',')))
    return QLatin1Char('"') + clean + QLatin1Char('"');
  return clean;
}

// A display text of a lookup entry: encoded when it holds a separator.
QString encodeDisplay(const QString& text)
{
  // A < is encoded as well, because plain text such as <space> would otherwise be read as an
  // encoded blank.
  if (text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('%')) || text.contains(QLatin1Char(',')) ||
      text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('<')))
    return ui::core::vexParsableTextEncode(text);
  return text;
}

QString numberText(const std::optional<double>& value)
{
  // Fifteen significant digits keep decimal input as typed, so 0.1 stays 0.1. An unset limit
  // becomes an empty text, not 0.
  return value ? QString::number(*value, 'g', 15) : QString();
}

// The configuration a newly chosen type starts with.
QString defaultConfigFor(int code)
{
  // Blanks are written as <space>, since a plain blank separates the parts of a GUI line. Types
  // not listed here start with an empty config.
  switch (code) {
  case Type::kChoice:
  case Type::kListbox:
    return QStringLiteral("Choice1%Choice2");
  case Type::kChoiceEncoded:
    return QStringLiteral("Choice<space>1%Choice<space>2");
  case Type::kLookupChoice:
  case Type::kStringOrLookupChoice:
  case Type::kActiveChoiceLookup:
    return QStringLiteral("Yes,YES%No,NO");
  case Type::kCheckbox:
    return QStringLiteral("YES%NO");
  case Type::kColor:
  case Type::kColorEncoded:
    return QStringLiteral("COLOR_SPEC%RGB");
  case Type::kRangeSlider:
    return QStringLiteral("0%100%0%ON%INCR,1");
  case Type::kFilename:
  case Type::kFileMustExist:
    return QStringLiteral("All_Files(*)|*");
  case Type::kTable:
    return QStringLiteral("COLUMN1:TEXT:Column<space>1");
  case Type::kMultiParameter:
    return QStringLiteral("GUI<space>TEXT<space>VALUE1<space>Value<space>1:");
  case Type::kReaderPrompt:
  case Type::kWriterPrompt:
    return QStringLiteral("FORMAT%DATASET");
  default:
    return QString();
  }
}

// Types offered for a definition: groups change only into groups, messages
// only into messages, everything else into anything but these.
QStringList offeredTypes(int code)
{
  QStringList types;
  const QStringList known = Type::knownTypes();
  // Relies on the group type codes forming one unbroken range from kGroup to
  // kActiveDisclosureGroup.
  const bool group = code >= Type::kGroup && code <= Type::kActiveDisclosureGroup;
  const bool message = code == Type::kMessage || code == Type::kNamedMessage;
  for (int i = 0; i < known.size(); ++i) {
    // Relies on knownTypes() listing the keywords in the order of their codes, starting at 1:
    // index 0 is code 1.
    const int c = i + 1;
    const bool isGroup = c >= Type::kGroup && c <= Type::kActiveDisclosureGroup;
    const bool isMessage = c == Type::kMessage || c == Type::kNamedMessage;
    // The unnamed kinds keep their generated names: no other type turns into one.
    if ((c == Type::kGroup || c == Type::kMessage) && c != code)
      continue;
    // Both tests must agree, so a group meets groups, a message meets messages, and for other
    // types both flags are false on either side.
    if (group == isGroup && message == isMessage)
      types << known[i];
  }
  return types;
}

void setHighlight(QWidget* widget, const QColor& colour)
{
  if (!widget)
    return;
  // An invalid colour clears the style sheet, which is how a mark is taken away again.
  widget->setStyleSheet(colour.isValid() ? QStringLiteral("background-color: %1;").arg(colour.name())
                                         : QString());
}

} // namespace

QVEXParameterDefinitionEditor::QVEXParameterDefinitionEditor(const def::IUIContext* context, QWidget* parent)
    : QWidget(parent), context_(context)
{
  setObjectName(QStringLiteral("parameterDefinitionEditor"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);

  typeCombo_ = new QComboBox(this);
  typeCombo_->setObjectName(QStringLiteral("typeCombo"));
  form->addRow(tr("Type:"), typeCombo_);

  auto* nameBox = new QWidget(this);
  auto* nameLayout = new QVBoxLayout(nameBox);
  nameLayout->setContentsMargins(0, 0, 0, 0);
  nameEdit_ = new QLineEdit(nameBox);
  nameEdit_->setObjectName(QStringLiteral("nameEdit"));
  nameMessage_ = new QLabel(nameBox);
  nameMessage_->setObjectName(QStringLiteral("nameMessage"));
  nameMessage_->setStyleSheet(QStringLiteral("color: #c0392b;"));
  nameMessage_->setWordWrap(true);
  nameMessage_->hide();
  nameLayout->addWidget(nameEdit_);
  nameLayout->addWidget(nameMessage_);
  form->addRow(tr("Name:"), nameBox);

  promptEdit_ = new QLineEdit(this);
  promptEdit_->setObjectName(QStringLiteral("promptEdit"));
  form->addRow(tr("Prompt:"), promptEdit_);

  defaultCombo_ = new QComboBox(this);
  defaultCombo_->setObjectName(QStringLiteral("defaultCombo"));
  defaultCombo_->setEditable(true);
  defaultCombo_->setInsertPolicy(QComboBox::NoInsert);
  deploymentButton_ = new QToolButton(this);
  deploymentButton_->setObjectName(QStringLiteral("deploymentButton"));
  deploymentButton_->setText(QStringLiteral("$"));
  deploymentButton_->setToolTip(tr("Use a deployment parameter as the default value"));
  deploymentButton_->setPopupMode(QToolButton::InstantPopup);
  deploymentMenu_ = new QMenu(deploymentButton_);
  deploymentMenu_->setObjectName(QStringLiteral("deploymentMenu"));
  deploymentButton_->setMenu(deploymentMenu_);
  // The menu is filled at each opening, so deployment parameters added in the meantime appear in
  // it.
  connect(deploymentMenu_, &QMenu::aboutToShow, this, &QVEXParameterDefinitionEditor::fillDeploymentMenu);
  auto* defaultRow = new QHBoxLayout;
  defaultRow->addWidget(defaultCombo_, 1);
  defaultRow->addWidget(deploymentButton_);
  form->addRow(tr("Default Value:"), defaultRow);

  publishedCheck_ = new QCheckBox(tr("Published"), this);
  publishedCheck_->setObjectName(QStringLiteral("publishedCheck"));
  requiredCheck_ = new QCheckBox(tr("Required"), this);
  requiredCheck_->setObjectName(QStringLiteral("requiredCheck"));
  disableAttrCheck_ = new QCheckBox(tr("Disable Attribute Assignment"), this);
  disableAttrCheck_->setObjectName(QStringLiteral("disableAttrCheck"));
  auto* flags = new QHBoxLayout;
  flags->addWidget(publishedCheck_);
  flags->addWidget(requiredCheck_);
  flags->addWidget(disableAttrCheck_);
  flags->addStretch(1);
  form->addRow(QString(), flags);

  configGroup_ = new QVEXDisclosureGroupBox(tr("Configuration"), this);
  configGroup_->setObjectName(QStringLiteral("configurationGroup"));
  // Installed empty at this point; buildConfiguration() adds its contents widget to this layout
  // and depends on its being there.
  new QVBoxLayout(configGroup_);
  layout->addWidget(configGroup_);

  conditionPanel_ = new QVEXConditionalVisibilityPanel(this);
  layout->addWidget(conditionPanel_);
  layout->addStretch(1);

  table_ = new QStandardItemModel(this);

  validator_ = new ui::param::model::ValidateFields(this);
  nameValidator_ = new ui::param::model::SingleStringValidator(this);
  nameValidator_->setFunction(new NameValidateFunc(this));
  nameValidator_->setOptions(ui::param::model::SingleStringValidator::kEmptyIsValid); // the function decides
  validator_->add(nameValidator_);

  // Shows the problem while the user types. It also runs when populate() sets the name, which is
  // why populate() hides the message afterwards.
  connect(nameEdit_, &QLineEdit::textChanged, this, [this] {
    nameValidator_->setText(nameEdit_->text());
    const QString problem = nameValidator_->message();
    nameMessage_->setText(problem);
    nameMessage_->setVisible(!problem.isEmpty());
  });
  // Return confirms the name in addition to the plain edit report, which also comes when the field
  // loses focus.
  connect(nameEdit_, &QLineEdit::returnPressed, this, [this] {
    if (!populating_ && !readOnly_)
      emit nameConfirmed();
  });
  connect(nameEdit_, &QLineEdit::editingFinished, this, &QVEXParameterDefinitionEditor::emitEdited);
  connect(promptEdit_, &QLineEdit::editingFinished, this, &QVEXParameterDefinitionEditor::emitEdited);
  connect(defaultCombo_->lineEdit(), &QLineEdit::editingFinished, this,
          &QVEXParameterDefinitionEditor::emitEdited);
  // activated, like clicked on the check boxes below, is raised by the user and not by setting the
  // widget from code, so filling the editor does not report edits this way.
  connect(defaultCombo_, QOverload<int>::of(&QComboBox::activated), this,
          &QVEXParameterDefinitionEditor::emitEdited);
  for (QCheckBox* check : {publishedCheck_, requiredCheck_, disableAttrCheck_})
    connect(check, &QCheckBox::clicked, this, &QVEXParameterDefinitionEditor::emitEdited);
  connect(typeCombo_, QOverload<int>::of(&QComboBox::activated), this,
          &QVEXParameterDefinitionEditor::onTypeChanged);
  connect(conditionPanel_, &QVEXConditionalVisibilityPanel::conditionEdited, this,
          &QVEXParameterDefinitionEditor::emitEdited);
  connect(table_, &QStandardItemModel::itemChanged, this, &QVEXParameterDefinitionEditor::emitEdited);
  // Added rows have no such connection: an empty row is left out of the config, so there is
  // nothing to report until one of its cells is filled.
  connect(table_, &QStandardItemModel::rowsRemoved, this, &QVEXParameterDefinitionEditor::emitEdited);

  // Gives the widgets and the remembered values a consistent start, so that getDefinition() works
  // before a real definition arrives. setDefinition() enables the editor, so the call that
  // disables it has to come after.
  setDefinition(def::Parameter::fromGuiType(Type::fromGuiLine(QStringLiteral("GUI TEXT PARAMETER"))), true,
                {});
  setEnabled(false); // until a real definition is shown
}

QVEXParameterDefinitionEditor::~QVEXParameterDefinitionEditor() = default;

void QVEXParameterDefinitionEditor::setReadOnly(bool readOnly)
{
  // The widgets are rebuilt from working_, because the read-only state is applied while they are
  // filled. Edits held just in the widgets are replaced by this.
  readOnly_ = readOnly;
  populate();
}

void QVEXParameterDefinitionEditor::setDefinition(const def::Parameter& definition, bool nameEditable,
                                                  const QSet<QString>& reservedNames)
{
  // original_ stays as given until the next call, while working_ is replaced when the type
  // changes. getDefinition() compares the two types to see whether the parameter has become a
  // password.
  original_ = definition;
  working_ = definition;
  // Names created for the previous definition are forgotten here, so a caller that needs them must
  // take them first.
  createdDeployment_.clear();
  nameEditable_ = nameEditable;
  reservedNames_ = reservedNames;
  // The parameter's own name may be among the names in use; left in the set, it would be reported
  // as a clash with itself.
  reservedNames_.remove(definition.name);
  setEnabled(true);
  populate();
}

int QVEXParameterDefinitionEditor::currentTypeCode() const
{
  return working_.guiType ? working_.guiType->typeCode() : Type::kNone;
}

void QVEXParameterDefinitionEditor::populate()
{
  // Held until the end of this method, so that signals raised while the widgets are filled are not
  // taken for user edits.
  populating_ = true;
  const Type type = working_.guiType.value_or(Type());
  const int code = type.typeCode();

  typeCombo_->clear();
  const QString keyword = type.getType();
  QStringList types = offeredTypes(code);
  if (!keyword.isEmpty() && !types.contains(keyword))
    types.prepend(keyword); // an unknown type stays what it is
  typeCombo_->addItems(types);
  typeCombo_->setCurrentIndex(int(types.indexOf(keyword)));
  // onTypeChanged() compares with this keyword, so picking the type already shown changes nothing.
  populatedType_ = keyword;

  // Some types have no name token in their GUI line, and their name field stays disabled. A
  // definition without a type can still be named.
  const bool named = code == Type::kNone || type.hasNameToken();
  nameEdit_->setText(working_.name);
  nameEdit_->setEnabled(named && nameEditable_ && !readOnly_);
  nameValidator_->setText(working_.name);
  // Brings the validator up to date with the new definition, while the message stays hidden until
  // the user changes the name.
  nameValidator_->revalidate();
  nameMessage_->clear();
  nameMessage_->hide();

  const bool message = code == Type::kMessage || code == Type::kNamedMessage;
  const bool group = type.isGroupType();
  promptEdit_->setText(working_.prompt);
  promptEdit_->setPlaceholderText(message ? tr("Message text") : QString());
  promptEdit_->setEnabled(!readOnly_);

  defaultCombo_->clear();
  QStringList suggestions;
  // A check box offers its two states as defaults, with YES and NO for those not set; other types
  // offer their choices without the separators.
  if (const auto* checkbox = std::get_if<def::CheckboxSettings>(&working_.settings)) {
    suggestions << (checkbox->checkedValue ? checkbox->checkedValue->toString() : QStringLiteral("YES"))
                << (checkbox->uncheckedValue ? checkbox->uncheckedValue->toString() : QStringLiteral("NO"));
  } else {
    for (const def::ChoiceElement& e : type.choices())
      if (!e.isSeparator())
        suggestions << e.value.toString();
  }
  defaultCombo_->addItems(suggestions);
  // getDefinition() compares the field with this text and leaves the stored default alone while
  // they are equal, apart from a type that has become a password.
  populatedDefault_ = working_.defaultValue ? working_.defaultValue->toString() : QString();
  // A password's default shows dots (and is kept only sealed).
  defaultCombo_->lineEdit()->setEchoMode(isPasswordType(code) ? QLineEdit::Password : QLineEdit::Normal);
  // Must come after the suggestions are added, because an empty combo box selects the first item
  // it receives and shows it as text.
  defaultCombo_->setEditText(populatedDefault_);
  defaultCombo_->setEnabled(!group && !message && !readOnly_);
  deploymentButton_->setEnabled(defaultCombo_->isEnabled());

  const bool valued = !group && !message;
  // Published and required are the opposites of the private and optional flags, so these two are
  // inverted; the third check box follows its flag directly.
  publishedCheck_->setChecked(!type.isPrivate());
  requiredCheck_->setChecked(!type.isOptional());
  disableAttrCheck_->setChecked(type.isLiteral());
  publishedCheck_->setEnabled(valued && !readOnly_);
  requiredCheck_->setEnabled(valued && !readOnly_);
  disableAttrCheck_->setEnabled(valued && !readOnly_);
  typeCombo_->setEnabled(!readOnly_ && types.size() > 1);

  buildConfiguration();
  // The starting point is read back from the widgets, not taken from the type, because the two can
  // be spelled differently: a check box config YES reads back as YES%. Comparing with this text
  // keeps an untouched config as it was.
  populatedConfig_ = configFromWidgets();

  conditionPanel_->setCondition(working_.condition);
  conditionPanel_->setReadOnly(readOnly_);
  populating_ = false;
}

void QVEXParameterDefinitionEditor::clearConfiguration()
{
  // The row pointers and the table view belong to the contents widget deleted below, so they are
  // dropped first. The model belongs to the editor and is emptied for reuse.
  configRows_.clear();
  tableView_ = nullptr;
  table_->clear();
  // Deleted at once and not later: the new contents use the same object names, and a search by
  // name could still find the old widgets.
  if (auto* old = configGroup_->findChild<QWidget*>(QStringLiteral("configurationContents"),
                                                    Qt::FindDirectChildrenOnly))
    delete old;
  configLayout_ = nullptr;
}

void QVEXParameterDefinitionEditor::addConfigRow(const QString& objectName, const QString& label,
                                                 QWidget* field)
{
  // The name is more than a label for tests: configFromWidgets() and settingsCodeOfRow() identify
  // the fields by it.
  field->setObjectName(objectName);
  field->setEnabled(!readOnly_);
  configLayout_->addRow(label, field);
  configRows_ << field;
}

void QVEXParameterDefinitionEditor::addTable(const QStringList& headers)
{
  // The column count must be set before rows are added, since both the row filler and the Add Row
  // button create one item per column.
  table_->setColumnCount(int(headers.size()));
  table_->setHorizontalHeaderLabels(headers);
  auto* box = new QWidget;
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  tableView_ = new QTableView(box);
  tableView_->setObjectName(QStringLiteral("configTable"));
  tableView_->setModel(table_);
  // A comparison marks the cells that differ on the model; this paints them.
  // The table keeps its own background when the group around it is marked,
  // or the marked cells would not stand out.
  tableView_->setItemDelegate(new QVEXHighlightDelegate(tableView_));
  tableView_->setStyleSheet(QStringLiteral("QTableView { background-color: palette(base); }"));
  tableView_->horizontalHeader()->setStretchLastSection(true);
  tableView_->verticalHeader()->hide();
  tableView_->setMinimumHeight(120);
  boxLayout->addWidget(tableView_);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(tr("Add Row"), box);
  add->setObjectName(QStringLiteral("addRowButton"));
  auto* remove = new QPushButton(tr("Remove Row"), box);
  remove->setObjectName(QStringLiteral("removeRowButton"));
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  boxLayout->addLayout(buttons);
  connect(add, &QPushButton::clicked, this, [this] {
    QList<QStandardItem*> row;
    for (int c = 0; c < table_->columnCount(); ++c)
      row << new QStandardItem;
    table_->appendRow(row);
    // Moves to the first cell of the new row, so the user can start typing there.
    tableView_->setCurrentIndex(table_->index(table_->rowCount() - 1, 0));
    tableView_->setFocus();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    const QModelIndex current = tableView_->currentIndex();
    // Without a current cell there is no row to remove, and the click does nothing.
    if (current.isValid())
      table_->removeRow(current.row());
  });
  add->setEnabled(!readOnly_);
  remove->setEnabled(!readOnly_);
  tableView_->setEditTriggers(readOnly_ ? QAbstractItemView::NoEditTriggers
                                        : QAbstractItemView::AllEditTriggers);
  // The layout takes over the box, which was created without a parent, and lets it span the label
  // and field columns.
  configLayout_->addRow(box);
  box->setObjectName(QStringLiteral("configTableBox"));
  configRows_ << box;
}

void QVEXParameterDefinitionEditor::buildConfiguration()
{
  // The old widgets must be gone before new ones with the same names are created.
  clearConfiguration();
  auto* contents = new QWidget(configGroup_);
  contents->setObjectName(QStringLiteral("configurationContents"));
  configLayout_ = new QFormLayout(contents);
  configGroup_->layout()->addWidget(contents);

  const Type type = working_.guiType.value_or(Type());
  const QString config = type.getConfigToken();
  const QStringList fields = config.split(QLatin1Char('%'));
  const auto lineEdit = [this](const QString& text) {
    auto* edit = new QLineEdit(text);
    connect(edit, &QLineEdit::editingFinished, this, &QVEXParameterDefinitionEditor::emitEdited);
    return edit;
  };
  const auto numberEdit = [&](const QString& text) {
    QLineEdit* edit = lineEdit(text);
    auto* v = new QDoubleValidator(edit);
    // The C locale fixes the point as decimal separator, in line with numberText() and the config
    // text, whatever the user's locale is.
    v->setLocale(QLocale::c());
    edit->setValidator(v);
    return edit;
  };
  const auto addRows = [this](const QList<QStringList>& rows) {
    for (const QStringList& r : rows) {
      QList<QStandardItem*> items;
      // A row shorter than the table gets empty items for its missing cells.
      for (int c = 0; c < table_->columnCount(); ++c)
        items << new QStandardItem(r.value(c));
      table_->appendRow(items);
    }
  };

  switch (familyOf(type.typeCode())) {
  case Family::List:
  case Family::Encoded: {
    addTable({tr("Value")});
    QList<QStringList> rows;
    for (const def::ChoiceElement& e : type.choices())
      rows << QStringList{e.displayText()};
    addRows(rows);
    break;
  }
  case Family::Lookup:
  case Family::Active: {
    addTable({tr("Display"), tr("Value"),
              familyOf(type.typeCode()) == Family::Active ? tr("Opens Group") : tr("Icon")});
    QList<QStringList> rows;
    for (const def::ChoiceElement& e : type.choices())
      rows << QStringList{e.displayText(), e.value.toString(), e.icon.value_or(QString())};
    addRows(rows);
    break;
  }
  case Family::Checkbox:
    addConfigRow(QStringLiteral("checkedEdit"), tr("Checked Value:"),
                 lineEdit(config.isEmpty() ? QString() : fields.value(0)));
    addConfigRow(QStringLiteral("uncheckedEdit"), tr("Unchecked Value:"),
                 lineEdit(config.isEmpty() ? QString() : fields.value(1)));
    break;
  case Family::Color: {
    auto* alpha = new QCheckBox(tr("Alpha Channel"));
    alpha->setChecked(fields.value(1) == QLatin1String("RGBA"));
    connect(alpha, &QCheckBox::clicked, this, &QVEXParameterDefinitionEditor::emitEdited);
    addConfigRow(QStringLiteral("alphaCheck"), QString(), alpha);
    break;
  }
  case Family::Range: {
    const auto* range = std::get_if<def::RangeSettings>(&working_.settings);
    addConfigRow(QStringLiteral("minimumEdit"), tr("Minimum:"),
                 numberEdit(range ? numberText(range->minimum) : QString()));
    addConfigRow(QStringLiteral("maximumEdit"), tr("Maximum:"),
                 numberEdit(range ? numberText(range->maximum) : QString()));
    auto* decimals = new QSpinBox;
    decimals->setRange(0, 15);
    decimals->setValue(range ? range->decimals.value_or(0) : 0);
    connect(decimals, &QSpinBox::editingFinished, this, &QVEXParameterDefinitionEditor::emitEdited);
    addConfigRow(QStringLiteral("decimalsSpin"), tr("Decimal Places:"), decimals);
    addConfigRow(QStringLiteral("stepEdit"), tr("Step:"),
                 numberEdit(range ? numberText(range->step) : QString()));
    auto* showValue = new QCheckBox(tr("Show Value"));
    // A missing fourth field counts as on: 0%100 shows the value, 0%100%0%OFF does not.
    showValue->setChecked(fields.value(3) != QLatin1String("OFF"));
    connect(showValue, &QCheckBox::clicked, this, &QVEXParameterDefinitionEditor::emitEdited);
    addConfigRow(QStringLiteral("showValueCheck"), QString(), showValue);
    break;
  }
  case Family::Number: {
    const auto* number = std::get_if<def::NumberSettings>(&working_.settings);
    addConfigRow(QStringLiteral("minimumEdit"), tr("Minimum:"),
                 numberEdit(number ? numberText(number->minimum) : QString()));
    addConfigRow(QStringLiteral("maximumEdit"), tr("Maximum:"),
                 numberEdit(number ? numberText(number->maximum) : QString()));
    break;
  }
  case Family::FileFilter: {
    addTable({tr("Description"), tr("Patterns")});
    QList<QStringList> rows;
    if (const auto* file = std::get_if<def::FileSettings>(&working_.settings); file && file->filters)
      for (const def::FileFilter& f : *file->filters)
        rows << QStringList{f.description, f.patterns.join(QLatin1Char(';'))};
    addRows(rows);
    break;
  }
  case Family::Table: {
    addTable({tr("Name"), tr("Type"), tr("Prompt")});
    QList<QStringList> rows;
    // A column without a type is shown as TEXT. Prompts are decoded for editing, and
    // configFromWidgets() encodes them again.
    if (const auto* table = std::get_if<def::TableSettings>(&working_.settings))
      for (const def::Parameter& column : table->columns)
        rows << QStringList{column.name, column.guiType ? column.guiType->getType() : QStringLiteral("TEXT"),
                            ui::core::vexParsableTextDecode(column.prompt)};
    addRows(rows);
    break;
  }
  // Members are listed for information. Their label is not read back, and configFromWidgets()
  // returns a group's config token unchanged.
  case Family::Group: {
    QStringList members;
    for (const def::ParamHolder& m : working_.groupMembers())
      members << m.parameter().name;
    auto* label = new QLabel(members.isEmpty() ? tr("(no members)") : members.join(QStringLiteral(", ")));
    // Parameter names from the workspace: shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    addConfigRow(QStringLiteral("membersLabel"), tr("Members:"), label);
    break;
  }
  case Family::Raw:
    addConfigRow(QStringLiteral("rawConfigEdit"), tr("Configuration:"), lineEdit(config));
    break;
  case Family::None:
    break;
  }
  // Types that added no row have nothing to configure, so the whole group disappears.
  configGroup_->setVisible(!configRows_.isEmpty());
}

QString QVEXParameterDefinitionEditor::configFromWidgets() const
{
  // Works from the type in working_, for which the widgets were built, and not from the type combo
  // box, which may already show another choice.
  const Type type = working_.guiType.value_or(Type());
  const auto text = [this](const char* name) {
    // A widget that is absent reads as an empty text.
    auto* edit = configGroup_->findChild<QLineEdit*>(QLatin1String(name));
    return edit ? edit->text().trimmed() : QString();
  };
  const auto checked = [this](const char* name) {
    auto* check = configGroup_->findChild<QCheckBox*>(QLatin1String(name));
    return check && check->isChecked();
  };
  const auto cell = [this](int row, int column) {
    QStandardItem* item = table_->item(row, column);
    return item ? item->text().trimmed() : QString();
  };
  // Rows without content are left out of the config, so a freshly added row does no harm.
  const auto rowEmpty = [&](int row) {
    for (int c = 0; c < table_->columnCount(); ++c)
      if (!cell(row, c).isEmpty())
        return false;
    return true;
  };
  QStringList entries;
  switch (familyOf(type.typeCode())) {
  case Family::List:
  case Family::Encoded:
    // Both families use one column. Encoded entries are written with <space> and the like, the
    // others are quoted when they hold a separator.
    for (int r = 0; r < table_->rowCount(); ++r)
      if (!rowEmpty(r))
        entries << (familyOf(type.typeCode()) == Family::Encoded ? ui::core::vexParsableTextEncode(cell(r, 0))
                                                                 : quoteField(cell(r, 0)));
    return entries.join(QLatin1Char('%'));
  case Family::Lookup:
  case Family::Active:
    for (int r = 0; r < table_->rowCount(); ++r) {
      if (rowEmpty(r))
        continue;
      // Display and value stand in for each other when one is empty: a row with just the display
      // Big Road becomes Big<space>Road,"Big Road".
      const QString value = cell(r, 1).isEmpty() ? cell(r, 0) : cell(r, 1);
      QString entry =
          encodeDisplay(cell(r, 0).isEmpty() ? value : cell(r, 0)) + QLatin1Char(',') + quoteField(value);
      if (!cell(r, 2).isEmpty())
        entry += QLatin1Char(',') + quoteField(cell(r, 2));
      entries << entry;
    }
    return entries.join(QLatin1Char('%'));
  case Family::Checkbox:
    // Two empty fields mean no config. With one filled the separator stays, so the position still
    // tells checked from unchecked: %NO sets just the unchecked value.
    if (text("checkedEdit").isEmpty() && text("uncheckedEdit").isEmpty())
      return QString();
    return quoteField(text("checkedEdit")) + QLatin1Char('%') + quoteField(text("uncheckedEdit"));
  case Family::Color:
    return checked("alphaCheck") ? QStringLiteral("COLOR_SPEC%RGBA") : QStringLiteral("COLOR_SPEC%RGB");
  case Family::Range: {
    auto* decimals = configGroup_->findChild<QSpinBox*>(QStringLiteral("decimalsSpin"));
    // The order is minimum, maximum, decimals, value display and then the optional step. Limits 0
    // and 10 with 2 decimals, the value shown and a step of 0.5 give 0%10%2%ON%INCR,0.5.
    QString result = text("minimumEdit") + QLatin1Char('%') + text("maximumEdit") + QLatin1Char('%') +
                     QString::number(decimals ? decimals->value() : 0) + QLatin1Char('%') +
                     (checked("showValueCheck") ? QStringLiteral("ON") : QStringLiteral("OFF"));
    if (!text("stepEdit").isEmpty())
      result += QStringLiteral("%INCR,") + text("stepEdit");
    return result;
  }
  case Family::Number:
    // A single limit keeps the separator, so a minimum of 5 alone is written as 5% and a maximum
    // of 5 alone as %5.
    if (text("minimumEdit").isEmpty() && text("maximumEdit").isEmpty())
      return QString();
    return text("minimumEdit") + QLatin1Char('%') + text("maximumEdit");
  case Family::FileFilter:
    for (int r = 0; r < table_->rowCount(); ++r) {
      if (rowEmpty(r))
        continue;
      // The bar separates descriptions and patterns and a blank would split the config, so neither
      // may remain in a field. Text Files with *.txt; *.csv becomes Text_Files|*.txt;*.csv, and an
      // empty pattern becomes *.
      QString description = cell(r, 0);
      description.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('|'));
      QString patterns = cell(r, 1).isEmpty() ? QStringLiteral("*") : cell(r, 1);
      patterns.remove(QLatin1Char(' ')).remove(QLatin1Char('|'));
      entries << description + QLatin1Char('|') + patterns;
    }
    return entries.join(QLatin1Char('|'));
  case Family::Table:
    for (int r = 0; r < table_->rowCount(); ++r) {
      // A column needs a name, so a row without one is left out even when its other cells are
      // filled. Col 1, text, First name gives Col1:TEXT:First<space>name.
      if (rowEmpty(r) || cell(r, 0).isEmpty())
        continue;
      QString name = cell(r, 0);
      name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")));
      const QString columnType = cell(r, 1).isEmpty() ? QStringLiteral("TEXT") : cell(r, 1).toUpper();
      entries << name + QLatin1Char(':') + columnType + QLatin1Char(':') +
                     ui::core::vexParsableTextEncode(cell(r, 2));
    }
    return entries.join(QLatin1Char('%'));
  case Family::Raw: {
    QString raw = text("rawConfigEdit");
    // Typed blanks are encoded, as the config has to remain one token in the GUI line.
    raw.replace(QLatin1Char(' '), QStringLiteral("<space>"));
    return raw;
  }
  case Family::Group:
  case Family::None:
    break;
  }
  // Groups and types without configuration keep the token they have.
  return type.getConfigToken();
}

void QVEXParameterDefinitionEditor::onTypeChanged()
{
  // populate() fills the combo box too; a change made there must not start a conversion.
  if (populating_)
    return;
  const QString keyword = typeCombo_->currentText();
  if (keyword.isEmpty() || keyword == populatedType_)
    return;
  // Start from what is shown now, so edits made before the change survive.
  def::Parameter p = getDefinition();
  const Type old = p.guiType.value_or(Type());
  const Family oldFamily = familyOf(old.typeCode());
  const int newCode = Type::typeCodeOf(keyword);
  const Family newFamily = familyOf(newCode);
  // The default config is kept unless the old one can be carried over, which happens between group
  // types and between choice types.
  QString config = defaultConfigFor(newCode);
  if (oldFamily == Family::Group && newFamily == Family::Group) {
    config = old.getConfigToken();
  } else if (isChoiceFamily(oldFamily) && isChoiceFamily(newFamily)) {
    // The choices carry over: displays and values as far as the new type holds them.
    QStringList entries;
    // Lists take the value, encoded choices the display text, and lookup types both. The encoded
    // entry Choice<space>1 turned into a lookup becomes Choice<space>1,"Choice 1", while Yes,YES
    // turned into a list becomes YES. An icon or group key is not carried over.
    for (const def::ChoiceElement& e : old.choices()) {
      const QString display = e.displayText();
      const QString value = e.value.toString();
      if (newFamily == Family::List)
        entries << quoteField(oldFamily == Family::Encoded ? display : value);
      else if (newFamily == Family::Encoded)
        entries << ui::core::vexParsableTextEncode(display);
      else
        entries << encodeDisplay(display) + QLatin1Char(',') +
                       quoteField(oldFamily == Family::Encoded ? display : value);
    }
    if (!entries.isEmpty())
      config = entries.join(QLatin1Char('%'));
  }
  // The line is read again so that the new type's encoding applies.
  const Type draft(keyword, old.flags(), p.name.isEmpty() ? QStringLiteral("PARAMETER") : p.name, config,
                   p.prompt, false);
  Type type = Type::fromGuiLine(draft.getAsString());
  // If the line cannot be read back, the type as assembled is used, so the change of type still
  // takes effect.
  if (!type.isValid())
    type = draft;
  // The draft used PARAMETER in place of an empty name, to give the line a name to read; the real
  // name is put back here, even if empty.
  type.setName(p.name);
  p.guiType = type;
  // Settings kind, encoding and config must all match the new type, because populate() and
  // getDefinition() read them from the working definition.
  p.type = type.settingsKind();
  p.encoding = type.valueIsEncoded() ? def::ParamValueEncoding::Encoded : def::ParamValueEncoding::Plain;
  p.setConfigString(type.getConfigToken(), true);
  if (newFamily != Family::Group)
    p.extras = std::nullopt;
  // working_ has to be set before populate(), which reads it. The report comes last, because
  // emitEdited() is silent until populate() has finished, and because listeners should find the
  // new type.
  working_ = p;
  populate();
  emitEdited();
}

def::Parameter QVEXParameterDefinitionEditor::getDefinition() const
{
  // Starts from the working definition and replaces what differs from it or from the remembered
  // texts, so fields the user left alone keep their stored spelling.
  def::Parameter p = working_;
  Type type = p.guiType.value_or(Type());
  const bool hasType = type.isValid();

  const QString name = nameEdit_->text().trimmed();
  // isEnabledTo(this) ignores whether the editor itself is disabled and asks just about the field,
  // so a name that may not be edited is not changed.
  if (name != working_.name && nameEdit_->isEnabledTo(this)) {
    p.name = name;
    type.setName(name);
  }
  if (promptEdit_->text() != working_.prompt) {
    p.prompt = promptEdit_->text();
    type.setDescription(p.prompt);
    // A message keeps its text in the settings as well as in the prompt, and both have to change
    // together.
    if (const auto* message = std::get_if<def::MessageSettings>(&p.settings)) {
      def::MessageSettings s = *message;
      s.text = p.prompt;
      p.settings = s;
    }
  }
  // Flags as the check boxes show them, only where they were changed.
  Type::Flags flags = type.flags();
  // setWhenChecked tells which way a box and its flag relate. A checked Published box with false
  // wants kPrivate off; a checked Disable Attribute Assignment box with true wants kLiteral on.
  const auto applyFlag = [&](QCheckBox* check, Type::Flag flag, bool setWhenChecked) {
    const bool wanted = check->isChecked() == setWhenChecked;
    const bool populated = flags.testFlag(flag);
    if (check->isEnabledTo(this) && wanted != populated)
      flags.setFlag(flag, wanted);
  };
  const Type::Flags before = flags;
  applyFlag(publishedCheck_, Type::kPrivate, false);
  applyFlag(requiredCheck_, Type::kOptional, false);
  applyFlag(disableAttrCheck_, Type::kLiteral, true);
  if (flags != before) {
    type.setFlags(flags);
    p.isPrivate = flags.testFlag(Type::kPrivate);
    // An optional parameter is stored as required = false. Making it required clears the entry
    // instead of storing true.
    if (flags.testFlag(Type::kOptional) != before.testFlag(Type::kOptional))
      p.required = flags.testFlag(Type::kOptional) ? std::optional<bool>(false) : std::nullopt;
  }
  if (hasType)
    p.guiType = type;

  const QString config = configFromWidgets();
  // Setting an unchanged config again could replace its original spelling with the one the widgets
  // produce.
  if (hasType && config != populatedConfig_)
    p.setConfigString(config, true);

  const QString defaultText = defaultCombo_->currentText();
  // A typed password reaches the definition only sealed; a reference to
  // another parameter stays readable. A default kept while the type becomes
  // a password type is sealed as well.
  static const QRegularExpression reference(QStringLiteral("\\A\\$\\([^()]*\\)\\z"));
  // The comparison uses original_, since working_ already has the new type after a change. A
  // default that was plain text is thereby sealed although its field was not touched.
  const Type originalType = original_.guiType.value_or(Type());
  const bool becamePassword = isPasswordType(type.typeCode()) && !isPasswordType(originalType.typeCode());
  if (defaultCombo_->isEnabledTo(this) && (defaultText != populatedDefault_ || becamePassword)) {
    // The whole text must be one reference: $(KEY) stays readable in a password default, while
    // x$(KEY) is sealed like other text.
    const bool seal = isPasswordType(type.typeCode()) && !reference.match(defaultText).hasMatch();
    // The last sealed text is remembered with its source, so repeated calls for the same default
    // return the same value without sealing it again.
    if (seal && sealedDefault_.first != defaultText)
      sealedDefault_ = {defaultText, QVEXParameterPassword::passwordEncrypt(defaultText)};
    const QString value = seal ? sealedDefault_.second : defaultText;
    // An empty field means that there is no default, not a default of empty text.
    p.defaultValue = value.isEmpty() ? std::nullopt : std::optional<QVariant>(QVariant(value));
  }

  p.condition = conditionPanel_->condition();
  return p;
}

void QVEXParameterDefinitionEditor::setDefaultValue(const QVariant& value)
{
  // populatedDefault_ is left as it was, so getDefinition() picks the new text up as a change. No
  // edit is reported, as setting the text from code raises none of the connected signals.
  defaultCombo_->setEditText(value.toString());
}

void QVEXParameterDefinitionEditor::setParameterNames(const QStringList& names)
{
  conditionPanel_->setParameterNames(names);
}

void QVEXParameterDefinitionEditor::setExtraDeploymentParameters(const QStringList& names)
{
  extraDeployment_ = names;
}

QStringList QVEXParameterDefinitionEditor::takeCreatedDeploymentParameters()
{
  // Hands the names over and empties the list in one step, so a second call returns nothing until
  // another name is created.
  return std::exchange(createdDeployment_, {});
}

void QVEXParameterDefinitionEditor::fillDeploymentMenu()
{
  deploymentMenu_->clear();
  QStringList names = context_ ? context_->getDeploymentParameterNames() : QStringList();
  // Adds the caller's names and those created here to the context's, skipping names already
  // listed.
  for (const QString& name : extraDeployment_ + createdDeployment_)
    if (!names.contains(name))
      names << name;
  for (const QString& name : std::as_const(names)) {
    const QString reference = QStringLiteral("$(%1)").arg(name);
    QAction* use = deploymentMenu_->addAction(reference);
    use->setObjectName(QStringLiteral("useDeployment_") + name);
    // The reference is captured by value, because the action is triggered after this loop has
    // ended. The edit is reported by hand, as setEditText() does not do it.
    connect(use, &QAction::triggered, this, [this, reference] {
      defaultCombo_->setEditText(reference);
      emitEdited();
    });
  }
  if (!names.isEmpty())
    deploymentMenu_->addSeparator();
  QAction* create = deploymentMenu_->addAction(tr("New Deployment Parameter..."));
  create->setObjectName(QStringLiteral("newDeploymentParameter"));
  connect(create, &QAction::triggered, this, &QVEXParameterDefinitionEditor::createDeploymentParameter);
}

void QVEXParameterDefinitionEditor::createDeploymentParameter()
{
  // Collects the names already taken, including those created earlier in this editor, which the
  // context may not list.
  QStringList known = context_ ? context_->getDeploymentParameterNames() : QStringList();
  known << extraDeployment_ << createdDeployment_;
  QVEXDialog dialog(this);
  dialog.setObjectName(QStringLiteral("newDeploymentParameterDialog"));
  dialog.setWindowTitle(tr("New Deployment Parameter"));
  auto* layout = new QFormLayout(&dialog);
  auto* nameEdit = new QLineEdit(&dialog);
  nameEdit->setObjectName(QStringLiteral("deploymentNameEdit"));
  auto* problem = new QLabel(&dialog);
  problem->setObjectName(QStringLiteral("deploymentNameMessage"));
  problem->setStyleSheet(QStringLiteral("color: #c0392b;"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addRow(tr("Name:"), nameEdit);
  layout->addRow(QString(), problem);
  layout->addRow(buttons);
  static const QRegularExpression identifier(QStringLiteral("\\A[A-Za-z0-9_]+\\z"));
  // Captures the local variables by reference, which works because the dialog runs and closes
  // inside this function.
  const auto check = [&] {
    const QString name = nameEdit->text().trimmed();
    QString message;
    if (!identifier.match(name).hasMatch())
      message = tr("A parameter name may hold only letters, digits and underscores.");
    else if (known.contains(name) || reservedNames_.contains(name))
      message = tr("The name '%1' is already in use.").arg(name);
    // An empty name shows no complaint, yet OK stays disabled because message is still set.
    problem->setText(name.isEmpty() ? QString() : message);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(message.isEmpty());
    return message.isEmpty();
  };
  connect(nameEdit, &QLineEdit::textChanged, &dialog, check);
  // The name is checked again at the moment of accepting, so the dialog cannot close with a name
  // that has a problem.
  connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    if (check())
      dialog.accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  check();
  if (dialog.exec() != QDialog::Accepted || !check())
    return;
  const QString name = nameEdit->text().trimmed();
  // The name is just remembered here; the owner collects it through
  // takeCreatedDeploymentParameters(). It is stored before the edit is reported, so a listener can
  // already take it.
  createdDeployment_ << name;
  defaultCombo_->setEditText(QStringLiteral("$(%1)").arg(name));
  emitEdited();
}

void QVEXParameterDefinitionEditor::setConfigurationOpen(bool open) { configGroup_->setIsOpen(open); }

QVEXDisclosureGroupBox* QVEXParameterDefinitionEditor::getDisclosureGroup() { return configGroup_; }

QAbstractItemModel* QVEXParameterDefinitionEditor::tableModel() { return table_; }

QVEXConditionalVisibilityPanel* QVEXParameterDefinitionEditor::getConditionalVisibilityPanel()
{
  return conditionPanel_;
}

ui::param::model::ValidateFields* QVEXParameterDefinitionEditor::validator() { return validator_; }

QString QVEXParameterDefinitionEditor::nameProblem() const
{
  // A name that cannot be edited is not judged, so a fixed name does not block the user.
  if (!nameEdit_ || !nameEdit_->isEnabledTo(this))
    return QString();
  const QString name = nameEdit_->text().trimmed();
  // An unchanged name passes even if it breaks the character rule, so an existing parameter such
  // as my-name can still be edited. The reserved names are checked too, because working_ may hold
  // a name typed before a change of type.
  if (name == working_.name && !reservedNames_.contains(name))
    return QString();
  if (name.isEmpty())
    return tr("A parameter name is required.");
  static const QRegularExpression identifier(QStringLiteral("\\A[A-Za-z0-9_]+\\z"));
  if (!identifier.match(name).hasMatch())
    return tr("A parameter name may hold only letters, digits and underscores.");
  if (reservedNames_.contains(name))
    return tr("The name '%1' is already used by another parameter.").arg(name);
  return QString();
}

// A changed text raises textChanged, which also updates the message under the field.
void QVEXParameterDefinitionEditor::revertName() { nameEdit_->setText(working_.name); }

void QVEXParameterDefinitionEditor::record(const QString& what, const QColor& colour)
{
  // Calls are appended in order, including those with an invalid colour that remove a mark.
  styleRecords_ << qMakePair(what, colour);
}

void QVEXParameterDefinitionEditor::styleDefaultValue(const QColor& colour)
{
  record(QStringLiteral("defaultValue"), colour);
  setHighlight(defaultCombo_, colour);
}

void QVEXParameterDefinitionEditor::stylePrompt(const QColor& colour)
{
  record(QStringLiteral("prompt"), colour);
  setHighlight(promptEdit_, colour);
}

void QVEXParameterDefinitionEditor::stylePublished(const QColor& colour)
{
  record(QStringLiteral("published"), colour);
  setHighlight(publishedCheck_, colour);
}

void QVEXParameterDefinitionEditor::styleRequired(const QColor& colour)
{
  record(QStringLiteral("required"), colour);
  setHighlight(requiredCheck_, colour);
}

void QVEXParameterDefinitionEditor::styleDisableAttrAssignment(const QColor& colour)
{
  record(QStringLiteral("disableAttrAssignment"), colour);
  setHighlight(disableAttrCheck_, colour);
}

void QVEXParameterDefinitionEditor::styleConfigurationGroup(const QColor& colour)
{
  record(QStringLiteral("configurationGroup"), colour);
  setHighlight(configGroup_, colour);
}

void QVEXParameterDefinitionEditor::styleConfiguration(const QList<int>& codes, int section,
                                                       const QColor& colour)
{
  QStringList texts;
  for (int code : codes)
    texts << QString::number(code);
  record(QStringLiteral("configuration:%1:%2").arg(section).arg(texts.join(QLatin1Char(','))), colour);
  // The index of the active settings alternative decides how row names are translated into codes
  // below.
  const int kind = int(working_.settings.index());
  for (QWidget* row : std::as_const(configRows_)) {
    // Section 1 stands for the choices, which have a single code 0 for the whole table. Other
    // sections go through settingsCodeOfRow(), and rows without a match keep their current look.
    const bool choiceRow = row->objectName() == QLatin1String("configTableBox") && working_.choiceSettings;
    const bool hit = section == 1 ? (choiceRow && codes.contains(0))
                                  : codes.contains(settingsCodeOfRow(kind, row->objectName()));
    if (hit)
      setHighlight(row, colour);
  }
}

// The codes depend on the kind of settings: code 4 is the filter table for files but the maximum
// for numbers. Row names must match those given in buildConfiguration(); an unknown row or kind
// gives -1.
int QVEXParameterDefinitionEditor::settingsCodeOfRow(int settingsKind, const QString& rowName)
{
  switch (settingsKind) {
  case def::kCheckboxKind:
    if (rowName == QLatin1String("checkedEdit"))
      return 0;
    if (rowName == QLatin1String("uncheckedEdit"))
      return 1;
    break;
  case def::kColorKind:
    if (rowName == QLatin1String("alphaCheck"))
      return 3;
    break;
  case def::kFileKind:
    if (rowName == QLatin1String("configTableBox"))
      return 4;
    break;
  case def::kNumberKind:
    if (rowName == QLatin1String("minimumEdit"))
      return 2;
    if (rowName == QLatin1String("maximumEdit"))
      return 4;
    break;
  case def::kPasswordKind:
    if (rowName == QLatin1String("rawConfigEdit"))
      return 0;
    break;
  default:
    break;
  }
  return -1;
}

QString QVEXParameterDefinitionEditor::defaultConfiguration(const QString& guiType)
{
  return defaultConfigFor(Type::typeCodeOf(guiType));
}

void QVEXParameterDefinitionEditor::emitEdited()
{
  // The shared gate for edit reports: filling the widgets and a read-only editor must not look
  // like user changes.
  if (!populating_ && !readOnly_)
    emit definitionEdited();
}
