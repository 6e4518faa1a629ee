/*
 * Answers questions about the workspace for the rest of the program and writes the copy that is
 * published. Some answers come from the document active at the time of the call, others from the
 * one given at construction. For publishing, the reset methods fill the resource, connection and
 * package managers from the document. saveWorkspaceForPublishing() then applies their
 * substitutions to the model, saves a copy in a temporary folder and lets scope guards take the
 * changes back.
 */
#include "dovelcallback.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovnavigatorview.h"
#include "dovserverresourceparameter.h"
#include "dovworkspacedocumentview.h"
#include "qvexstring.h"

#include "dovdoc.h"
#include "dovio.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "seams/folders.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/cmd/dispatcher.h"
#include "ui/param/model/form.h"
#include "ui/param/model/formatutil.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "ui/param/model/parameter.h"
#include "vex/vessen_rest_api/manager.h"
#include "vexobj/vexobj.h"
#include "vexsafepath.h"
#include "vexuicore/files.h"
#include "vexuicore/localizer.h"
#include "vexuicore/services.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"
#include "vexuiserver.h"
#include "vexutil/vexutil.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

namespace {

const QString kDestination = QStringLiteral("DESTINATION");
// This prefix marks a password as already sealed: sealed() accepts no result without it, and
// publishing leaves values that carry it alone.
const QString kSealed = QStringLiteral("vexsealed:");

// The active document is looked up on each call and need not be m_superDoc.
DovMainDoc* activeMainDocument()
{
  DovSuperDoc* active = DovApp::activeDocument();
  return active ? active->mainDocument() : nullptr;
}

// The sealed form of a password; "" when it cannot be sealed.
QString sealed(const QString& plain)
{
  const QString empty;
  QVEXString in(plain), in2(empty), out(empty), out2(empty);
  if (VEXRSAEncrypt(in, in2, out, out2) != 0)
    return {};
  const QString text = out.toQString();
  return text.startsWith(kSealed) ? text : QString();
}

// A new folder for the upload copy under the temporary folder.
QString newPublishFolder()
{
  const QString base = vexutil::vexTempDir();
  // QTemporaryDir does not create missing parent folders, so the base must exist first.
  QDir().mkpath(base);
  QTemporaryDir dir(base + QStringLiteral("/dov_publish_XXXXXX"));
  if (!dir.isValid())
    return {};
  // Without this the folder would be deleted when dir goes out of scope. The caller takes it over:
  // saveWorkspaceForPublishing() removes it on failure and leaves it in place on success.
  dir.setAutoRemove(false);
  return dir.path();
}

// Takes the model back to how it was, whichever way the save ends.
class ScopeExit
{
public:
  explicit ScopeExit(std::function<void()> f) : m_f(std::move(f)) {}
  // The function runs on a normal return and while an exception unwinds. It must not throw,
  // because an exception leaving a destructor ends the program.
  ~ScopeExit()
  {
    if (m_f)
      m_f();
  }
  // A copy would run the same restore a second time.
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

private:
  std::function<void()> m_f;
};

} // namespace

DovelCallback::DovelCallback(DovApp* app, DovSuperDoc* superDoc) : m_app(app), m_superDoc(superDoc)
{
  setObjectName("DovelCallback");
  m_logger = new QVEXDovelLogger(*this, 0, nullptr);
  vex::vessen_rest_api::Manager::instance()->setLogger(m_logger);
  setDovelInfoInstance(this);
}

// The object is withdrawn as the info instance first, and the logger is detached before it is
// deleted, so the manager is not left with a dangling pointer. A logger that someone else has set
// meanwhile stays in place.
DovelCallback::~DovelCallback()
{
  setDovelInfoInstance(nullptr);
  if (vex::vessen_rest_api::Manager::instance()->logger() == m_logger)
    vex::vessen_rest_api::Manager::instance()->setLogger(nullptr);
  delete m_logger;
}

bool DovelCallback::transformerExists(const QString& name) const
{
  TransformerMgr* catalogue = DovApp::transformerManager();
  return catalogue && catalogue->transformerExists(name, TransformerMgr::NEWEST_VERSION);
}

// Turns the stored value into the label of the matching choice. No document, no definition or a
// value outside the choices gives an empty text.
QString DovelCallback::pythonCompatibilityText() const
{
  DovMainDoc* main = activeMainDocument();
  if (!main)
    return {};
  const QString name = QStringLiteral("PYTHON_COMPATIBILITY");
  const std::optional<ui::param::def::Parameter> definition = main->parameterDefinition(name);
  if (!definition)
    return {};
  const QString current = main->parameterValue(name, UnpackResolved);
  QList<ui::param::def::ChoiceElement> choices;
  // The parameter's own entries take precedence; the choices of its GUI type are used only when it
  // has none.
  if (definition->choiceSettings && definition->choiceSettings->entries)
    choices = *definition->choiceSettings->entries;
  else if (definition->guiType)
    choices = definition->guiType->choices();
  for (const ui::param::def::ChoiceElement& choice : choices)
    if (choice.value.toString() == current)
      return ui::core::Localizer::localize(choice.display.value_or(current), QString());
  return {};
}

void DovelCallback::notifyGlobalStateChanged()
{
  ui::cmd::Dispatcher::instance()->notifyGlobalStateChanged();
}

bool DovelCallback::isOmbrelReprojectionEngine() const
{
  DovMainDoc* main = activeMainDocument();
  return main && main->parameterValue(QStringLiteral("VEX_REPROJECTION_ENGINE"), UnpackResolved) ==
                     QLatin1String("OMBREL");
}

QString DovelCallback::ombrelmapCompatibility() const
{
  // An open main document decides alone, even when its value is empty; the application setting is
  // used only without one.
  if (DovMainDoc* main = activeMainDocument())
    return main->parameterValue(QStringLiteral("OMBRELMAP_COMPATIBILITY"), UnpackResolved);
  return ui::core::SettingsManager::instance()->getOmbrelOmbrelmapCompatibilityAndVersion().first;
}

int DovelCallback::documentItemType() const
{
  // The value -1 stands for no document and ends in the default branch, as does an unlisted type
  // such as 4.
  switch (m_superDoc ? m_superDoc->documentType() : -1) {
  case 0:
  case 2:
  case 5:
    return 1;
  case 1:
    return 2;
  case 3:
    return 3;
  default:
    return 0;
  }
}

void DovelCallback::clearLog()
{
  if (DovMainWindow* window = DovApp::mainWindow())
    if (QVEXLogFileWidget* widget = window->logWidget())
      widget->clear();
}

void DovelCallback::showLog()
{
  if (DovMainWindow* window = DovApp::mainWindow())
    window->setLogWindowVisible(true);
}

void DovelCallback::log(const QString& message, int level) { DovApp::log(message, level); }

QStringList DovelCallback::fileFormatsOfResourceKind3() const
{
  return m_superDoc ? m_superDoc->fileFormats(3) : QStringList();
}

QStringList DovelCallback::fileFormatsOfResourceKind4() const
{
  return m_superDoc ? m_superDoc->fileFormats(4) : QStringList();
}

// The first list of the pair holds the outputs and the second the inputs; private parameters are
// in neither.
QPair<QList<DovelCallback::FilePathParameter>, QList<DovelCallback::FilePathParameter>>
DovelCallback::filePathParameters() const
{
  QList<FilePathParameter> outputs;
  QList<FilePathParameter> inputs;
  DovMainDoc* main = m_superDoc ? m_superDoc->mainDocument() : nullptr;
  GlobalParameterMgr* globals = main ? main->globalParameterMgr() : nullptr;
  ui::param::model::Form* form = globals ? globals->getQuery(UserParameterKind) : nullptr;
  if (!form)
    return {outputs, inputs};
  for (const QString& name : form->parameterNames()) {
    const ui::param::model::Parameter* parameter = form->parameterByName(name, true);
    if (!parameter)
      continue;
    const ui::param::def::Parameter& definition = parameter->definition();
    // Either the scope or the GUI type is enough to make a parameter private.
    const bool isPrivate =
        globals->getScope(name) == PrivateScope || (definition.guiType && definition.guiType->isPrivate());
    if (isPrivate)
      continue;
    const FilePathParameter entry{name, ui::core::noPrompt(definition.prompt)};
    // The input test comes first, so a parameter that passes both tests is listed as an input
    // only.
    if (m_superDoc->isInputFilePathParameter(definition))
      inputs << entry;
    else if (m_superDoc->isOutputFilePathParameter(definition))
      outputs << entry;
  }
  return {outputs, inputs};
}

QStringList DovelCallback::deploymentParameterNames() const
{
  QStringList names;
  DovMainDoc* main = m_superDoc ? m_superDoc->mainDocument() : nullptr;
  if (!main)
    return names;
  for (const auto& entry : m_superDoc->referencedDeploymentParams(main, true))
    if (!entry.second)
      names << entry.first.name;
  return names;
}

DovelCallback::TransformersUsed DovelCallback::transformersUsed() const
{
  TransformersUsed used;
  if (!m_superDoc)
    return used;
  // A document can be reached from several nodes and from the outer loop as well. The set makes it
  // count once and ends the recursion if documents contain each other.
  QSet<const DovDoc*> visited;
  // A std::function is used because the lambda has to call itself by name.
  std::function<void(const DovDoc*)> walk = [&](const DovDoc* doc) {
    if (!doc || visited.contains(doc))
      return;
    visited.insert(doc);
    for (DovTransformerNode* node : doc->transformerNodes()) {
      // A disabled node is not listed, and its sub-document is not entered from here.
      if (!node->isEnabled())
        continue;
      TransformerCfg* definition = node->transformerCfg();
      const int kind = node->transformerType();
      const QString name = definition ? definition->name() : node->transformerTypeName();
      // Kind 1 is listed with its file path, and kind 2 is replaced by the contents of its
      // sub-document. Other kinds go in by name, once for each node, so a transformer used twice
      // appears twice.
      if (kind == 1)
        used.linked << qMakePair(name, definition ? definition->filePath() : QString());
      else if (kind == 2)
        walk(node->subDocument());
      else
        used.names << name;
    }
  };
  for (DovDoc* doc : m_superDoc->documents())
    walk(doc);
  return used;
}

DovelCallback::FormatsUsed DovelCallback::formatsUsed() const
{
  FormatsUsed used;
  DovMainDoc* main = m_superDoc ? m_superDoc->mainDocument() : nullptr;
  if (!main)
    return used;
  ui::param::model::FormatUtil* registry = ui::param::model::FormatUtil::instance();
  if (!registry->loaded())
    registry->loadFormats();
  // absolutePath() drops the last path component, so this is the folder that holds "datasources":
  // a home of "/opt/vex/" gives "/opt/vex".
  const QString installed = QFileInfo(ui::core::vexHome() + QStringLiteral("datasources")).absolutePath();
  auto collect = [&](const QString& format, QStringList& list) {
    const QHash<QString, QString> properties = registry->properties(format);
    const QString longName = properties.value(QStringLiteral("FORMAT_LONG_NAME"));
    const QString file = properties.value(QStringLiteral("VDS_FILE"));
    list << format;
    // The format is in the reader or writer list either way; it is custom as well when its file
    // lies outside the installation. A format without a file is not treated as custom.
    if (!file.isEmpty() && !QFileInfo(file).absolutePath().startsWith(installed))
      used.custom << CustomFormat{format, longName, file};
  };
  for (const QString& keyword : main->readers())
    collect(main->keywordFormat(keyword), used.readers);
  for (const QString& keyword : main->writers())
    collect(main->keywordFormat(keyword), used.writers);
  return used;
}

QString DovelCallback::customTransformerName() const
{
  return m_superDoc ? m_superDoc->customTransformerName() : QString();
}

QList<DovelCallback::NamedConnectionEntry> DovelCallback::namedConnections() const
{
  QList<NamedConnectionEntry> entries;
  if (!m_superDoc)
    return entries;
  for (const NamedConnectionUse& use : m_superDoc->namedConnectionsForVessen())
    entries << NamedConnectionEntry{use.text1, use.name, use.text3, use.category, use.uploadState};
  return entries;
}

// Resource list 0 supplies the files and list 1 the folders. Without a document the manager is
// still reset, with empty lists, so nothing from an earlier call remains.
void DovelCallback::resetResources(bool dataVirtualization)
{
  QList<QVEXServerResource::IParameter*> files;
  QList<QVEXServerResource::IParameter*> folders;
  if (m_superDoc) {
    for (const DovParameterOwnerEntry& entry : m_superDoc->getResourceList(0))
      files << new QVEXServerResource::DovParameter(entry);
    for (const DovParameterOwnerEntry& entry : m_superDoc->getResourceList(1))
      folders << new QVEXServerResource::DovParameter(entry);
  }
  m_resourceManager.reset(files, folders, dataVirtualization);
}

void DovelCallback::resetNamedConnections(bool flag)
{
  Q_UNUSED(flag);
  using Connection = QVEXServerNamedConnectionsManager::Connection;
  m_namedConnectionsManager.reset();
  NamedConnectionMgr* connections = NamedConnectionMgr::instance();
  for (const NamedConnectionEntry& entry : namedConnections()) {
    // Upload state 3 keeps a connection out altogether, and its dependent connections are not
    // looked up for it either.
    if (entry.uploadState == 3)
      continue;
    // Category 1 is a web connection and every other category a database; only a database passes
    // on its third text.
    const bool web = entry.category == 1;
    m_namedConnectionsManager.addReference(
        entry.text1, entry.name, web ? Connection::Web : Connection::Database, web ? QString() : entry.text3);
    // State 0 turns the default upload off; the other states that get this far turn it on.
    m_namedConnectionsManager.updateDefaultUploadForConnection(entry.name, entry.uploadState != 0);
    if (!connections)
      continue;
    const std::unique_ptr<IVEXNamedConnection> connection = connections->getNamedConnection(entry.name);
    if (!connection)
      continue;
    // Only one level is followed: the dependents of a dependent are not looked up.
    for (const QString& dependent : QVEXDependentConnections(*connection)) {
      const std::unique_ptr<IVEXNamedConnection> other = connections->getNamedConnection(dependent);
      if (!other)
        continue;
      // The dynamic type decides here, and whatever is not a database connection is added as a web
      // connection without a service.
      const auto* database = dynamic_cast<const IVEXDatabaseConnection*>(other.get());
      m_namedConnectionsManager.addReference(other->description(), other->name(),
                                             database ? Connection::Database : Connection::Web,
                                             database ? other->service() : QString());
    }
  }
}

void DovelCallback::resetPackages()
{
  m_packagesBackend.setPackages(m_superDoc ? m_superDoc->referencedPackages()
                                           : QList<vex::internal::_v0::pkg::PackageInfo>());
}

GlobalParameterMgr* DovelCallback::navigatorParameterManager() const
{
  DovMainWindow* window = DovApp::mainWindow();
  DovNavigatorView* navigator = window ? window->navigatorView() : nullptr;
  DovCanvas* canvas = window ? window->currentCanvas() : nullptr;
  if (!navigator || !canvas)
    return nullptr;
  // The navigator's current view comes first, then the view that belongs to the current canvas. If
  // neither leads to a canvas, the window's canvas supplies the document.
  DovWorkspaceDocumentView* view = navigator->currentView();
  if (!view)
    view = navigator->viewForCanvas(canvas);
  DovDoc* document = view && view->canvas() ? view->canvas()->document() : canvas->document();
  return document ? document->globalParameterMgr() : nullptr;
}

void DovelCallback::applyNamedConnectionDependencies(const QByteArray& data, bool replace)
{
  m_namedConnectionsManager.applyDependencies(data, replace);
}

// Writes the mapped values into the owners of the dependencies and returns what a later call with
// revert set needs to undo it. Keys are the entries' unique names; entries without a key in the
// map, or already at the wanted value, are left alone and missing from the result.
QHash<QString, QString>
DovelCallback::substituteConnectionNames(const QList<DovParameterOwnerEntry>& dependencies,
                                         const QHash<QString, QString>& map, bool revert)
{
  QHash<QString, QString> inverse;
  for (const DovParameterOwnerEntry& entry : dependencies) {
    if (!entry.owner || !entry.document)
      continue;
    const QString key = entry.getUniqueName();
    // Two values are read: the connection name found in the parameter, which the forward direction
    // compares, and the raw stored text, which the revert compares.
    const QString connectionName = entry.document->getNamedConnectionProperties(entry).value;
    const QString current = entry.owner->parameterValue(entry.parameterName, UnpackStored);
    const auto it = map.constFind(key);
    if (it == map.constEnd())
      continue;
    const QString newValue = it.value();
    // A revert writes the mapped text as it is, while the forward direction lets the document
    // build the new value around the connection name.
    if (revert) {
      if (newValue == current)
        continue;
      entry.owner->setParameterValue(entry.parameterName, newValue, false);
      inverse.insert(key, current);
    } else {
      if (newValue == connectionName)
        continue;
      entry.owner->setParameterValue(entry.parameterName,
                                     entry.document->substituteNewConnectionName(newValue, entry), false);
      // If the map takes K from "a" to "b", the result holds K with "a". A parameter that names no
      // connection is remembered by its stored text instead.
      inverse.insert(key, connectionName.isEmpty() ? current : connectionName);
    }
  }
  return inverse;
}

void DovelCallback::substituteNamedConnections(const QHash<QString, QString>& map, bool revert)
{
  // The inverse map is dropped here, so a caller that wants to revert must supply the earlier
  // names itself.
  if (m_superDoc)
    substituteConnectionNames(m_superDoc->namedConnectionDependenciesForVessen(), map, revert);
}

// Returns true with savedPath set only when the copy was written; otherwise savedPath is empty. A
// missing document fails silently, while a bad name or a failed save shows a message. On success
// the temporary folder stays for the caller.
bool DovelCallback::saveWorkspaceForPublishing(const QStringList& properties, const QString& serverText,
                                               const QString& fileName, QString& savedPath)
{
  savedPath.clear();
  if (!m_superDoc)
    return false;
  // The item name becomes a file of the publishing folder and nothing else:
  // a name that would leave it is refused before the workspace is touched.
  const VEXSafePath checkedName = VEXSafePath::checkName(fileName);
  if (!checkedName.ok()) {
    QVEXMessageBox::showError(
        DovApp::dialogParent(),
        tr("The item name \"%1\" cannot name a file: %2").arg(fileName, checkedName.reason()), QString(),
        tr("File Save Error"), QString(), QString());
    return false;
  }
  DovMainDoc* main = m_superDoc->mainDocument();

  // Everything below changes the model for the upload only, without
  // notifying; each change is undone when this function ends, also on an
  // exception, so the user's workspace stays exactly as it was.
  // The settings come back as they were, "DESTINATION" too when the
  // workspace had none.
  QList<DovDocumentSetting> settings;
  // The settings are copied before DESTINATION is written, so the copy still holds the workspace's
  // own state. Without a main document the other steps still run.
  if (main) {
    settings = main->settings();
    main->setParameterValue(kDestination, QStringLiteral("NONE"), false);
  }
  // Guards are destroyed in reverse order of declaration, so this one runs last: the complete
  // settings go back after passwords, deployment parameters and connections have been reverted.
  ScopeExit restoreDestination([&] {
    if (main)
      main->replaceSettings(settings);
  });

  // The dependencies are collected once, before any value changes, and the same entries serve the
  // substitution and its revert.
  const QList<DovParameterOwnerEntry> dependencies = m_superDoc->namedConnectionDependenciesForVessen();
  QHash<QString, QString> merged = m_resourceManager.apply();
  const QHash<QString, QString> connectionInverse =
      substituteConnectionNames(dependencies, m_namedConnectionsManager.modifications(), false);
  // insert() replaces an existing key, so where a resource and a connection share one, the
  // connection's entry is kept. The merged map later goes into the server parameters.
  for (auto it = connectionInverse.begin(); it != connectionInverse.end(); ++it)
    merged.insert(it.key(), it.value());
  ScopeExit restoreConnections([&] {
    // Connections first take back what they named; resources are reverted by
    // their manager, which remembers the stored values.
    substituteConnectionNames(dependencies, connectionInverse, true);
    m_resourceManager.revert();
  });

  // Deployment parameters carry no local values on the server.
  struct Stripped
  {
    DovDoc* document;
    DeploymentParameterStruct parameter;
  };
  // The list is declared before its guard because the guard refers to it and must be destroyed
  // first.
  QList<Stripped> stripped;
  ScopeExit restoreDeployment([&] {
    for (const Stripped& s : stripped)
      s.document->globalParameterMgr()->addOrUpdateDeploymentParameter(s.parameter, false);
  });
  for (DovDoc* document : m_superDoc->documents())
    for (const auto& entry : m_superDoc->referencedDeploymentParams(document, false)) {
      const DeploymentParameterStruct& parameter = entry.first;
      // A parameter without a value, or with an empty one, has nothing to strip and nothing to
      // restore.
      if (!parameter.value || parameter.value->isEmpty())
        continue;
      // The original is recorded before the change, so an exception in the middle of the loop
      // still restores each parameter touched so far.
      stripped << Stripped{document, parameter};
      DeploymentParameterStruct cleared = parameter;
      // A local parameter loses its value entirely, while any other keeps an empty string as its
      // value.
      cleared.value = parameter.local ? std::nullopt : std::optional<QString>(QString());
      document->globalParameterMgr()->addOrUpdateDeploymentParameter(cleared, false);
    }

  // A password is uploaded sealed, as the workspace file keeps it; one that
  // an older file held in the clear is sealed for the upload only.
  struct Password
  {
    DovParameterOwnerEntry entry;
    QString stored;
  };
  QList<Password> passwords;
  ScopeExit restorePasswords([&] {
    for (const Password& p : passwords)
      p.entry.owner->setParameterValue(p.entry.parameterName, p.stored, false);
  });
  for (const DovParameterOwnerEntry& entry : m_superDoc->passwordParameters()) {
    const QString stored = entry.owner->parameterValue(entry.parameterName, UnpackStored);
    // Empty passwords and those already sealed go into the copy unchanged and need no restoring.
    if (stored.isEmpty() || stored.startsWith(kSealed))
      continue;
    passwords << Password{entry, stored};
    // If sealing fails, sealed() returns an empty text, so the copy holds an empty password
    // instead of the clear one.
    entry.owner->setParameterValue(entry.parameterName, sealed(stored), false);
  }

  // The server parameters are kept with the workspace afterwards.
  if (main) {
    // These must be set before the save for the copy to contain them. No guard covers them, so
    // they remain in the open workspace.
    ServerParameterMgr* server = main->serverParameterMgr();
    server->setProperties(properties);
    server->setPublicationServer(serverText);
    server->setPublicationRepository(fileName);
    server->setSubstitutions(merged);
  }

  const QString folder = newPublishFolder();
  const VEXSafePath joined = VEXSafePath::join(folder, fileName);
  // The fallback path only serves the error message: nothing is saved unless the join succeeded.
  const QString path = joined.ok() ? joined.path() : vexutil::vexTempDir() + QLatin1Char('/') + fileName;
  WorkspaceSaver saver(m_superDoc, path, false, true, QString());
  // The order matters: saveAll() runs only once the folder exists and the joined path is valid.
  const bool saved = !folder.isEmpty() && joined.ok() && saver.saveAll(true, false);
  if (saved) {
    savedPath = path;
  } else {
    // The detail names the first step that failed: the folder, then the path, then the saver's own
    // error.
    const QString detail = folder.isEmpty() ? tr("Cannot create a folder under %1").arg(vexutil::vexTempDir())
                           : !joined.ok()   ? joined.reason()
                                            : saver.errorText();
    QVEXMessageBox::showError(
        DovApp::dialogParent(),
        tr("Failed to save workspace to file %0.  Please check disk space and network connectivity. ")
            .arg(path),
        tr("Error Detail: %0.\n\nFailure to save the workspace for publishing indicates saving the "
           "workspace will also fail.  To avoid data loss, please check disk space and network connectivity "
           "and try save the workspace.")
            .arg(detail),
        tr("File Save Error"), QString(), QString());
    // The check is essential, because a QDir made from an empty string means the current
    // directory, which would then be deleted with its contents.
    if (!folder.isEmpty())
      QDir(folder).removeRecursively();
  }
  // The guards run after this point, when the copy has already been written with the temporary
  // values.
  return saved;
}
