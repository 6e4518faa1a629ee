#include "exposenamedconnectionaction.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovswapnamedconnectionoperation.h"
#include "objectcommandstate.h"

#include "dovmaindoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexparameterpassword.h"
#include "qvexext/qvexquerydialog.h"
#include "ui/param/def/choicesettings.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/form.h"
#include "ui/param/model/formatutil.h"
#include "ui/param/model/namedconnection.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

#include <memory>

namespace {

bool isConnectionParameter(const std::optional<ui::param::def::Parameter>& definition)
{
  if (!definition || !definition->choiceSettings)
    return false;
  const auto& kind = definition->choiceSettings->kind;
  return std::holds_alternative<ui::param::def::DbConnectionSettings>(kind) ||
         std::holds_alternative<ui::param::def::WebConnectionSettings>(kind);
}

QWidget* messageParent()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window ? static_cast<QWidget*>(window) : DovApp::dialogParent();
}

} // namespace

ExposeNamedConnectionAction::ExposeNamedConnectionAction(DovMainDoc* mainDoc,
                                                         const QStringList& datasetKeywords, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("swap"), parent), m_mainDoc(mainDoc),
      m_keywords(datasetKeywords)
{
  DatasetMgr* first =
      mainDoc && !datasetKeywords.isEmpty() ? mainDoc->datasetMgr(datasetKeywords.first()) : nullptr;
  if (first) {
    m_format = first->getFormatName();
    m_family = ui::param::model::getFormatProperty(m_format, QStringLiteral("FORMAT_FAMILY"), QString());
  }
  if (!first || m_family.isEmpty()) {
    setVisible(false);
    return;
  }
  for (const QString& keyword : datasetKeywords) {
    QString found;
    if (DatasetMgr* dataset = mainDoc->datasetMgr(keyword))
      for (const QString& name : dataset->parameterNames())
        if (isConnectionParameter(dataset->parameterDefinition(name))) {
          found = name;
          break;
        }
    m_connectionParameters.append(found);
  }
  setText(usesConnectionForm() ? tr("Use Connection...") : tr("Embed Connection Parameters..."));
  updateState();
}

bool ExposeNamedConnectionAction::usesConnectionForm() const
{
  return m_keywords.size() == 1 && m_connectionParameters.value(0).isEmpty();
}

void ExposeNamedConnectionAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void ExposeNamedConnectionAction::onTriggered()
{
  if (!m_mainDoc || m_keywords.isEmpty() || !isVisible())
    return;
  if (usesConnectionForm())
    useConnection();
  else
    embedParameters();
}

void ExposeNamedConnectionAction::useConnection()
{
  const QString keyword = m_keywords.first();
  DatasetMgr* dataset = m_mainDoc->datasetMgr(keyword);
  if (!dataset)
    return;
  const bool reader = m_mainDoc->isReader(keyword);
  const QString format = dataset->getFormatName();
  const QStringList embedded = dataset->embeddedConnectionParameters();
  const QString generic = getNamedConnectionParameterName(format, reader);
  std::unique_ptr<ui::param::model::Form> settings(
      VEXSettingsBoxUtils::getSettingsBoxQuery(format, reader, nullptr));
  const ui::param::model::Parameter* connection =
      settings ? settings->parameterByName(generic, true) : nullptr;
  if (!connection)
    return;
  ui::param::model::Form form(QStringList(), nullptr);
  form.insertParameter(connection->definition(), QString(), -1, false);
  const QString description = m_mainDoc->keywordDescription(keyword, true, -1);
  QVEXQueryDialog dialog(&form, DovApp::dialogParent());
  dialog.setWindowTitle(tr("Select Connection for Dataset '%0'").replace(QLatin1String("%0"), description));
  if (dialog.exec() != QDialog::Accepted)
    return;
  const QString name = dataset->getKeywordSpecificParameterName(
      namedConnectionShouldBeDataset(format)
          ? (reader ? QStringLiteral("SourceDataset") : QStringLiteral("DestDataset"))
          : generic);
  ui::param::def::Parameter definition = connection->definition();
  definition.name = name;
  const QString value = form.toDict(false).value(generic);
  (new DovSwapNamedConnectionOperation(m_mainDoc, keyword, dataset->getKeywordPrefix(),
                                       embedded + QStringList{name}, definition.toGuiLine(false), value))
      ->execute(tr("Use Connection for Dataset '%0'").replace(QLatin1String("%0"), description));
}

void ExposeNamedConnectionAction::embedParameters()
{
  auto* compound = new DovSuperDocCompoundOperation(DovApp::activeDocument() ? DovApp::activeDocument()
                                                                             : m_mainDoc->parent());
  QStringList lines;
  QHash<QString, QString> values;
  for (qsizetype i = 0; i < m_keywords.size(); ++i) {
    const QString& keyword = m_keywords.at(i);
    DatasetMgr* dataset = m_mainDoc->datasetMgr(keyword);
    if (!dataset)
      continue;
    const bool reader = m_mainDoc->isReader(keyword);
    const QString format = dataset->getFormatName();
    const QString prefix = format + (reader ? QStringLiteral("_IN_") : QStringLiteral("_OUT_"));
    const QString parameter = m_connectionParameters.value(i);
    if (i == 0) {
      std::unique_ptr<ui::param::model::Form> form(getNamedConnectionQuery(format, nullptr));
      if (!form) {
        delete compound;
        return;
      }
      convertNamedConnectionDataset(*form, reader);
      QString current = dataset->parameterValue(parameter, 2);
      if (dataset->parameterType(parameter).getType().contains(QLatin1String("_ENCODED")))
        current = ui::core::vexParsableTextDecode(current);
      // The form starts from the stored connection's settings.
      QStringList names;
      QStringList settingValues;
      std::unique_ptr<IVEXNamedConnection> stored;
      try {
        stored = NamedConnectionMgr::instance()->getNamedConnection(current, nullptr);
      } catch (const WebServiceException& error) {
        QVEXMessageBox::showWarning(
            messageParent(), tr("Unable to retrieve connection '%0'.").replace(QLatin1String("%0"), current),
            getWebServiceErrorMsg(error), QString(), QString(), true, true);
      }
      if (auto* database = dynamic_cast<IVEXDatabaseConnection*>(stored.get())) {
        const QVariantMap map = database->storedValues();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
          names.append(it.key().toUpper());
          settingValues.append(it.value().toString());
        }
      } else if (auto* token = dynamic_cast<IVEXTokenConnection*>(stored.get())) {
        names = token->names();
        settingValues = token->values();
      } else if (auto* oauth = dynamic_cast<IVEXOAuthV2Connection*>(stored.get())) {
        const IVEXOAuthV2WebService* service = oauth->webService();
        if (!service) {
          QVEXMessageBox::showError(messageParent(),
                                    tr("Unable to retrieve information for web service '%0'")
                                        .replace(QLatin1String("%0"), oauth->service()),
                                    QString(), tr("Web Service Not Found"));
          delete compound;
          return;
        }
        auto add = [&](const QString& name, const QString& value) {
          if (form->parameterByName(name, true)) {
            names.append(name);
            settingValues.append(value);
          }
        };
        add(QStringLiteral("REFRESH_TOKEN"), ui::core::vexParsableTextEncode(oauth->refreshToken()));
        add(QStringLiteral("ACCESS_TOKEN"), ui::core::vexParsableTextEncode(oauth->accessToken()));
        if (service->usesBuiltInClient()) {
          add(QStringLiteral("USE_CUSTOM_CLIENT"), QStringLiteral("NO"));
        } else {
          add(QStringLiteral("USE_CUSTOM_CLIENT"), QStringLiteral("YES"));
          add(QStringLiteral("CLIENT_ID"), ui::core::vexParsableTextEncode(service->clientId()));
          add(QStringLiteral("CLIENT_SECRET"),
              QVEXParameterPassword::passwordEncrypt(service->clientSecret(), true));
          add(QStringLiteral("REDIRECT_URI"), ui::core::vexParsableTextEncode(service->redirectUri()));
        }
      }
      for (qsizetype n = 0; n < names.size(); ++n)
        if (ui::param::model::Parameter* field = form->parameterByName(names.at(n), true))
          field->setValue(field->type().startsWith(QLatin1String("PASSWORD"))
                              ? QVEXParameterPassword::passwordEncrypt(settingValues.value(n), false)
                              : settingValues.value(n));
      QVEXQueryDialog dialog(form.get(), DovApp::dialogParent());
      dialog.setWindowTitle(tr("Embed Connection Parameters"));
      if (dialog.exec() != QDialog::Accepted) {
        delete compound;
        return;
      }
      auto renamed = [&](const QString& old) {
        return (old == QLatin1String("DATASET") ? QString() : prefix) +
               dataset->getKeywordSpecificParameterName(old);
      };
      for (const QString& name : form->parameterNames()) {
        const ui::param::model::Parameter* field = form->parameterByName(name, true);
        if (!field)
          continue;
        ui::param::def::Parameter definition = field->definition();
        definition.name = renamed(name);
        const QString type = field->type();
        if (type.contains(QLatin1String("GROUP"))) {
          QStringList members = field->configString().split(QLatin1Char('%'), Qt::SkipEmptyParts);
          for (QString& member : members)
            member = renamed(member);
          definition.setConfigString(members.join(QLatin1Char('%')), false);
        } else if (type.contains(QLatin1String("ACTIVECHOICE")) ||
                   type.contains(QLatin1String("ACTIVECHECK"))) {
          QString config = field->configString();
          ui::param::def::guitype::processActiveCfg(definition.name, type, config, {}, {});
          definition.setConfigString(config, false);
        }
        lines.append(definition.toGuiLine(false));
        values.insert(definition.name, field->value());
      }
    }
    compound->addOperation(
        new DovSwapNamedConnectionOperation(m_mainDoc, keyword, prefix, parameter, lines, values));
  }
  compound->execute(tr("Exposed Connection Parameters for Datasets '%0'")
                        .replace(QLatin1String("%0"), m_keywords.join(QLatin1Char(','))));
}
