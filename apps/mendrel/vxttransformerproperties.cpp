#include "vxttransformerproperties.h"

#include "vxtconstants.h"
#include "vxteditorwindow.h"
#include "vxtexecutionparametersoperation.h"
#include "vxtpanesupport.h"
#include "vxttransformerpropertiesoperation.h"
#include "vxtupgradepropertiesoperation.h"
#include "vxtversioninfooperation.h"

#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexchoicedelegate.h"
#include "qvexext/qvexcodeeditor.h"
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/text.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

using ui::xform::def::DecorationInfo;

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

VxtTransformerProperties::VxtTransformerProperties(bool withPackage, QWidget* parent) : QWidget(parent)
{
  setObjectName(withPackage ? QStringLiteral("NewTransformerProperties")
                            : QStringLiteral("VxtTransformerProperties"));
  auto* form = new QFormLayout(this);
  if (withPackage) {
    packageEdit_ = new QLineEdit(this);
    packageEdit_->setObjectName(vxtconst::kTransformerPackName);
    packageEdit_->setPlaceholderText(QStringLiteral("<publisher-uid>.<package-uid>"));
    packageProblem_ = VxtPaneSupport::problemLabel(this, QStringLiteral("packageProblem"));
    form->addRow(tr("Package Name:"), packageEdit_);
    form->addRow(QString(), packageProblem_);
  }
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(vxtconst::kTransformerName);
  nameEdit_->setPlaceholderText(QStringLiteral("DemoGreeter"));
  nameProblem_ = VxtPaneSupport::problemLabel(this, QStringLiteral("nameProblem"));
  aliasesEdit_ = new QLineEdit(this);
  aliasesEdit_->setObjectName(vxtconst::kTransformerAliases);
  categoriesEdit_ = new QLineEdit(this);
  categoriesEdit_->setObjectName(vxtconst::kTransformerCategories);
  categoriesProblem_ = VxtPaneSupport::problemLabel(this, QStringLiteral("categoriesProblem"));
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
    VxtPaneSupport::showProblem(packageProblem_, packageEdit_->text().isEmpty() ||
                                                         packageNameValid(packageEdit_->text(), message)
                                                     ? QString()
                                                     : message);
  }
  QString nameText = vxtnames::nameProblem(nameEdit_->text(), tr("transformer name"));
  if (nameText.isEmpty() && nameEdit_->text().contains(QLatin1Char('.')))
    nameText = tr("The transformer name must not contain a \".\"; the package name comes before it.");
  VxtPaneSupport::showProblem(nameProblem_, nameText);
  QString categoryText;
  for (const QString& category : categories())
    if (categoryText.isEmpty())
      categoryText = vxtnames::nameProblem(category, tr("category"));
  VxtPaneSupport::showProblem(categoriesProblem_, categoryText);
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

QStringList VxtTransformerProperties::commentLines() const
{
  return VxtPaneSupport::editorLines(comments_->toPlainText());
}

std::optional<DecorationInfo> VxtTransformerProperties::decoration() const
{
  if (decorationEdit_->text().isEmpty())
    return std::nullopt;
  return DecorationInfo{decorationEdit_->text(), decorationLeft_->isChecked()};
}

QString VxtTransformerProperties::errorText() const { return problems().join(QStringLiteral("<br>")); }

int VxtTransformerProperties::commitEdits(bool*)
{
  return VxtPaneSupport::commitPending(pending_, [this] {
    return new VxtTransformerPropertiesOperation(this, aliases(), categories(), commentLines(), decoration());
  });
}
