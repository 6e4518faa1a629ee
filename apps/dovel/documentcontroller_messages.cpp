// The model's plain messages, questions, prompts and small services: what
// the controller answers when the model needs the user or the application.

#include "documentcontroller.h"

#include "qvexservermanager.h"
#include "ui/param/def/parameter.h"
#include "ui/param/def/paramholder.h"
#include "uiserverrest.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdialogeditor.h"
#include "dovguitheme.h"
#include "dovmainwindow.h"
#include "dovmultiparametereditoperation.h"
#include "dovsuperdocview.h"
#include "dovversionprompt.h"
#include "qveximportfeattypedlg.h"
#include "qvextgutilities.h"
#include "viewcontroller.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovplatform.h"
#include "pythonversion.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexpasswordpromptdialog.h"
#include "qvexext/qvexthemesettings.h"
#include "transformercfg.h"
#include "ui/param/model/defaultmanager.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/xform/view/userdefaults.h"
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
  QVEXTgUtilities* gallery = QVEXTgUtilities::instance();
  return definition && gallery ? gallery->transformerDescriptionHtml(definition) : QString();
}

void DocumentController::saveTransformerDefaults(TransformerCfg* definition, bool flag)
{
  if (!definition)
    return;
  ui::xform::view::saveVexDefaults(nullptr, definition);
  if (flag)
    ui::xform::view::loadUserDefaults(definition);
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
  const QString ombrelmapName = QStringLiteral("OMBRELMAP_COMPATIBILITY");
  const QString python = doc->parameterValue(QStringLiteral("PYTHON_COMPATIBILITY"), 2);
  QHash<QString, QString> oldValues{{ombrelmapName, doc->parameterValue(ombrelmapName, 2)}};
  QHash<QString, QString> newValues;
  QHash<QString, int> kinds{{ombrelmapName, 2}};
  // The Ombrelmap setting follows the Python one: on a conflict the user is
  // asked whether to change it to the value that suits.
  const bool agreed = resolveCompatibilityMismatch(QStringLiteral("PYTHON_COMPATIBILITY"), doc, python,
                                                   oldValues, newValues, kinds);
  if (!agreed || newValues.isEmpty())
    return agreed;
  const std::optional<ui::param::def::Parameter> definition = doc->parameterDefinition(ombrelmapName);
  if (!definition)
    return true;
  auto* op = new DovMultiParameterEditOperation(doc, doc, oldValues, newValues, kinds,
                                                doc == super->primaryDocument());
  op->execute(tr("Edit %1 parameter").arg(ui::core::Localizer::localize(definition->prompt, QString())));
  return true;
}

namespace {
// A parameter whose value comes from a source with no entries, read at
// mode 0 or 3, has no value of its own to keep.
bool hasEmptyValueSource(const ui::param::def::Parameter& definition)
{
  if (!definition.valueSource)
    return false;
  const int mode = definition.valueSource->mode;
  return definition.valueSource->source.isEmpty() && (mode == 0 || mode == 3);
}

// Lookup choices (10) keep their values; encoded choices (7) too, unless
// they are multi-valued (both flags) or numbered.
bool keepsDefault(const ui::param::def::Parameter& definition, int typeCode)
{
  if (hasEmptyValueSource(definition))
    return false;
  if (typeCode == 10)
    return true;
  if (typeCode != 7)
    return false;
  const ui::param::def::ExtraSettings extras = definition.extras.value_or(ui::param::def::ExtraSettings{});
  const bool bothFlags = extras.a.value_or(false) && extras.b.value_or(false);
  const bool numbered = extras.c.value_or(0) != 0;
  return !bothFlags && !numbered;
}
} // namespace

void DocumentController::saveParameterDefaults(DovDoc* doc)
{
  if (!doc)
    return;
  GlobalParameterMgr* manager = doc->globalParameterMgr();
  QHash<QString, QString> recorded;
  if (ui::param::model::Form* form = manager ? manager->getQuery(0) : nullptr) {
    for (const QString& name : form->parameterNames()) {
      ui::param::model::Parameter* parameter = form->parameterByName(name);
      if (parameter && keepsDefault(parameter->definition(), parameter->guiType().typeCode()))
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
  QVEXImportFeatTypeDlg dialog(featureTypes, {}, {}, text, text2, 1, DovApp::dialogParent());
  if (dialog.exec() != QDialog::Accepted)
    return false;
  featureTypes = dialog.selectedFeatureTypes();
  selectionOption = dialog.selectionOption() ? 1 : 0;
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
