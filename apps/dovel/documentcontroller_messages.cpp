// The model's plain messages, questions, prompts and small services: what
// the controller answers when the model needs the user or the application.

#include "documentcontroller.h"

#include "qvexservermanager.h"
#include "ui/param/def/parameter.h"
#include "ui/param/def/paramholder.h"
#include "uiserverrest.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovguitheme.h"
#include "dovmainwindow.h"
#include "dovmultiparametereditoperation.h"
#include "dovsuperdocview.h"
#include "dovversionprompt.h"
#include "qvextgutilities.h"
#include "viewcontroller.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovplatform.h"
#include "pythonversion.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexpasswordpromptdialog.h"
#include "qvexext/qvexselectiondialog.h"
#include "qvexext/qvexthemesettings.h"
#include "transformercfg.h"
#include "ui/param/model/defaultmanager.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

namespace {
// The current canvas of the main window's document view, if any.
DovCanvas* currentCanvasOfWindow()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window && window->tabWidget() ? window->tabWidget()->currentCanvas() : nullptr;
}
} // namespace

std::pair<int, int> DocumentController::bookmarkBannerMetrics()
{
  DovGUITheme* theme = DovGUITheme::instance();
  if (!theme)
    return DovSuperDocDelegate::bookmarkBannerMetrics();
  return {int(theme->bannerHeight(DovObjProps::Bookmark)),
          int(theme->componentMargin(DovObjProps::Bookmark))};
}

ui::core::Colour<int> DocumentController::invalidTooltipColor()
{
  return QVEXThemeSettings::instance()->invalidTooltipRed();
}

void DocumentController::showTransformerDescription(TransformerCfg* definition, bool flag)
{
  if (!definition)
    return;
  if (QVEXTgUtilities* gallery = QVEXTgUtilities::instance())
    gallery->showTransformerDescription(definition, flag);
}

QString DocumentController::transformerDescriptionHtml(TransformerCfg* definition)
{
  if (!definition)
    return QString();
  QStringList lines;
  for (const QString& line : definition->descriptionLines())
    lines << line.toHtmlEscaped();
  return QStringLiteral("<b>%1</b><br>%2")
      .arg(definition->displayName().toHtmlEscaped(), lines.join(QStringLiteral("<br>")));
}

void DocumentController::saveTransformerDefaults(TransformerCfg* definition, bool flag)
{
  Q_UNUSED(flag);
  if (!definition)
    return;
  // The transformer's current values become its saved defaults (context:
  // the transformer's name), the set its forms start from.
  QHash<QString, QString> values;
  for (const QString& name : definition->getParameterNames())
    values.insert(name, definition->parameterValue(name, 0));
  ui::param::model::DefaultManager(definition->name())
      .updateDefaultSetValues(ui::param::model::DefaultManager::kVexDefaultSetId, values);
}

bool DocumentController::objectFlag(DovObject* object)
{
  // The model's own flag of the object: whether the object itself is hidden.
  return object ? object->hiddenFlag() : false;
}

void DocumentController::rebindCanvas(DovDoc* doc)
{
  DovCanvas* canvas = currentCanvasOfWindow();
  if (canvas && doc && canvas->document() == doc)
    canvas->setDocument(doc);
}

QString DocumentController::askPassword(const QString& prompt)
{
  // The main window, not the dialog parent: the password belongs to the
  // program's own window even while another dialog is up.
  const QString password = QVEXPasswordPromptDialog::password(prompt, DovApp::mainWindow());
  if (password.isEmpty())
    m_loadDeclined = true;
  return password;
}

void DocumentController::reportOpenFailure(const QString& path, const QString& reason)
{
  // The log dock is hidden by default: the box is what the user sees. The
  // reason is the reader's own text, with the line where it stopped.
  QVEXMessageBox::showError(DovApp::dialogParent(), tr("Cannot open %1").arg(QDir::toNativeSeparators(path)),
                            reason, DovApp::applicationDisplayName(), QString(), QString());
}

bool DocumentController::commitPendingEdits()
{
  DovCanvas* canvas = currentCanvasOfWindow();
  return canvas ? canvas->commitPendingEdits() : false;
}

bool DocumentController::reconcileCompatibilitySettings(DovSuperDoc* superDoc)
{
  DovSuperDoc* super = superDoc ? superDoc : this->superDoc();
  DovDoc* doc = super ? super->primaryDocument() : nullptr;
  if (!doc)
    return true;
  const QString python = doc->parameterValue(QStringLiteral("PYTHON_COMPATIBILITY"), 2);
  const QString ombrelmap = doc->parameterValue(QStringLiteral("OMBRELMAP_COMPATIBILITY"), 2);
  const QHash<QString, QString> oldValues{{QStringLiteral("OMBRELMAP_COMPATIBILITY"), ombrelmap}};
  QHash<QString, QString> newValues;
  const QHash<QString, int> kinds{{QStringLiteral("OMBRELMAP_COMPATIBILITY"), 2}};
  // The Ombrelmap setting follows the Python one: on a conflict the user is
  // asked whether to change it to the value that suits.
  if (!doc->isPythonOmbrelmapCompatible(python, ombrelmap)) {
    const QString proposal = doc->compatibleOmbrelmap(python);
    bool checked = false;
    const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
        DovApp::dialogParent(), QMessageBox::Question, tr("Ombrel Ombrelmap Compatibility Mismatch"),
        tr("Python Compatibility conflicts with Ombrel Ombrelmap Compatibility"),
        tr("Ombrel Ombrelmap Compatibility of %1 is not compatible with %2.\nWould you like "
           "to "
           "change the workspace's Ombrel Ombrelmap Compatibility to \"%3\"?")
            .arg(python, ombrelmap, proposal),
        QString(), QString(), QStringLiteral("dov_docParameter_PYTHON_COMPATIBILITY"), QString(),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 0, checked);
    if (answer != QMessageBox::Yes)
      return false;
    newValues.insert(QStringLiteral("OMBRELMAP_COMPATIBILITY"), proposal);
  }
  if (newValues.isEmpty())
    return true;
  const std::optional<ui::param::def::Parameter> definition =
      doc->parameterDefinition(QStringLiteral("OMBRELMAP_COMPATIBILITY"));
  if (!definition)
    return true;
  auto* op = new DovMultiParameterEditOperation(doc, doc, oldValues, newValues, kinds,
                                                doc == super->primaryDocument());
  op->execute(tr("Edit %1 parameter").arg(ui::core::Localizer::localize(definition->prompt, QString())));
  return true;
}

void DocumentController::saveParameterDefaults(DovDoc* doc)
{
  if (!doc)
    return;
  GlobalParameterMgr* manager = doc->globalParameterMgr();
  QHash<QString, QString> recorded;
  if (ui::param::model::Form* form = manager ? manager->getQuery(0) : nullptr) {
    for (const QString& name : form->parameterNames()) {
      ui::param::model::Parameter* parameter = form->parameterByName(name);
      if (!parameter)
        continue;
      // Lookup choices (10) and encoded choices (7) keep their values as
      // the workspace's saved defaults.
      const int code = parameter->guiType().typeCode();
      if (code == 10 || code == 7)
        recorded.insert(name, manager->parameterValue(name, 0));
    }
  }
  ui::param::model::DefaultManager(doc->title())
      .updateDefaultSetValues(ui::param::model::DefaultManager::kVexDefaultSetId, recorded);
}

bool DocumentController::selectTransformerVersion(const QString& name, const QList<int>& versions,
                                                  bool allowNewVersion, int& version)
{
  DovVersionPrompt prompt(name, versions, allowNewVersion, version, DovApp::dialogParent());
  if (prompt.exec() != QDialog::Accepted)
    return false;
  version = prompt.selectedVersion();
  return true;
}

bool DocumentController::selectFeatureTypes(const QString& text, const QString& text2,
                                            QStringList& featureTypes, int& selectionOption)
{
  Q_UNUSED(text2);
  QStringList chosen;
  if (!QVEXSelectionDialog(featureTypes, featureTypes, {}, text, false, true, true, false, chosen,
                           DovApp::dialogParent()))
    return false;
  featureTypes = chosen;
  // The chooser offers them sorted.
  selectionOption = 1;
  return true;
}

QString DocumentController::invalidObjectHeading(DovObject* object)
{
  QString problem;
  if (auto* node = dynamic_cast<DovTransformerNode*>(object))
    if (TransformerCfg* definition = node->transformerCfg())
      if (node->nodeState() == DovTransformerNode::Incomplete)
        definition->validateParameters(problem);
  return invalidHeadingHtml(problem);
}

QString DocumentController::invalidHeadingHtml(const QString& problem)
{
  if (problem.isEmpty())
    return QString();
  static const QString kTemplate =
      QStringLiteral("<style>red{color:rgb(%0,%1,%2);}</style><big><red>%3</red></big><br><br>");
  const ui::core::Colour<int> red = QVEXThemeSettings::instance()->invalidTooltipRed();
  QString text = problem;
  text.replace(QStringLiteral(" "), QStringLiteral("&nbsp;"));
  return kTemplate.arg(QString::number(red.c1), QString::number(red.c2), QString::number(red.c3), text);
}

std::pair<QString, std::vector<ui::param::def::ParamHolder>> DocumentController::connectedServerInfo()
{
  // Not connected: no name and no deployment parameters.
  QVEXServerManager* server = QVEXServerManager::instance();
  if (server->connectedState() != 2)
    return {QString(), {}};
  std::vector<ui::param::def::ParamHolder> parameters;
  for (const QString& name : ui::server::rest::deploymentParameters()) {
    ui::param::def::Parameter definition;
    definition.name = name;
    parameters.emplace_back(definition);
  }
  return {server->connectedServer(), parameters};
}
