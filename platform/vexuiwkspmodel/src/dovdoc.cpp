/*
 * Holds what a document knows about itself rather than about its objects: key, view state and an
 * ordered list of named settings with their definitions. Values are kept raw, and a reader passes
 * a level that decides whether the default and the parameter references are applied. References
 * are resolved by the document's own parameter manager, which is made with the document and
 * destroyed after its objects. Writes go through one lookup by name and may inform the super
 * document's delegate.
 */
#include "dovdoc.h"

#include "dovdocappnotifier.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "ui/param/model/form.h"

#include <QUuid>

namespace {
// These names are the keys of metadataValues and the ones metadataValuesDiffer compares, so a
// setting outside the list never makes two sets of metadata differ.
const QStringList& metadataNames()
{
  static const QStringList names = {QStringLiteral("TITLE"), QStringLiteral("DESCRIPTION"),
                                    QStringLiteral("CATEGORY"), QStringLiteral("USAGE"),
                                    QStringLiteral("HISTORY")};
  return names;
}
} // namespace

// ---------------------------------------------------------------------------
// DovDoc

DovDoc::DovDoc(DovSuperDoc* parent, const QString& title)
    : m_parent(parent), m_title(title), m_globalParameters(std::make_unique<GlobalParameterMgr>(this)),
      m_transformerNodeMgr(std::make_unique<TransformerNodeMgr>(this))
{
  // With deterministic keys the key depends on the title alone: title "Main" gives "doc-Main", and
  // a second document of that title gets the same key.
  m_key = DovModelTestHooks::deterministicKeys() ? QStringLiteral("doc-") + title
                                                 : QUuid::createUuid().toString(QUuid::WithoutBraces);
  // The manager is an object of this document under an id of its own; it is
  // not among the top-level objects, so no canvas registers it.
  DovObject* manager = m_globalParameters.get();
  manager->m_document = this;
  // Without a super document there is nobody to allocate an id, and the manager keeps the one it
  // was constructed with.
  if (parent)
    manager->setIDInternal(parent->allocateManagerID());
}

// The order matters: objects are deleted while the manager and the notifier still exist, then the
// manager goes without a document to report to.
DovDoc::~DovDoc()
{
  // Everything but the notifier goes first; the notifier is deleted last.
  clearObjects(false);
  // Detached first: the manager's removal is not reported.
  static_cast<DovObject*>(m_globalParameters.get())->m_document = nullptr;
  m_globalParameters.reset();
}

QString DovDoc::title() const { return m_title; }
DovSuperDoc* DovDoc::parent() const { return m_parent; }
QString DovDoc::guid() const { return m_guid; }
void DovDoc::setGuid(const QString& guid) { m_guid = guid; }
bool DovDoc::isVisible() const { return m_visible; }

void DovDoc::setVisible(bool visible)
{
  // Setting the same state again returns here, so the delegate hears of real changes only.
  if (m_visible == visible)
    return;
  m_visible = visible;
  if (m_parent && m_parent->delegate())
    m_parent->delegate()->notifyVisibilityChanged(this);
}

DovDocAppNotifier* DovDoc::appNotifier() const { return m_notifier.get(); }

void DovDoc::notifyDocumentChanged(bool structural)
{
  // The revision rises on each call, structural or not; the flag only reaches the recorded text.
  ++m_revision;
  DovModelTestHooks::recordCall(
      QStringLiteral("notifyDocumentChanged %1 %2")
          .arg(m_title, structural ? QStringLiteral("true") : QStringLiteral("false")));
}

int DovDoc::revision() const { return m_revision; }
int DovDoc::zoomScale() const { return m_zoomScale; }
void DovDoc::setZoomScale(int percent) { m_zoomScale = percent; }
QPointF DovDoc::viewPosition() const { return m_viewPosition; }
void DovDoc::setViewPosition(QPointF position) { m_viewPosition = position; }

bool DovDoc::isDataVirtualizationWorkspace() const
{
  return m_parent && m_parent->documentType() == DovSuperDoc::DataVirtualizationType;
}

QString DovDoc::vexNamesEncoding() const
{
  // Read as stored, so a default from the setting's definition is not consulted; unset and empty
  // both end in UTF-8.
  const QString value = parameterValue(QStringLiteral("VEX_NAMES_ENCODING"), UnpackStored);
  return value.isEmpty() ? QStringLiteral("UTF-8") : value;
}

QString DovDoc::persistentKey() const { return m_key; }
void DovDoc::setPersistentKey(const QString& key) { m_key = key; }

GlobalParameterMgr* DovDoc::globalParameterMgr() const { return m_globalParameters.get(); }

int DovDoc::settingIndex(const QString& name) const
{
  // Both setters append only when this search returns -1, which keeps each name in the list once.
  for (int i = 0; i < m_settings.size(); ++i)
    if (m_settings[i].name == name)
      return i;
  return -1;
}

// The level works by comparison. From UnpackShown on, an empty value is replaced by the default;
// from UnpackResolved on, references in the result are resolved too. With value "" and default
// "D", UnpackStored reads "" and UnpackShown reads "D". An unknown name gives a null string.
QString DovDoc::parameterValue(const QString& name, int level) const
{
  const int i = settingIndex(name);
  if (i < 0)
    return QString();
  QString value = m_settings[i].value;
  if (level >= UnpackShown && value.isEmpty())
    value = m_settings[i].defaultValue;
  if (level >= UnpackResolved)
    value = m_globalParameters->resolveParameterReferences(value);
  return value;
}

QStringList DovDoc::documentPropertyKeywords() const { return metadataNames(); }

void DovDoc::setParameterValue(const QString& name, const QString& value, bool notify)
{
  if (name.isEmpty())
    return;
  const int i = settingIndex(name);
  if (i < 0) {
    // A new setting starts without GUI line and default. It is added even for an empty value, so
    // parameterNames lists it from now on.
    m_settings.append({name, value, QString(), QString()});
  } else {
    // An unchanged value ends the call here, before the delegate and the ports are told anything.
    if (m_settings[i].value == value)
      return;
    m_settings[i].value = value;
  }
  // The delegate is told about the super document as a whole, so only its primary document
  // reports. Passing notify as false mutes this call but not the redrawing of ports below.
  if (notify && m_parent && m_parent->primaryDocument() == this && m_parent->delegate())
    m_parent->delegate()->notifyPropertiesChanged(m_parent);
  // Whether rejected features end the translation shows on every port that
  // rejects features: they draw it again now.
  if (m_parent && m_parent->primaryDocument() == this && name == QLatin1String("TERMINATE_REJECTED"))
    for (DovDoc* doc : m_parent->documents())
      for (DovNetworkNode* node : doc->networkNodes())
        for (DovFeatPort* port : node->inputs() + node->outputs())
          if (port->isRejectedPort())
            port->notifyOfChange(DovObjProps::ModGeneral);
}

QStringList DovDoc::parameterNames() const
{
  QStringList names;
  for (const DovDocumentSetting& s : m_settings)
    names << s.name;
  return names;
}

QString DovDoc::unpackValue(const QString& value, int level) const
{
  // Only a bare value is at hand here, so unlike in parameterValue no default can stand in for an
  // empty one.
  return level >= UnpackResolved ? m_globalParameters->resolveParameterReferences(value) : value;
}

QString DovDoc::packValue(const QString& value) const { return value; }

QHash<QString, QString> DovDoc::metadataValues() const
{
  QHash<QString, QString> values;
  for (const QString& name : metadataNames())
    values.insert(name, parameterValue(name, UnpackResolved));
  return values;
}

bool DovDoc::metadataValuesDiffer(const QHash<QString, QString>& values) const
{
  // Both sides are compared by the metadata names: a key missing from the given values reads as
  // empty and equals an empty setting, and extra keys are ignored.
  const QHash<QString, QString> mine = metadataValues();
  for (const QString& name : metadataNames())
    if (values.value(name) != mine.value(name))
      return true;
  return false;
}

QList<DovDocumentSetting> DovDoc::settings() const { return m_settings; }

void DovDoc::setSettingDefinition(const QString& name, const QString& guiLine, const QString& defaultValue)
{
  if (name.isEmpty())
    return;
  int i = settingIndex(name);
  if (i < 0) {
    m_settings.append({name, QString(), QString(), QString()});
    // The index moves to the entry just appended, so new and existing settings share the
    // assignments below. An existing value is left as it is.
    i = int(m_settings.size()) - 1;
  }
  m_settings[i].guiLine = guiLine;
  m_settings[i].defaultValue = defaultValue;
}

std::optional<ui::param::def::Parameter> DovDoc::parameterDefinition(const QString& name) const
{
  const int i = settingIndex(name);
  if (i < 0)
    return std::nullopt;
  // For a setting named FOO without a GUI line, the line built below is "GUI TEXT FOO FOO:".
  const DovDocumentSetting& s = m_settings[i];
  // A setting without a GUI line of its own is a plain text setting.
  const QString line = s.guiLine.isEmpty() ? QStringLiteral("GUI TEXT %1 %1:").arg(name) : s.guiLine;
  std::optional<QVariant> defaultValue;
  // An empty stored default means that there is none, so the definition carries no default instead
  // of an empty one.
  if (!s.defaultValue.isEmpty())
    defaultValue = QVariant(s.defaultValue);
  return ui::param::def::Parameter::fromGuiType(ui::param::def::guitype::Type::fromGuiLine(line, true),
                                                defaultValue);
}

// A definition without a default is stored with an empty one, which parameterDefinition reads back
// as no default.
void DovDoc::setParameterDefinition(const ui::param::def::Parameter& definition)
{
  if (definition.name.isEmpty())
    return;
  // The GUI line and default are what the document keeps and saves.
  setSettingDefinition(definition.name, definition.toGuiLine(false),
                       definition.defaultValue ? definition.defaultValue->toString() : QString());
}
