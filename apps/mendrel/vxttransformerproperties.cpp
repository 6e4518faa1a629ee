#include "vxttransformerproperties.h"

#include "vxtconstants.h"
#include "vxtpanesupport.h"
#include "vxttransformerpropertiesoperation.h"

#include "qvexext/qvexthemesettings.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

using ui::xform::def::DecorationInfo;

namespace {
// Every rule is tried, so that the user reads all that is wrong at once.
QStringList packageNameProblems(const QString& value)
{
  static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_.-]*$"));
  static const QRegularExpression onlySpecial(QStringLiteral("^[-_]+$"));
  QStringList out;
  const QStringList parts = value.split(QLatin1Char('.'));
  if (parts.size() != 2)
    out << QObject::tr("Package should contain a publisher-uid and package-uid separated by a .");
  if (!allowed.match(value).hasMatch())
    out << QObject::tr("Package name should only contain underscores, hyphens, ascii characters (A-Za-z) or "
                       "numbers to comply with python naming conventions for modules.");
  for (const QString& part : parts) {
    if (part.isEmpty())
      out << QObject::tr("Package names must have at least one character before and after a .");
    else if (onlySpecial.match(part).hasMatch())
      out << QObject::tr("Package names must have at least one non special character before and after a .");
  }
  return out;
}
} // namespace

bool packageNameValid(const QString& value, QString& message)
{
  const QStringList problems = packageNameProblems(value);
  message += problems.join(QString());
  return problems.isEmpty();
}

const QStringList& VxtTransformerProperties::categoryChoices()
{
  static const QStringList choices{QStringLiteral("3D"),
                                   QStringLiteral("Attributes"),
                                   QStringLiteral("Calculated Values"),
                                   QStringLiteral("Cartography and Reports"),
                                   QStringLiteral("Coordinates"),
                                   QStringLiteral("Data Quality"),
                                   QStringLiteral("Filters and Joins"),
                                   QStringLiteral("Format Specific"),
                                   QStringLiteral("Geometries"),
                                   QStringLiteral("Integrations"),
                                   QStringLiteral("Point Clouds"),
                                   QStringLiteral("Rasters"),
                                   QStringLiteral("Spatial Analysis"),
                                   QStringLiteral("Strings"),
                                   QStringLiteral("Web"),
                                   QStringLiteral("Workflows")};
  return choices;
}

const QStringList& VxtTransformerProperties::decorationChoices()
{
  static const QStringList choices = [] {
    QStringList names;
    const QStringList files =
        QVEXThemeSettings::instance()->getFiles(QStringLiteral("decoration_*"), QVEXThemeSettings::SvgFile);
    for (const QString& file : files)
      names << QFileInfo(file).baseName();
    return names;
  }();
  return choices;
}

VxtTransformerProperties::VxtTransformerProperties(bool withPackage, QWidget* parent) : QWidget(parent)
{
  setObjectName(withPackage ? QStringLiteral("NewTransformerProperties")
                            : QStringLiteral("VxtTransformerProperties"));
  auto* column = new QVBoxLayout(this);
  if (withPackage) {
    auto* packageGroup = new QGroupBox(this);
    packageGroup->setObjectName(QStringLiteral("packageNameGrp"));
    auto* packageForm = new QFormLayout(packageGroup);
    packageEdit_ = new QLineEdit(packageGroup);
    packageEdit_->setObjectName(vxtconst::kTransformerPackName);
    packageEdit_->setPlaceholderText(QStringLiteral("<publisher-uid>.<package-uid>"));
    packageProblem_ = VxtPaneSupport::problemLabel(packageGroup, QStringLiteral("packageProblem"));
    packageForm->addRow(tr("Package Name"), packageEdit_);
    packageForm->addRow(QString(), packageProblem_);
    column->addWidget(packageGroup);
  }

  auto* group = new QGroupBox(tr("Transformer Properties"), this);
  group->setObjectName(QStringLiteral("transformerPropertiesGrp"));
  auto* form = new QFormLayout(group);
  nameEdit_ = new QLineEdit(group);
  nameEdit_->setObjectName(vxtconst::kTransformerName);
  nameEdit_->setPlaceholderText(QStringLiteral("DemoGreeter"));
  nameProblem_ = VxtPaneSupport::problemLabel(group, QStringLiteral("nameProblem"));
  form->addRow(tr("Name"), nameEdit_);
  form->addRow(QString(), nameProblem_);

  auto* aliasBox = new QWidget(group);
  auto* aliasLayout = new QVBoxLayout(aliasBox);
  aliasLayout->setContentsMargins(0, 0, 0, 0);
  aliases_ = new QTableWidget(0, 1, aliasBox);
  aliases_->setObjectName(vxtconst::kTransformerAliases);
  aliases_->setHorizontalHeaderLabels({tr("Alternate Name")});
  aliases_->horizontalHeader()->setStretchLastSection(true);
  aliases_->verticalHeader()->hide();
  aliases_->setMaximumHeight(110);
  auto* aliasButtons = new QHBoxLayout;
  auto* addAlias = new QPushButton(tr("Add"), aliasBox);
  addAlias->setObjectName(QStringLiteral("addAliasButton"));
  auto* removeAlias = new QPushButton(tr("Remove"), aliasBox);
  removeAlias->setObjectName(QStringLiteral("removeAliasButton"));
  aliasButtons->addWidget(addAlias);
  aliasButtons->addWidget(removeAlias);
  aliasButtons->addStretch(1);
  aliasLayout->addWidget(aliases_);
  aliasLayout->addLayout(aliasButtons);
  form->addRow(tr("Alternate Names"), aliasBox);
  connect(addAlias, &QPushButton::clicked, this, [this] {
    addAliasRow(QString());
    aliases_->setCurrentCell(aliases_->rowCount() - 1, 0);
    aliases_->editItem(aliases_->item(aliases_->rowCount() - 1, 0));
  });
  connect(removeAlias, &QPushButton::clicked, this, [this] {
    if (aliases_->currentRow() >= 0)
      aliases_->removeRow(aliases_->currentRow());
  });

  categories_ = new QListWidget(group);
  categories_->setObjectName(vxtconst::kTransformerCategories);
  for (const QString& choice : categoryChoices()) {
    auto* item = new QListWidgetItem(tr(qPrintable(choice)), categories_);
    item->setData(Qt::UserRole, choice);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  categories_->setMaximumHeight(130);
  form->addRow(tr("Categories"), categories_);

  decoration_ = new QComboBox(group);
  decoration_->setObjectName(vxtconst::kTransformerDecorationName);
  decoration_->setEditable(true);
  decoration_->setInsertPolicy(QComboBox::NoInsert);
  decoration_->addItem(QString());
  decoration_->addItems(decorationChoices());
  form->addRow(tr("Decoration"), decoration_);
  position_ = new QComboBox(group);
  position_->setObjectName(vxtconst::kTransformerDecorationLeft);
  position_->addItem(tr("Left"), true);
  position_->addItem(tr("Right"), false);
  form->addRow(tr("Decoration Position"), position_);
  column->addWidget(group);

  if (!withPackage) {
    auto* commentGroup = new QGroupBox(tr("Developer Comments"), this);
    commentGroup->setObjectName(QStringLiteral("transformerCommentGrp"));
    auto* commentForm = new QFormLayout(commentGroup);
    comments_ = new QPlainTextEdit(commentGroup);
    comments_->setObjectName(vxtconst::kComments);
    commentForm->addRow(tr("Comments"), comments_);
    column->addWidget(commentGroup);
  }
  column->addStretch(1);

  connect(nameEdit_, &QLineEdit::textChanged, this, &VxtTransformerProperties::refreshProblems);
  if (packageEdit_)
    connect(packageEdit_, &QLineEdit::textChanged, this, &VxtTransformerProperties::refreshProblems);
  connect(decoration_, &QComboBox::currentTextChanged, this, &VxtTransformerProperties::updatePositionState);
  updatePositionState();
  refreshProblems();
}

VxtTransformerProperties::~VxtTransformerProperties() { delete pending_; }

void VxtTransformerProperties::addAliasRow(const QString& text)
{
  const int row = aliases_->rowCount();
  aliases_->insertRow(row);
  aliases_->setItem(row, 0, new QTableWidgetItem(text));
}

// The position means nothing without a decoration.
void VxtTransformerProperties::updatePositionState()
{
  position_->setEnabled(!decoration_->currentText().trimmed().isEmpty());
}

QStringList VxtTransformerProperties::problems() const
{
  QStringList out;
  if (packageEdit_ && !packageEdit_->text().isEmpty())
    out << packageNameProblems(packageEdit_->text());
  if (const QString p = vxtnames::nameProblem(nameEdit_->text(), tr("transformer name")); !p.isEmpty())
    out << p;
  else if (nameEdit_->text().contains(QLatin1Char('.')))
    out << tr("The transformer name must not contain a \".\"; the package name comes before it.");
  return out;
}

void VxtTransformerProperties::refreshProblems()
{
  if (packageProblem_)
    VxtPaneSupport::showProblem(packageProblem_,
                                packageEdit_->text().isEmpty()
                                    ? QString()
                                    : packageNameProblems(packageEdit_->text()).join(QLatin1Char('\n')));
  QString nameText = vxtnames::nameProblem(nameEdit_->text(), tr("transformer name"));
  if (nameText.isEmpty() && nameEdit_->text().contains(QLatin1Char('.')))
    nameText = tr("The transformer name must not contain a \".\"; the package name comes before it.");
  VxtPaneSupport::showProblem(nameProblem_, nameText);
  emit validityChanged(problems().isEmpty());
}

QString VxtTransformerProperties::fullName() const
{
  const QString name = nameEdit_->text().trimmed();
  const QString package = packageEdit_ ? packageEdit_->text().trimmed() : packageName_;
  return package.isEmpty() ? name : package + QLatin1Char('.') + name;
}

void VxtTransformerProperties::loadTransformer(const ui::xform::def::Transformer& transformer)
{
  packageName_ = transformer.packageName();
  if (packageEdit_)
    packageEdit_->setText(packageName_);
  VxtTransformerPropertiesState loaded;
  loaded.name = transformer.plainName();
  loaded.aliases = transformer.aliases;
  loaded.categories = transformer.categories;
  loaded.comments = transformer.comments;
  loaded.decoration = transformer.decoration;
  setState(loaded);
  delete pending_;
  pending_ = new VxtTransformerPropertiesOperation(this, state());
}

void VxtTransformerProperties::writeToTransformer(ui::xform::def::Transformer& t) const
{
  t.name = fullName();
  t.aliases = aliases();
  t.categories = categories();
  t.comments = commentLines();
  t.decoration = decoration();
}

void VxtTransformerProperties::setState(const VxtTransformerPropertiesState& s)
{
  nameEdit_->setText(s.name);
  aliases_->setRowCount(0);
  for (const QString& alias : s.aliases)
    addAliasRow(alias);
  // A stored category outside the fixed list is kept as it was, unshown.
  QStringList unknown = s.categories;
  for (int i = 0; i < categories_->count(); ++i) {
    QListWidgetItem* item = categories_->item(i);
    const QString value = item->data(Qt::UserRole).toString();
    item->setCheckState(s.categories.contains(value) ? Qt::Checked : Qt::Unchecked);
    unknown.removeAll(value);
  }
  categories_->setProperty("otherCategories", unknown);
  if (comments_)
    comments_->setPlainText(s.comments.join(QLatin1Char('\n')));
  decoration_->setEditText(s.decoration ? s.decoration->name : QString());
  position_->setCurrentIndex(!s.decoration || s.decoration->left ? 0 : 1);
  updatePositionState();
  if (pending_)
    pending_->setOldState(state());
}

VxtTransformerPropertiesState VxtTransformerProperties::state() const
{
  return {nameEdit_->text().trimmed(), aliases(), categories(), commentLines(), decoration()};
}

QStringList VxtTransformerProperties::aliases() const
{
  QStringList out;
  for (int row = 0; row < aliases_->rowCount(); ++row)
    if (const QTableWidgetItem* item = aliases_->item(row, 0); item && !item->text().trimmed().isEmpty())
      out << item->text().trimmed();
  return out;
}

QStringList VxtTransformerProperties::categories() const
{
  QStringList out;
  for (int i = 0; i < categories_->count(); ++i)
    if (categories_->item(i)->checkState() == Qt::Checked)
      out << categories_->item(i)->data(Qt::UserRole).toString();
  return out + categories_->property("otherCategories").toStringList();
}

QStringList VxtTransformerProperties::commentLines() const
{
  return comments_ ? VxtPaneSupport::editorLines(comments_->toPlainText()) : QStringList();
}

std::optional<DecorationInfo> VxtTransformerProperties::decoration() const
{
  const QString name = decoration_->currentText().trimmed();
  if (name.isEmpty())
    return std::nullopt;
  return DecorationInfo{name, position_->currentData().toBool()};
}

QString VxtTransformerProperties::errorText() const { return problems().join(QLatin1Char('\n')); }

int VxtTransformerProperties::commitEdits(bool*)
{
  return VxtPaneSupport::commitPending(
      pending_, [this] { return new VxtTransformerPropertiesOperation(this, state()); });
}
