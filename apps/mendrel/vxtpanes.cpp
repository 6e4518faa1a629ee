#include "vxtpanes.h"

#include "vxtconstants.h"
#include "vxteditorwindow.h"
#include "vxtexecutionparametersoperation.h"
#include "vxttransformerpropertiesoperation.h"
#include "vxtupgradepropertiesoperation.h"
#include "vxtversioninfooperation.h"

#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexchoicedelegate.h"
#include "qvexext/qvexcodeeditor.h"
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using ui::xform::def::DecorationInfo;
using ui::xform::def::PortDirection;
using ui::xform::def::UpgradeData;

namespace {

QLabel* problemLabel(QWidget* parent, const QString& name)
{
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setStyleSheet(QStringLiteral("color: #c0392b"));
  label->setWordWrap(true);
  label->hide();
  return label;
}

void showProblem(QLabel* label, const QString& problem)
{
  label->setText(problem);
  label->setVisible(!problem.isEmpty());
}

// Lines of an editor; an empty editor holds no lines.
QStringList editorLines(const QString& text)
{
  if (text.isEmpty())
    return {};
  return text.split(QLatin1Char('\n'));
}

// Commits a pending pane operation: pushes it when the pane changed and
// makes a new one from the committed values.
template <typename Op, typename Make>
int commitPending(Op*& pending, Make make)
{
  if (!pending || !pending->hasChanges())
    return 1;
  VxtEditorWindow* window = VxtEditorWindow::instance();
  if (!window)
    return 1;
  Op* op = pending;
  pending = nullptr;
  op->captureNewState();
  window->operationStack()->doOperation(std::unique_ptr<QVEXApplicationOperation>(op));
  delete pending;
  pending = make();
  return 0;
}

} // namespace

bool packageNameValid(const QString& value, QString& message)
{
  static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_.-]*$"));
  const QStringList parts = value.split(QLatin1Char('.'));
  if (parts.size() != 2) {
    message += QObject::tr("Package should contain a publisher-uid and package-uid separated by a .");
    return false;
  }
  if (!allowed.match(value).hasMatch()) {
    message +=
        QObject::tr("Package name should only contain underscores, hyphens, ascii characters (A-Za-z) or "
                    "numbers to comply with python naming conventions for modules.");
    return false;
  }
  if (parts[0].isEmpty() || parts[1].isEmpty()) {
    message += QObject::tr("Package names must have at least one character before and after a .");
    return false;
  }
  return true;
}

// ------------------------------------------------- transformer properties

VxtTransformerProperties::VxtTransformerProperties(bool withPackage, QWidget* parent) : QWidget(parent)
{
  setObjectName(withPackage ? QStringLiteral("NewTransformerProperties")
                            : QStringLiteral("VxtTransformerProperties"));
  auto* form = new QFormLayout(this);
  if (withPackage) {
    packageEdit_ = new QLineEdit(this);
    packageEdit_->setObjectName(vxtconst::kTransformerPackName);
    packageEdit_->setPlaceholderText(QStringLiteral("<publisher-uid>.<package-uid>"));
    packageProblem_ = problemLabel(this, QStringLiteral("packageProblem"));
    form->addRow(tr("Package Name:"), packageEdit_);
    form->addRow(QString(), packageProblem_);
  }
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(vxtconst::kTransformerName);
  nameEdit_->setPlaceholderText(QStringLiteral("DemoGreeter"));
  nameProblem_ = problemLabel(this, QStringLiteral("nameProblem"));
  aliasesEdit_ = new QLineEdit(this);
  aliasesEdit_->setObjectName(vxtconst::kTransformerAliases);
  categoriesEdit_ = new QLineEdit(this);
  categoriesEdit_->setObjectName(vxtconst::kTransformerCategories);
  categoriesProblem_ = problemLabel(this, QStringLiteral("categoriesProblem"));
  decorationEdit_ = new QLineEdit(this);
  decorationEdit_->setObjectName(vxtconst::kTransformerDecorationName);
  decorationLeft_ = new QCheckBox(tr("Decoration on the left"), this);
  decorationLeft_->setObjectName(vxtconst::kTransformerDecorationLeft);
  decorationLeft_->setChecked(true);
  comments_ = new QPlainTextEdit(this);
  comments_->setObjectName(vxtconst::kComments);
  form->addRow(tr("Transformer Name:"), nameEdit_);
  form->addRow(QString(), nameProblem_);
  form->addRow(tr("Alternate Names:"), aliasesEdit_);
  form->addRow(tr("Categories:"), categoriesEdit_);
  form->addRow(QString(), categoriesProblem_);
  form->addRow(tr("Decoration:"), decorationEdit_);
  form->addRow(QString(), decorationLeft_);
  form->addRow(tr("Comments:"), comments_);
  for (QLineEdit* e : {nameEdit_, aliasesEdit_, categoriesEdit_})
    connect(e, &QLineEdit::textChanged, this, &VxtTransformerProperties::refreshProblems);
  if (packageEdit_)
    connect(packageEdit_, &QLineEdit::textChanged, this, &VxtTransformerProperties::refreshProblems);
  refreshProblems();
}

VxtTransformerProperties::~VxtTransformerProperties() { delete pending_; }

QStringList VxtTransformerProperties::problems() const
{
  QStringList out;
  if (packageEdit_ && !packageEdit_->text().isEmpty()) {
    QString message;
    if (!packageNameValid(packageEdit_->text(), message))
      out << message;
  }
  if (const QString p = vxtnames::nameProblem(nameEdit_->text(), tr("transformer name")); !p.isEmpty())
    out << p;
  else if (nameEdit_->text().contains(QLatin1Char('.')))
    out << tr("The transformer name must not contain a \".\"; the package name comes before it.");
  for (const QString& category : categories())
    if (const QString p = vxtnames::nameProblem(category, tr("category")); !p.isEmpty()) {
      out << p;
      break;
    }
  return out;
}

void VxtTransformerProperties::refreshProblems()
{
  if (packageProblem_) {
    QString message;
    showProblem(packageProblem_,
                packageEdit_->text().isEmpty() || packageNameValid(packageEdit_->text(), message) ? QString()
                                                                                                  : message);
  }
  QString nameText = vxtnames::nameProblem(nameEdit_->text(), tr("transformer name"));
  if (nameText.isEmpty() && nameEdit_->text().contains(QLatin1Char('.')))
    nameText = tr("The transformer name must not contain a \".\"; the package name comes before it.");
  showProblem(nameProblem_, nameText);
  QString categoryText;
  for (const QString& category : categories())
    if (categoryText.isEmpty())
      categoryText = vxtnames::nameProblem(category, tr("category"));
  showProblem(categoriesProblem_, categoryText);
  emit validityChanged(problems().isEmpty());
}

void VxtTransformerProperties::writeToTransformer(ui::xform::def::Transformer& t) const
{
  const QString name = nameEdit_->text().trimmed();
  if (packageEdit_ && !packageEdit_->text().trimmed().isEmpty())
    t.name = packageEdit_->text().trimmed() + QLatin1Char('.') + name;
  else if (!packageEdit_ && !property("packageName").toString().isEmpty())
    t.name = property("packageName").toString() + QLatin1Char('.') + name;
  else
    t.name = name;
  t.aliases = aliases();
  t.categories = categories();
  t.comments = commentLines();
  t.decoration = decoration();
}

void VxtTransformerProperties::setProperties(const QStringList& aliases, const QStringList& categories,
                                             const QStringList& comments,
                                             const std::optional<DecorationInfo>& decoration)
{
  aliasesEdit_->setText(ui::core::listToString(aliases, QStringLiteral(" "), true, false));
  categoriesEdit_->setText(ui::core::listToString(categories, QStringLiteral(" "), true, false));
  comments_->setPlainText(comments.join(QLatin1Char('\n')));
  decorationEdit_->setText(decoration ? decoration->name : QString());
  decorationLeft_->setChecked(decoration ? decoration->left : true);
  if (pending_)
    pending_->setOldState(aliases, categories, comments, decoration);
}

void VxtTransformerProperties::setNames(const QString& packageName, const QString& name)
{
  // The package is edited only when a transformer is created; afterwards
  // it stays as it was.
  if (packageEdit_)
    packageEdit_->setText(packageName);
  else
    setProperty("packageName", packageName);
  nameEdit_->setText(name);
}

void VxtTransformerProperties::resetPending()
{
  delete pending_;
  pending_ =
      new VxtTransformerPropertiesOperation(this, aliases(), categories(), commentLines(), decoration());
}

QStringList VxtTransformerProperties::aliases() const
{
  return ui::core::stringToList(aliasesEdit_->text(), QStringLiteral(" "), true, true, false, false);
}

QStringList VxtTransformerProperties::categories() const
{
  return ui::core::stringToList(categoriesEdit_->text(), QStringLiteral(" "), true, true, false, false);
}

QStringList VxtTransformerProperties::commentLines() const { return editorLines(comments_->toPlainText()); }

std::optional<DecorationInfo> VxtTransformerProperties::decoration() const
{
  if (decorationEdit_->text().isEmpty())
    return std::nullopt;
  return DecorationInfo{decorationEdit_->text(), decorationLeft_->isChecked()};
}

QString VxtTransformerProperties::errorText() const { return problems().join(QStringLiteral("<br>")); }

int VxtTransformerProperties::commitEdits(bool*)
{
  return commitPending(pending_, [this] {
    return new VxtTransformerPropertiesOperation(this, aliases(), categories(), commentLines(), decoration());
  });
}

// -------------------------------------------------- execution instructions

VxtExecutionParameters::VxtExecutionParameters(QWidget* window) : QWidget(window)
{
  setObjectName(QStringLiteral("VxtExecutionParameters"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Feature Holding:"), this));
  featureHolding_ = new QComboBox(this);
  featureHolding_->setObjectName(QStringLiteral("featureHolding"));
  featureHolding_->addItems({tr("None"), tr("Grouped"), tr("All")});
  row->addWidget(featureHolding_);
  row->addStretch(1);
  layout->addLayout(row);
  auto* splitter = new QSplitter(this);
  editor_ = new QVEXCodeEditor(0, splitter);
  editor_->setObjectName(QStringLiteral("executionTemplate"));
  macros_ = new QListWidget(splitter);
  macros_->setObjectName(QStringLiteral("macroList"));
  macros_->setToolTip(tr("Double-click a parameter to insert it at the cursor"));
  splitter->addWidget(editor_);
  splitter->addWidget(macros_);
  splitter->setStretchFactor(0, 4);
  layout->addWidget(splitter, 1);
  connect(macros_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { editor_->insertAtCursor(item->text()); });
}

VxtExecutionParameters::~VxtExecutionParameters() { delete pending_; }

void VxtExecutionParameters::updateMacroList(const QStringList& parameterNames)
{
  macros_->clear();
  for (const QString& name : parameterNames)
    macros_->addItem(QStringLiteral("$(") + name + QLatin1Char(')'));
}

void VxtExecutionParameters::loadVersion(const ui::xform::def::TransformerVersion& version)
{
  setFeatureHoldingIndex(version.featureHoldingIndex.value_or(0));
  editor_->setPlainText(version.executionLines.join(QLatin1Char('\n')));
  delete pending_;
  pending_ = new VxtExecutionParametersOperation(this, featureHoldingIndex(), templateText());
}

void VxtExecutionParameters::writeToVersion(ui::xform::def::TransformerVersion& version) const
{
  version.featureHoldingIndex = featureHoldingIndex();
  version.executionLines = templateText().split(QLatin1Char('\n'));
}

void VxtExecutionParameters::setFeatureHoldingIndex(int index)
{
  featureHolding_->setCurrentIndex(index >= 0 && index < featureHolding_->count() ? index : 0);
}

int VxtExecutionParameters::featureHoldingIndex() const { return featureHolding_->currentIndex(); }

void VxtExecutionParameters::replaceTemplateText(const QString& text) { editor_->replaceText(text, true); }

QString VxtExecutionParameters::templateText() const { return editor_->text(); }

int VxtExecutionParameters::commitEdits(bool*)
{
  return commitPending(pending_, [this] {
    return new VxtExecutionParametersOperation(this, featureHoldingIndex(), templateText());
  });
}

// ------------------------------------------------------ version information

VxtVersionInfoWidget::VxtVersionInfoWidget(QWidget* window) : QWidget(window)
{
  setObjectName(QStringLiteral("VxtVersionInfoWidget"));
  auto* layout = new QVBoxLayout(this);
  const auto group = [this, layout](const QString& title, const QString& name) {
    auto* box = new QGroupBox(title, this);
    auto* inner = new QVBoxLayout(box);
    auto* editor = new QVEXCodeEditor(0, box);
    editor->setObjectName(name);
    editor->setLineNumbersVisible(false);
    inner->addWidget(editor);
    layout->addWidget(box, 1);
    return editor;
  };
  whatChanged_ = group(tr("What Changed"), QStringLiteral("whatChanged"));
  warning_ = group(tr("Upgrade Warning (HTML markup supported)"), QStringLiteral("upgradeWarning"));
  developer_ = group(tr("Developer Comments"), QStringLiteral("developerComments"));
}

VxtVersionInfoWidget::~VxtVersionInfoWidget() { delete pending_; }

void VxtVersionInfoWidget::setVersionInfo(const QStringList& whatChanged,
                                          const std::optional<QString>& warning,
                                          const QStringList& developerComments)
{
  whatChanged_->setPlainText(whatChanged.join(QLatin1Char('\n')));
  warning_->setPlainText(warning.value_or(QString()));
  developer_->setPlainText(developerComments.join(QLatin1Char('\n')));
  if (pending_)
    pending_->setOldState(whatChanged, warning, developerComments);
}

void VxtVersionInfoWidget::loadVersion(const QStringList& whatChanged, const std::optional<QString>& warning,
                                       const QStringList& developerComments)
{
  delete pending_;
  pending_ = nullptr;
  setVersionInfo(whatChanged, warning, developerComments);
  pending_ = new VxtVersionInfoOperation(this, whatChangedLines(), warning, developerCommentLines());
}

QStringList VxtVersionInfoWidget::whatChangedLines() const { return editorLines(whatChanged_->text()); }

QString VxtVersionInfoWidget::upgradeWarningText() const { return warning_->text(); }

QStringList VxtVersionInfoWidget::developerCommentLines() const { return editorLines(developer_->text()); }

int VxtVersionInfoWidget::commitEdits(bool*)
{
  return commitPending(pending_, [this] {
    return new VxtVersionInfoOperation(this, whatChangedLines(), upgradeWarningText(),
                                       developerCommentLines());
  });
}

// -------------------------------------------------------- upgrade properties

VxtUpgradePropertiesWidget::VxtUpgradePropertiesWidget(QWidget* window) : QWidget(window)
{
  setObjectName(QStringLiteral("VxtUpgradePropertiesWidget"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  replacedBy_ = new QLineEdit(this);
  replacedBy_->setObjectName(QStringLiteral("replacedByName"));
  replacedVersion_ = new QLineEdit(this);
  replacedVersion_->setObjectName(QStringLiteral("replacedByVersion"));
  form->addRow(tr("Replaced By Transformer:"), replacedBy_);
  form->addRow(tr("Replaced By Version:"), replacedVersion_);
  layout->addLayout(form);
  layout->addWidget(new QLabel(tr("Port Mapping (from the previous version):"), this));
  mappings_ = new QTableWidget(0, 3, this);
  mappings_->setObjectName(QStringLiteral("portMappingTable"));
  mappings_->setHorizontalHeaderLabels({tr("Previous Port"), tr("New Port"), tr("Direction")});
  mappings_->horizontalHeader()->setStretchLastSection(true);
  currentDelegate_ = new QVEXChoiceDelegate(this);
  currentDelegate_->setEditable(true);
  newDelegate_ = new QVEXChoiceDelegate(this);
  newDelegate_->setEditable(true);
  auto* directionDelegate = new QVEXChoiceDelegate(this);
  directionDelegate->setChoices({tr("Input"), tr("Output")});
  mappings_->setItemDelegateForColumn(0, currentDelegate_);
  mappings_->setItemDelegateForColumn(1, newDelegate_);
  mappings_->setItemDelegateForColumn(2, directionDelegate);
  layout->addWidget(mappings_, 1);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(tr("Add Mapping"), this);
  add->setObjectName(QStringLiteral("addMappingButton"));
  auto* remove = new QPushButton(tr("Remove Mapping"), this);
  remove->setObjectName(QStringLiteral("removeMappingButton"));
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  problems_ = problemLabel(this, QStringLiteral("upgradeProblems"));
  problems_->setTextFormat(Qt::RichText);
  layout->addWidget(problems_);
  connect(add, &QPushButton::clicked, this, [this] { addMappingRow(QString(), QString(), false); });
  connect(remove, &QPushButton::clicked, this, [this] {
    if (mappings_->currentRow() >= 0)
      mappings_->removeRow(mappings_->currentRow());
    refreshProblems();
  });
  connect(mappings_, &QTableWidget::itemChanged, this, &VxtUpgradePropertiesWidget::refreshProblems);
  connect(replacedVersion_, &QLineEdit::textChanged, this, &VxtUpgradePropertiesWidget::refreshProblems);
}

VxtUpgradePropertiesWidget::~VxtUpgradePropertiesWidget() { delete pending_; }

void VxtUpgradePropertiesWidget::addMappingRow(const QString& currentPort, const QString& newPort,
                                               bool output)
{
  {
    const QSignalBlocker block(mappings_);
    const int row = mappings_->rowCount();
    mappings_->insertRow(row);
    mappings_->setItem(row, 0, new QTableWidgetItem(currentPort));
    mappings_->setItem(row, 1, new QTableWidgetItem(newPort));
    mappings_->setItem(row, 2, new QTableWidgetItem(output ? tr("Output") : tr("Input")));
  }
  refreshProblems();
}

void VxtUpgradePropertiesWidget::loadVersion(int number,
                                             const QList<ui::xform::def::TransformerVersion>& versions)
{
  delete pending_;
  pending_ = nullptr;
  const ui::xform::def::TransformerVersion* shown = nullptr;
  const ui::xform::def::TransformerVersion* older = nullptr;
  for (const auto& v : versions) {
    if (v.number == number && !shown)
      shown = &v;
    if (v.number < number && (!older || v.number > older->number))
      older = &v;
  }
  hasOlder_ = older != nullptr;
  olderInputs_.clear();
  olderOutputs_.clear();
  if (older) {
    olderNumber_ = older->number;
    for (const auto& p : older->inputPorts)
      olderInputs_ << p.name;
    for (const auto& p : older->outputPorts)
      olderOutputs_ << p.name;
  }
  currentDelegate_->setChoices(olderInputs_ + olderOutputs_);
  setProperties(shown ? shown->upgrade : std::nullopt);
  pending_ = new VxtUpgradePropertiesOperation(this, collectProperties());
}

void VxtUpgradePropertiesWidget::setProperties(const std::optional<UpgradeData>& data)
{
  const QSignalBlocker blockVersion(replacedVersion_);
  replacedBy_->setText(data && data->replacedBy ? data->replacedBy->transformerName : QString());
  replacedVersion_->setText(data && data->replacedBy && data->replacedBy->version
                                ? QString::number(*data->replacedBy->version)
                                : QString());
  {
    const QSignalBlocker block(mappings_);
    mappings_->setRowCount(0);
  }
  if (data)
    for (const auto& m : data->portMappings)
      addMappingRow(m.currentPort, m.newPort, m.direction && *m.direction == PortDirection::Out);
  setProperty("further", data ? data->further : QStringList());
  refreshProblems();
  if (pending_)
    pending_->setOldState(data);
}

std::optional<UpgradeData> VxtUpgradePropertiesWidget::collectProperties() const
{
  UpgradeData data;
  if (!replacedBy_->text().trimmed().isEmpty() || !replacedVersion_->text().trimmed().isEmpty()) {
    ui::xform::def::ReplacedBy by;
    by.transformerName = replacedBy_->text().trimmed();
    bool ok = false;
    const int version = replacedVersion_->text().trimmed().toInt(&ok);
    if (ok)
      by.version = version;
    data.replacedBy = by;
  }
  for (int row = 0; row < mappings_->rowCount(); ++row) {
    const auto text = [this, row](int column) {
      const QTableWidgetItem* item = mappings_->item(row, column);
      return item ? item->text().trimmed() : QString();
    };
    if (text(0).isEmpty() && text(1).isEmpty())
      continue;
    ui::xform::def::PortMapping m;
    m.currentPort = text(0);
    m.newPort = text(1);
    m.direction = text(2) == tr("Output") ? PortDirection::Out : PortDirection::In;
    data.portMappings.append(m);
  }
  data.further = property("further").toStringList();
  if (data.isEmpty())
    return std::nullopt;
  return data;
}

QStringList VxtUpgradePropertiesWidget::validationMessages() const
{
  QStringList out;
  const QString version = replacedVersion_->text().trimmed();
  bool ok = true;
  if (!version.isEmpty())
    version.toInt(&ok);
  if (!ok)
    out << tr("The version of the replacing transformer must be a number.");
  if (!version.isEmpty() && replacedBy_->text().trimmed().isEmpty())
    out << tr("A replacing version needs the name of the replacing transformer.");
  QSet<QString> mapped;
  const std::optional<UpgradeData> data = collectProperties();
  if (!data)
    return out;
  for (const auto& m : data->portMappings) {
    const bool output = m.direction && *m.direction == PortDirection::Out;
    const QStringList& now = output ? currentOutputs_ : currentInputs_;
    const QStringList& before = output ? olderOutputs_ : olderInputs_;
    if (!now.contains(m.newPort))
      out << tr("The mapping names the port %1, which this version does not have.").arg(m.newPort);
    if (!hasOlder_)
      out << tr("There is no previous version whose port %1 could be mapped.").arg(m.currentPort);
    else if (!before.contains(m.currentPort))
      out << tr("The mapping names the port %1, which version %2 does not have.")
                 .arg(m.currentPort)
                 .arg(olderNumber_);
    const QString key = (output ? QStringLiteral("o:") : QStringLiteral("i:")) + m.currentPort;
    if (mapped.contains(key))
      out << tr("The port %1 is mapped twice.").arg(m.currentPort);
    mapped.insert(key);
  }
  return out;
}

void VxtUpgradePropertiesWidget::refreshProblems()
{
  const QStringList messages = validationMessages();
  showProblem(problems_, messages.join(QStringLiteral("<br>")));
}

void VxtUpgradePropertiesWidget::onPortListChanged(const QStringList& inputNames,
                                                   const QStringList& outputNames)
{
  currentInputs_ = inputNames;
  currentOutputs_ = outputNames;
  newDelegate_->setChoices(inputNames + outputNames);
  refreshProblems();
}

QString VxtUpgradePropertiesWidget::errorText() const
{
  return validationMessages().join(QStringLiteral("<br>"));
}

int VxtUpgradePropertiesWidget::commitEdits(bool* asked)
{
  if (!pending_)
    return 1;
  const QString errors = errorText();
  if (!errors.isEmpty() && pending_->hasChanges()) {
    if (asked)
      *asked = true;
    if (!QVEXMessageBox::showQuestion(this, tr("The upgrade properties are invalid:"),
                                      vxtconst::revertPrompt().arg(errors), tr("Invalid Upgrade Properties")))
      return 2;
    setProperties(pending_->oldState());
  }
  return commitPending(pending_,
                       [this] { return new VxtUpgradePropertiesOperation(this, collectProperties()); });
}
