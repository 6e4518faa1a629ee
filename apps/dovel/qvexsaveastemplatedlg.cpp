#include "qvexsaveastemplatedlg.h"

#include "qvexext/qvexcheckbox.h"
#include "qvexext/qvexdisclosuregroupbox.h"
#include "qvexext/qvexdocumentpropertiestabwidget.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexselectionwidget.h"
#include "qvexext/qvextoolbutton.h"
#include "vexuicore/files.h"
#include "vexuicore/localizer.h"
#include "vexuicore/settingsmanager.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// "Description (*.a;*.b)|*.a;*.b|..." as a file dialog filter, each pattern
// in lower and upper case.
QString fileDialogFilter(const QString& pipeSeparated)
{
  static const QRegularExpression parenthesised(QStringLiteral("\\s*\\([^)]*\\)"));
  const QStringList parts = pipeSeparated.split(QLatin1Char('|'));
  QStringList entries;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts.at(i);
    description.replace(QLatin1Char('_'), QLatin1Char(' ')).remove(parenthesised);
    QString patternText = parts.at(i + 1);
    patternText.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    const QStringList patterns = patternText.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QString entry = ui::core::Localizer::localize(description, QString()) + QStringLiteral(" (") +
                    patterns.join(QLatin1Char(' ')).toLower();
    if (patterns != QStringList{QStringLiteral("*")})
      entry += QLatin1Char(' ') + patterns.join(QLatin1Char(' ')).toUpper();
    entries << entry + QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}

const QString& templateFilter()
{
  static const QString filter =
      fileDialogFilter(QObject::tr("VEX Dovel Template Files") + QStringLiteral(" (*.vxwt)|*.vxwt"));
  return filter;
}

QLabel* rightLabel(const QString& text, QWidget* parent)
{
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

} // namespace

QVEXSaveAsTemplateDlg::QVEXSaveAsTemplateDlg(const QHash<QString, QString>& values, int useDefaultFolderKind,
                                             QWidget* parent)
    : QVEXDialog(QVEXStringPairList{{QStringLiteral("dov_save_template"), QString()}}, parent),
      m_values(values), m_useDefaultFolderKind(useDefaultFolderKind)
{
  setObjectName(QStringLiteral("QVEXSaveAsTemplateDlg"));
  m_askBeforeOverwrite = true;
  setWindowTitle(tr("Save as Template"));
  buildLayout();
}

int QVEXSaveAsTemplateDlg::folderKind() const
{
  return m_useDefaultFolderKind ? ui::core::SettingsManager::instance()->defaultWorkspaceFolderKind() : 0;
}

void QVEXSaveAsTemplateDlg::buildLayout()
{
  auto* main = new QVBoxLayout(this);

  auto* locationBox = new QGroupBox(this);
  auto* locationGrid = new QGridLayout(locationBox);
  m_location = new QVEXLineEdit(QStringLiteral("TemplateLocation"), locationBox);
  m_location->setObjectName(QStringLiteral("TemplateLocation"));
  m_browse = new QVEXToolButton(locationBox);
  m_browse->setText(QStringLiteral("..."));
  m_browse->setObjectName(QStringLiteral("browse"));
  m_publish = new QVEXCheckBox(QStringLiteral("check"), tr("Publish to Vessen"), locationBox);
  locationGrid->addWidget(rightLabel(tr("Location:"), locationBox), 0, 0);
  locationGrid->addWidget(m_location, 0, 1);
  locationGrid->addWidget(m_browse, 0, 2);
  locationGrid->addWidget(m_publish, 1, 1, 1, 2);
  main->addWidget(locationBox);

  auto* parameters = new QGroupBox(tr("Template Parameters"), this);
  auto* grid = new QGridLayout(parameters);
  m_name = new QVEXLineEdit(QStringLiteral("name"), parameters);
  m_name->setObjectName(QStringLiteral("name"));
  m_category = new QVEXLineEdit(QStringLiteral("cat"), parameters);
  m_category->setObjectName(QStringLiteral("cat"));
  m_description = new QVEXLineEdit(QStringLiteral("desc"), parameters);
  m_description->setObjectName(QStringLiteral("desc"));
  grid->addWidget(rightLabel(tr("Name:"), parameters), 0, 0);
  grid->addWidget(m_name, 0, 1);
  grid->addWidget(rightLabel(tr("Category:"), parameters), 1, 0);
  grid->addWidget(m_category, 1, 1);
  grid->addWidget(rightLabel(tr("Description:"), parameters), 2, 0);
  grid->addWidget(m_description, 2, 1, 1, 2);
  m_extended = new QVEXDisclosureGroupBox(tr("Use Extended Description"), parameters);
  m_extended->setCheckable(true);
  m_extended->setChecked(false);
  auto* extendedLayout = new QVBoxLayout(m_extended);
  m_properties = new QVEXDocumentPropertiesTabWidget(true, m_extended);
  m_properties->setValues(m_values, false);
  extendedLayout->addWidget(m_properties);
  m_extended->setIsOpen(false);
  grid->addWidget(m_extended, 3, 0, 1, 3);
  main->addWidget(parameters);

  auto* filesBox = new QGroupBox(tr("Files To Add"), this);
  auto* filesLayout = new QVBoxLayout(filesBox);
  m_includeCaches = new QVEXCheckBox(QStringLiteral("saveCache"), tr("Include Feature Caches"), filesBox);
  m_includeCaches->hide();
  m_files = new QVEXSelectionWidget(QString(), false, false, 3, filesBox);
  m_files->setItemList(QStringList(), {});
  m_files->setSelectAll(true);
  filesLayout->addWidget(m_includeCaches);
  filesLayout->addWidget(m_files);
  main->addWidget(filesBox);

  auto* row = new QHBoxLayout;
  row->addWidget(addHelpButton());
  row->addStretch(1);
  m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  row->addWidget(m_buttons);
  main->addLayout(row);

  m_name->setText(m_values.value(QStringLiteral("TITLE")));
  m_category->setText(m_values.value(QStringLiteral("CATEGORY")));
  m_location->setText(ui::core::prettyUpFileName(ui::core::getMostRecentFolder(folderKind()) +
                                                 QLatin1Char('/') + m_values.value(QStringLiteral("TITLE")) +
                                                 QStringLiteral(".vxwt")));

  connect(m_location, &QLineEdit::textEdited, this, &QVEXSaveAsTemplateDlg::onLocationChanged);
  connect(m_location, &QLineEdit::textChanged, this, &QVEXSaveAsTemplateDlg::updateOkButton);
  connect(m_browse, &QToolButton::clicked, this, &QVEXSaveAsTemplateDlg::selectDestination);
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QVEXSaveAsTemplateDlg::onOk);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_extended, &QGroupBox::toggled, this, &QVEXSaveAsTemplateDlg::onUseExtendedDescription);
  connect(m_description, &QLineEdit::textChanged, this, &QVEXSaveAsTemplateDlg::onDescriptionChanged);
  connect(m_publish, &QCheckBox::toggled, this, [this](bool checked) {
    m_includeCaches->setEnabled(!checked);
    m_includeCaches->setDisabledExplanation(tr("Feature Caches not supported when Publishing to Server"));
  });
  connect(m_includeCaches, &QCheckBox::toggled, this, [this](bool checked) {
    m_publish->setEnabled(!checked);
    m_publish->setDisabledExplanation(tr("Publishing to Server not supported when including Feature Caches"));
  });
  updateOkButton();
}

void QVEXSaveAsTemplateDlg::updateOkButton()
{
  if (QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok))
    ok->setEnabled(!m_location->text().trimmed().isEmpty());
}

void QVEXSaveAsTemplateDlg::setLocation(const QString& location) { m_location->setText(location); }

void QVEXSaveAsTemplateDlg::setFilesToAdd(const QStringList& files) { m_files->setItemList(files, {}); }

void QVEXSaveAsTemplateDlg::setFeatureCachesAvailable(bool available)
{
  if (!available) {
    m_includeCaches->setChecked(false);
    m_includeCaches->hide();
  } else {
    m_includeCaches->show();
  }
}

void QVEXSaveAsTemplateDlg::setPublishingAvailable(bool available)
{
  if (!available)
    m_publish->setChecked(false);
  m_publish->setVisible(available);
}

QString QVEXSaveAsTemplateDlg::location() const { return m_location->text(); }

QHash<QString, QString> QVEXSaveAsTemplateDlg::templateValues() const
{
  QHash<QString, QString> values = m_properties->values(false);
  values.insert(QStringLiteral("CATEGORY"), m_category->text());
  QString title = m_name->text();
  if (title.isEmpty())
    title = QFileInfo(location()).completeBaseName();
  values.insert(QStringLiteral("TITLE"), title);
  return values;
}

QStringList QVEXSaveAsTemplateDlg::filesToAdd() const { return m_files->selection(false); }

bool QVEXSaveAsTemplateDlg::publishToServer() const { return m_publish->isChecked(); }

bool QVEXSaveAsTemplateDlg::includeFeatureCaches() const { return m_includeCaches->isChecked(); }

void QVEXSaveAsTemplateDlg::selectDestination()
{
  QString start = ui::core::getMostRecentFolder(folderKind());
  if (!m_location->text().isEmpty())
    start = m_location->text();
  const QString path = QVEXSelectFileToSave(this, tr("Save as"), start, templateFilter(), nullptr, {});
  if (path.isEmpty())
    return;
  m_askBeforeOverwrite = false;
  m_location->setText(QDir::toNativeSeparators(path));
}

void QVEXSaveAsTemplateDlg::onOk()
{
  if (!verifyFilesToAdd())
    return;
  const QFileInfo target(location());
  if (m_askBeforeOverwrite && target.exists()) {
    if (!QVEXMessageBox::showQuestion(
            this, tr("'%0' already exists.\nDo you want to replace it?").arg(target.fileName()), QString(),
            tr("Confirm File Overwrite")))
      return;
  }
  accept();
}

bool QVEXSaveAsTemplateDlg::verifyFilesToAdd()
{
  QStringList missing;
  for (const QString& file : m_files->selection(false))
    if (!QFileInfo(file).isFile())
      missing << file;
  if (missing.isEmpty())
    return true;
  return QVEXMessageBox::showQuestion(
      this,
      tr("Following file(s) not found and will be excluded from the template:\n%0\nContinue with "
         "template creation?")
          .arg(missing.join(QStringLiteral("\n"))),
      QString(), tr("Missing Files"));
}

void QVEXSaveAsTemplateDlg::onUseExtendedDescription(bool checked)
{
  m_description->setEnabled(!checked);
  m_extended->setIsOpen(checked);
}

void QVEXSaveAsTemplateDlg::onDescriptionChanged(const QString& text) { m_properties->setDescription(text); }

void QVEXSaveAsTemplateDlg::onLocationChanged(const QString&) { m_askBeforeOverwrite = true; }
