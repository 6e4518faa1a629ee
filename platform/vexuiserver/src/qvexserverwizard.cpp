/*
 * Dialog in which the user picks a repository and either names a workspace to publish or selects
 * one to download. The mode decides which fields exist, so a null field pointer means that the
 * mode lacks it, and the accessors test for that. Edits and selections lead to updateButtons(),
 * which shows the result of validationError() and enables the buttons from it. The manager runs
 * exec() and reads the choices back through the accessors. When a dialog script is active, exec()
 * fills in the fields itself and shows no window.
 */
#include "qvexserverwizard.h"

#include "qvexservermanager.h"
#include "qvexservernamedconnectionsmanager.h"
#include "qvexserverresourcemanager.h"
#include "qvexserverwizardpackagesbackend.h"
#include "uiserverrest.h"

#include "qvexext/qvexabstractdovelcallback.h"
#include "seams/dialogscript.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The published item's name: the file's name, the suffix ensured.
QString itemNameFor(const QString& path, const QString& suffix)
{
  // With suffix ".vxw", "plans/roads.txt" gives "roads.vxw" and an empty path gives
  // "workspace.vxw". A matching suffix in other letter case, as in "Roads.VXW", is kept.
  QString name = QFileInfo(path).fileName();
  if (name.isEmpty())
    name = QStringLiteral("workspace") + suffix;
  if (!name.endsWith(suffix, Qt::CaseInsensitive))
    name = QFileInfo(name).completeBaseName() + suffix;
  return name;
}

} // namespace

// Builds the fields for the mode, then the summary page and the buttons, and applies earlier
// choices last. That order matters because the setters call updateButtons(), which uses the
// message label, the pages and all three buttons.
QVEXServerWizard::QVEXServerWizard(int itemType, const QString& path, QVEXAbstractDovelCallback* callback,
                                   const QStringList& properties, QWidget* parent, Mode mode)
    : QVEXDialog(parent), itemType_(itemType), path_(path), mode_(mode), callback_(callback)
{
  setObjectName(mode != DownloadMode ? QStringLiteral("QVEXServerWizard")
                                     : QStringLiteral("QVEXServerDownload"));
  setWindowTitle(mode == DownloadMode             ? tr("Download from Vessen")
                 : mode == DataVirtualizationMode ? tr("Publish to Vessen Data Virtualization")
                                                  : tr("Publish to Vessen"));
  QVEXServerManager* manager = QVEXServerManager::instance();

  auto* layout = new QVBoxLayout(this);
  server_ = new QLabel(
      tr("Vessen: %1 (%2)").arg(manager->connectedServer(), manager->getConnectedServerUrl()), this);
  server_->setObjectName(QStringLiteral("server"));
  layout->addWidget(server_);

  pages_ = new QStackedWidget(this);
  layout->addWidget(pages_, 1);

  auto* first = new QWidget(pages_);
  auto* form = new QFormLayout(first);
  repositories_ = new QComboBox(first);
  repositories_->setObjectName(QStringLiteral("repositories"));
  // Filled before any signal is connected, so showItems() cannot run while the buttons do not
  // exist yet. The list gets its first content at the end of the constructor.
  repositories_->addItems(ui::server::rest::repositories());
  form->addRow(tr("&Repository:"), repositories_);
  if (mode != DownloadMode) {
    name_ = new QLineEdit(itemNameFor(path, suffix()), first);
    name_->setObjectName(QStringLiteral("name"));
    form->addRow(tr("Workspace &name:"), name_);
    connect(name_, &QLineEdit::textChanged, this, [this] { updateButtons(); });
  }
  if (mode == DataVirtualizationMode) {
    // The API the workspace answers; its name starts as the workspace's.
    apiName_ = new QLineEdit(QFileInfo(itemNameFor(path, suffix())).completeBaseName(), first);
    apiName_->setObjectName(QStringLiteral("apiName"));
    form->addRow(tr("&API name:"), apiName_);
    apiNamespace_ = new QLineEdit(QStringLiteral("vessen.api"), first);
    apiNamespace_->setObjectName(QStringLiteral("apiNamespace"));
    form->addRow(tr("API name&space:"), apiNamespace_);
    apiVersion_ = new QLineEdit(QStringLiteral("1.0"), first);
    apiVersion_->setObjectName(QStringLiteral("apiVersion"));
    form->addRow(tr("API &version:"), apiVersion_);
    for (QLineEdit* field : {apiName_, apiNamespace_, apiVersion_})
      connect(field, &QLineEdit::textChanged, this, [this] { updateButtons(); });
  }
  if (mode == DownloadMode) {
    items_ = new QListWidget(first);
    items_->setObjectName(QStringLiteral("items"));
    form->addRow(tr("&Workspace:"), items_);
    connect(items_, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    // A double click accepts the dialog only when the current choice is valid.
    connect(items_, &QListWidget::itemDoubleClicked, this, [this] {
      if (validationError().isEmpty())
        accept();
    });
    connect(repositories_, &QComboBox::currentTextChanged, this, [this] { showItems(); });
  }
  pages_->addWidget(first);

  // Downloads and item type 4 get no summary, which leaves a single page and hides Back and Next.
  if (mode != DownloadMode && itemType != 4) {
    summary_ = new QTreeWidget(pages_);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setHeaderLabels({tr("Uploaded with the workspace")});
    summary_->header()->setStretchLastSection(true);
    pages_->addWidget(summary_);
  }

  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("message"));
  // The server's answer: shown as written.
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  layout->addWidget(message_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  back_ = new QPushButton(tr("< &Back"), this);
  next_ = new QPushButton(tr("&Next >"), this);
  finish_ = new QPushButton(mode != DownloadMode ? tr("&Publish") : tr("&Open"), this);
  finish_->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  for (QPushButton* b : {back_, next_, finish_, cancel})
    buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(back_, &QPushButton::clicked, this, &QVEXServerWizard::back);
  connect(next_, &QPushButton::clicked, this, &QVEXServerWizard::next);
  // QDialog::accept() ends in the virtual done(), so the checks there also cover this button.
  connect(finish_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Properties from an earlier publication replace the defaults. A repository that is no longer
  // listed leaves the first one selected.
  const QString earlier = QVEXServerManager::propertyRepository(properties);
  if (!earlier.isEmpty())
    setRepository(earlier);
  // In download mode there is no name field, hence the test of name_.
  if (!QVEXServerManager::propertyItem(properties).isEmpty() && name_)
    name_->setText(QVEXServerManager::propertyItem(properties));
  if (mode != DownloadMode && itemType_ != 4)
    buildSummary();
  else
    showItems();
  updateButtons();
  resize(560, 420);
}

// Refills the list for the selected repository and selects its first row, so a repository with
// content starts with a valid choice. It does nothing in the publishing modes, which have no list.
void QVEXServerWizard::showItems()
{
  if (!items_)
    return;
  items_->clear();
  if (!repositories_->currentText().isEmpty())
    items_->addItems(ui::server::rest::items(repositories_->currentText()));
  if (items_->count() > 0)
    items_->setCurrentRow(0);
  updateButtons();
}

// Gathers what the callback reports about the workspace, once, while the dialog is being built.
// The tree shows it to the user and contents_ keeps the same facts as plain lines for contents()
// and the scripted record. Without a callback both stay empty.
void QVEXServerWizard::buildSummary()
{
  contents_.clear();
  summary_->clear();
  if (!callback_)
    return;
  // With title "Formats" and two lines "CSV" and "XML" this adds "Formats: CSV, XML" to contents_
  // and a tree node "Formats (2)" with two children. Empty sections are still listed, with a count
  // of 0.
  auto section = [this](const QString& title, const QStringList& lines) {
    contents_ << title + QStringLiteral(": ") + lines.join(QStringLiteral(", "));
    auto* top = new QTreeWidgetItem(summary_, {QStringLiteral("%1 (%2)").arg(title).arg(lines.size())});
    for (const QString& line : lines)
      new QTreeWidgetItem(top, {line});
    top->setExpanded(!lines.isEmpty());
  };
  const IQVEXDovelCallback::TransformersUsed transformers = callback_->transformersUsed();
  QStringList names = transformers.names;
  // Duplicates are removed before the linked transformers are added, so a linked one is listed
  // with its source file even if its name already appears.
  names.removeDuplicates();
  for (const auto& linked : transformers.linked)
    names << tr("%1 (from %2)").arg(linked.first, QFileInfo(linked.second).fileName());
  section(tr("Transformers"), names);
  const IQVEXDovelCallback::FormatsUsed formats = callback_->formatsUsed();
  // A format that is both read and written appears once.
  QStringList formatNames = formats.readers + formats.writers;
  formatNames.removeDuplicates();
  section(tr("Formats"), formatNames);
  QStringList customFormats;
  for (const auto& custom : formats.custom)
    customFormats << tr("%1 (from %2)").arg(custom.name, QFileInfo(custom.file).fileName());
  customFormats.removeDuplicates();
  section(tr("Custom formats"), customFormats);
  section(tr("Deployment parameters"), callback_->deploymentParameterNames());
  const auto files = callback_->filePathParameters();
  QStringList fileLines;
  for (const auto& p : files.second)
    fileLines << tr("%1 (input)").arg(p.first);
  for (const auto& p : files.first)
    fileLines << tr("%1 (output)").arg(p.first);
  section(tr("File parameters"), fileLines);
  QStringList connections;
  // Connections that will not be uploaded are still listed, with a note, so the user can see that
  // they are left out.
  for (const auto& c : callback_->namedConnectionsManager().connections())
    connections << (c.upload ? c.name : tr("%1 (not uploaded)").arg(c.name));
  section(tr("Connections"), connections);
  QStringList resources;
  const QHash<QString, QString> local = callback_->resourceManager().localResources();
  for (auto it = local.begin(); it != local.end(); ++it)
    resources << QFileInfo(it.value()).fileName();
  // The resources come from a hash without a fixed order; sorting keeps the list stable.
  resources.sort();
  section(tr("Resource files"), resources);
  QStringList packages;
  for (const auto& package : callback_->packagesBackend().packages())
    packages << package.packageName().toQString();
  section(tr("Packages"), packages);
}

// Returns the first problem found, as text for the user, or an empty string when the dialog may be
// accepted. updateButtons(), next(), done() and exec() all rely on it, so a new rule added here
// applies to each of them.
QString QVEXServerWizard::validationError() const
{
  if (repositories_->count() == 0)
    return tr("Vessen has no repository you can use.");
  if (repository().isEmpty())
    return tr("Choose a repository.");
  const QString name = itemName();
  // A downloaded item is picked from the server's list, so the file name rules below do not apply
  // to it.
  if (mode_ == DownloadMode)
    return name.isEmpty() ? tr("The repository holds no workspace.") : QString();
  static const QRegularExpression forbidden(QStringLiteral("[/\\\\:*?\"<>|]"));
  // For a workspace "roads.vxw" passes, while "a/roads.vxw", ".roads.vxw" and "roads.txt" are
  // refused. The length test demands at least one character before the suffix.
  if (name.startsWith(QLatin1Char('.')) || name.contains(forbidden) ||
      !name.endsWith(suffix(), Qt::CaseInsensitive) || name.size() <= suffix().size())
    return tr("The name must be a file name ending in \"%1\", without \"/\", \"\\\" or \":\".").arg(suffix());
  if (mode_ == DataVirtualizationMode) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_-]*$"));
    // Each part between dots must start with a letter: "vessen.api" passes, "vessen..api" and
    // "vessen.2" do not.
    static const QRegularExpression dotted(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_-]*(\\.[A-Za-z][A-Za-z0-9_-]*)*$"));
    // Accepts "1" and "1.0", but not "1." or "v1".
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    if (!identifier.match(apiName()).hasMatch())
      return tr("The API name must start with a letter and hold only letters, digits, \"_\" and \"-\".");
    if (!dotted.match(apiNamespace()).hasMatch())
      return tr("The API namespace must be names joined by dots, such as \"vessen.api\".");
    if (!number.match(apiVersion()).hasMatch())
      return tr("The API version must be numbers joined by dots, such as \"1.0\".");
  }
  return {};
}

// Item type 4 uses its own suffix. The default name and the validation both use this method, so
// they agree.
QString QVEXServerWizard::suffix() const
{
  return itemType_ == 4 ? QStringLiteral(".vxwt") : QStringLiteral(".vxw");
}

// Brings the message and buttons in line with the current input and page, so it has to run after
// each change to either.
void QVEXServerWizard::updateButtons()
{
  const QString error = validationError();
  message_->setText(error);
  // Pages count from 0, so with two pages index 1 is the last.
  const bool last = pages_->currentIndex() == pages_->count() - 1;
  back_->setVisible(pages_->count() > 1);
  next_->setVisible(pages_->count() > 1);
  back_->setEnabled(pages_->currentIndex() > 0);
  next_->setEnabled(!last && error.isEmpty());
  // Does not depend on the page: a valid choice can be published from the first page without
  // viewing the summary.
  finish_->setEnabled(error.isEmpty());
}

int QVEXServerWizard::currentPage() const { return pages_->currentIndex(); }

// Stays on the page while the input is invalid or when there is no further page.
void QVEXServerWizard::next()
{
  if (pages_->currentIndex() + 1 < pages_->count() && validationError().isEmpty())
    pages_->setCurrentIndex(pages_->currentIndex() + 1);
  updateButtons();
}

void QVEXServerWizard::back()
{
  if (pages_->currentIndex() > 0)
    pages_->setCurrentIndex(pages_->currentIndex() - 1);
  updateButtons();
}

QString QVEXServerWizard::repository() const { return repositories_->currentText(); }

// An unknown name leaves the selection unchanged. In download mode a changed selection also
// reloads the items through the combo box signal.
void QVEXServerWizard::setRepository(const QString& repository)
{
  const int index = repositories_->findText(repository);
  if (index >= 0)
    repositories_->setCurrentIndex(index);
  updateButtons();
}

// Publishing modes return the typed name without surrounding spaces, download mode the selected
// row. No selection gives an empty string, which validationError() rejects.
QString QVEXServerWizard::itemName() const
{
  if (name_)
    return name_->text().trimmed();
  const QListWidgetItem* item = items_ ? items_->currentItem() : nullptr;
  return item ? item->text() : QString();
}

void QVEXServerWizard::setItemName(const QString& name)
{
  if (name_) {
    name_->setText(name);
  } else if (items_) {
    const QList<QListWidgetItem*> found = items_->findItems(name, Qt::MatchExactly);
    // An unknown name clears the selection, so the dialog becomes invalid instead of silently
    // keeping a different workspace.
    items_->setCurrentItem(found.isEmpty() ? nullptr : found.first());
  }
  updateButtons();
}

QString QVEXServerWizard::apiName() const { return apiName_ ? apiName_->text().trimmed() : QString(); }
QString QVEXServerWizard::apiNamespace() const
{
  return apiNamespace_ ? apiNamespace_->text().trimmed() : QString();
}
QString QVEXServerWizard::apiVersion() const
{
  return apiVersion_ ? apiVersion_->text().trimmed() : QString();
}

// Empty arguments keep the field's present text, such as the default version "1.0". Outside data
// virtualization mode the call does nothing.
void QVEXServerWizard::setApi(const QString& name, const QString& apiNamespace, const QString& version)
{
  if (!apiName_)
    return;
  if (!name.isEmpty())
    apiName_->setText(name);
  if (!apiNamespace.isEmpty())
    apiNamespace_->setText(apiNamespace);
  if (!version.isEmpty())
    apiVersion_->setText(version);
  updateButtons();
}

QStringList QVEXServerWizard::contents() const { return contents_; }

// Accepting and rejecting both pass through here. Returning without calling the base class keeps
// the dialog open, while a rejection always reaches it.
void QVEXServerWizard::done(int result)
{
  // A wizard with an invalid choice stays open.
  if (result == QDialog::Accepted && !validationError().isEmpty()) {
    updateButtons();
    return;
  }
  // A template goes up as it is; a failed upload keeps the wizard open.
  if (result == QDialog::Accepted && mode_ == PublishMode && itemType_ == 4 &&
      !QVEXServerManager::instance()->uploadFile(path_, repository(), itemName(), this))
    return;
  QVEXDialog::done(result);
}

// Without a script this is the ordinary modal dialog. With one, the current state is recorded, the
// scripted answer is applied to the fields and the result is returned without showing a window.
// done() is not called on that path, so its validation and template upload are repeated at the
// end.
int QVEXServerWizard::exec()
{
  using platform::seams::DialogScript;
  if (!DialogScript::isScripted())
    return QVEXDialog::exec();
  platform::seams::DialogRecord record;
  record.kind = QStringLiteral("serverwizard");
  record.parentObjectName = parentWidget() ? parentWidget()->objectName() : QString();
  record.title = windowTitle();
  record.texts = {QString::fromLatin1(metaObject()->className()), objectName()};
  record.extra.insert(QStringLiteral("mode"), mode_ == DownloadMode             ? QStringLiteral("download")
                                              : mode_ == DataVirtualizationMode ? QStringLiteral("publishDV")
                                                                                : QStringLiteral("publish"));
  if (mode_ == DataVirtualizationMode) {
    record.extra.insert(QStringLiteral("apiName"), apiName());
    record.extra.insert(QStringLiteral("apiNamespace"), apiNamespace());
    record.extra.insert(QStringLiteral("apiVersion"), apiVersion());
  }
  QStringList repositories;
  for (int i = 0; i < repositories_->count(); ++i)
    repositories << repositories_->itemText(i);
  record.extra.insert(QStringLiteral("repositories"), repositories);
  record.extra.insert(QStringLiteral("repository"), repository());
  record.extra.insert(QStringLiteral("name"), itemName());
  record.extra.insert(QStringLiteral("contents"), contents_);
  const platform::seams::DialogAnswer answer = DialogScript::take(record, false);
  QVariant value = answer.value;
  // The callback may operate the wizard directly; a valid value it returns replaces the scripted
  // one, an invalid one leaves it.
  if (answer.callback) {
    const QVariant fromCallback = answer.callback(this);
    if (fromCallback.isValid())
      value = fromCallback;
  }
  bool accept = false;
  // A map fills in fields and counts as accepting; any other value is read as a plain yes or no.
  if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash) {
    const QVariantMap values = value.toMap();
    // The order matters: the repository decides which items are listed, and showItems() resets the
    // selection to the first row, so the name has to be set afterwards.
    if (values.contains(QStringLiteral("repository")))
      setRepository(values.value(QStringLiteral("repository")).toString());
    if (items_)
      showItems();
    // "item" is handled after "name", so it wins when an answer holds both.
    for (const QString& key : {QStringLiteral("name"), QStringLiteral("item")})
      if (values.contains(key))
        setItemName(values.value(key).toString());
    if (apiName_) {
      if (values.contains(QStringLiteral("apiName")))
        apiName_->setText(values.value(QStringLiteral("apiName")).toString());
      if (values.contains(QStringLiteral("apiNamespace")))
        apiNamespace_->setText(values.value(QStringLiteral("apiNamespace")).toString());
      if (values.contains(QStringLiteral("apiVersion")))
        apiVersion_->setText(values.value(QStringLiteral("apiVersion")).toString());
    }
    accept = true;
  } else {
    accept = value.toBool();
  }
  if (!accept)
    return QDialog::Rejected;
  // There is no open window in which to correct the input, so an invalid answer counts as a
  // rejection.
  if (!validationError().isEmpty())
    return QDialog::Rejected;
  // Item type 4 is uploaded before the dialog reports acceptance, so a failed upload is returned
  // as a rejection. Messages go to the parent widget because the wizard itself is not shown.
  if (mode_ == PublishMode && itemType_ == 4 &&
      !QVEXServerManager::instance()->uploadFile(path_, repository(), itemName(), parentWidget()))
    return QDialog::Rejected;
  return QDialog::Accepted;
}
