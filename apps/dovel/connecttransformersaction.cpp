/*
 * Puts an Inspector or Logger on each chosen port that lacks one, takes them off when no port
 * lacks one, or puts Loggers into connections. The constructor sorts the ids it gets into
 * connections or ports and keeps ids, not pointers. onTriggered resolves them again or, when both
 * lists are empty, sorts the current selection by the same test. Either way ends in
 * insertLoggersOnConnections or connectOrRemoveOnPorts, which gather the work into one operation
 * before executing it.
 */
#include "connecttransformersaction.h"

#include "connectports.h"
#include "connecttransformeroperation.h"
#include "dovcanvas.h"
#include "dovsuperdoccompoundoperation.h"
#include "objectdeleteoperation.h"
#include "objectkinddisplayname.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

namespace {

bool isLogger(const QString& type) { return type == QLatin1String("Logger"); }

// True for an empty list too, so callers test for emptiness first. One id that is gone or is no
// feature link sends the whole list down the port path.
bool allConnections(DovDoc* doc, const QList<DovObjectID>& ids)
{
  if (!doc)
    return false;
  for (DovObjectID id : ids) {
    DovObject* object = doc->objectWithID(id);
    if (!object || object->objectType() != DovObjProps::FeatureLink)
      return false;
  }
  return true;
}

// The operation's text reuses the translated menu text, where the ampersand marks the mnemonic:
// "Connect Lo&gger" becomes "Connect Logger".
QString withoutAmpersands(QString text) { return text.remove(QLatin1Char('&')); }

} // namespace

ConnectTransformersAction::ConnectTransformersAction(const QString& type, DovCanvas* canvas,
                                                     const QList<DovObjectID>& ids,
                                                     const QPointF& insertionPoint, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("ConnectTransformerAction"),
                                  parent ? parent : static_cast<QObject*>(canvas)),
      m_canvas(canvas), m_type(type), m_insertionPoint(insertionPoint)
{
  if (type == QLatin1String("Inspector")) {
    setText(tr("&Inspectors"));
    setShortcut(QKeySequence(tr("Ctrl+Shift+I")));
  } else if (isLogger(type)) {
    setText(tr("Lo&ggers"));
    setShortcut(QKeySequence(tr("Ctrl+Shift+L")));
  } else {
    setVisible(false);
    return;
  }
  if (!ids.isEmpty()) {
    DovDoc* doc = canvas ? canvas->document() : nullptr;
    const QList<DovObjectID> ordered = orderedByHeight(canvas, ids);
    if (isLogger(type) && !ordered.isEmpty() && allConnections(doc, ordered)) {
      setText(ids.size() == 1 ? tr("Insert &Logger") : tr("Insert &Loggers"));
      for (DovFeatLink* link : objectsForIds(doc, ordered))
        m_linkIds << link->id();
    } else {
      const QList<DovFeatPort*> ports = collectConnectPorts(doc, ordered);
      // Filled before textFor is called, which takes singular or plural from the size of
      // m_portIds.
      for (DovFeatPort* port : ports)
        m_portIds << port->id();
      setVisible(!ports.isEmpty());
      setText(textFor(ports));
    }
  }
  updateState();
}

ConnectTransformersAction::~ConnectTransformersAction() = default;

// One port without the transformer is enough for the "Connect" form. connectOrRemoveOnPorts
// decides by the same test, so the two must change together.
QString ConnectTransformersAction::textFor(const QList<DovFeatPort*>& ports) const
{
  bool lacking = false;
  for (DovFeatPort* port : ports)
    lacking = lacking || attachedTransformers(port, m_type).isEmpty();
  // The form follows the action's own port list (plural without ids).
  const bool singular = m_portIds.size() == 1;
  if (isLogger(m_type)) {
    if (lacking)
      return singular ? tr("Connect Lo&gger") : tr("Connect Lo&ggers");
    return singular ? tr("Remove Lo&gger") : tr("Remove Lo&ggers");
  }
  if (lacking)
    return singular ? tr("Connect &Inspector") : tr("Connect &Inspectors");
  return singular ? tr("Remove &Inspector") : tr("Remove &Inspectors");
}

void ConnectTransformersAction::updateState()
{
  const bool enabled = canvasAcceptsEdits(m_canvas);
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void ConnectTransformersAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc || !canvasAcceptsEdits(m_canvas))
    return;
  if (!m_linkIds.isEmpty()) {
    insertLoggersOnConnections(objectsForIds(doc, m_linkIds));
    return;
  }
  if (!m_portIds.isEmpty()) {
    QList<DovFeatPort*> ports;
    // Ports deleted since the action was built drop out here; if none is left,
    // connectOrRemoveOnPorts returns at once.
    for (DovObjectID id : std::as_const(m_portIds))
      if (auto* port = dynamic_cast<DovFeatPort*>(doc->objectWithID(id)))
        ports << port;
    connectOrRemoveOnPorts(ports);
    return;
  }
  const QList<DovObjectID> ordered = orderedByHeight(m_canvas, selectedObjectIds(m_canvas));
  if (isLogger(m_type) && !ordered.isEmpty() && allConnections(doc, ordered)) {
    const QList<DovFeatLink*> links = objectsForIds(doc, ordered);
    if (!links.isEmpty())
      insertLoggersOnConnections(links);
    return;
  }
  connectOrRemoveOnPorts(collectConnectPorts(doc, ordered));
}

void ConnectTransformersAction::insertLoggersOnConnections(const QList<DovFeatLink*>& links)
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc || links.isEmpty())
    return;
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  // With an empty node name and a connection as target, the operation keeps the Logger's own name.
  // Each Logger is given the same m_insertionPoint.
  for (DovFeatLink* link : links)
    compound->addOperation(new ConnectTransformerOperation(doc, QStringLiteral("Logger"), false, link->id(),
                                                           2, QString(), m_insertionPoint));
  compound->execute(
      links.size() == 1 ? tr("Insert Logger on Connection") : tr("Insert Loggers on Connection"), false);
}

void ConnectTransformersAction::connectOrRemoveOnPorts(const QList<DovFeatPort*>& ports)
{
  if (ports.isEmpty())
    return;
  // The action's own port list chooses the form (plural without ids).
  const bool singular = m_portIds.size() == 1;
  // Connecting goes before removing. Of three ports with one Inspector among them, two are
  // lacking: the first trigger adds two Inspectors, and the next one, finding none lacking,
  // deletes the Inspectors of all three.
  QList<DovFeatPort*> lacking;
  for (DovFeatPort* port : ports)
    if (attachedTransformers(port, m_type).isEmpty())
      lacking << port;

  const bool logger = isLogger(m_type);
  if (!lacking.isEmpty()) {
    // The compound is made on the super document of the first lacking port, while each operation
    // inside gets its own port's document.
    DovDoc* portDoc = lacking.first()->document();
    auto* compound = new DovSuperDocCompoundOperation(portDoc ? portDoc->parent() : nullptr);
    for (DovFeatPort* port : std::as_const(lacking))
      compound->addOperation(new ConnectTransformerOperation(port->document(), m_type, false, port->id(), 1,
                                                             port->displayName(), QPointF()));
    const QString text = logger ? (singular ? tr("Connect Lo&gger") : tr("Connect Lo&ggers"))
                                : (singular ? tr("Connect &Inspector") : tr("Connect &Inspectors"));
    compound->execute(withoutAmpersands(text), false);
    return;
  }
  QList<DovObjectID> attached;
  for (DovFeatPort* port : ports)
    for (DovTransformerNode* transformer : attachedTransformers(port, m_type))
      attached << transformer->id();
  // m_canvas is not tested here: onTriggered, which calls this method, has already returned if
  // there is no canvas or document.
  DovDoc* doc = m_canvas->document();
  auto* op = new ObjectDeleteOperation(doc, attached, false, true);
  const QString text = logger ? (singular ? tr("Remove Lo&gger") : tr("Remove Lo&ggers"))
                              : (singular ? tr("Remove &Inspector") : tr("Remove &Inspectors"));
  op->execute(withoutAmpersands(text), false);
}
