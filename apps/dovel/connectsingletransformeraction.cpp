#include "connectsingletransformeraction.h"

#include "connectports.h"
#include "connectsingletransformeroperation.h"
#include "dovcanvas.h"
#include "dovsuperdoccompoundoperation.h"

#include "dovdoc.h"
#include "dovports.h"

namespace {

QList<DovObjectID> idsOf(const QList<DovFeatPort*>& ports)
{
  QList<DovObjectID> ids;
  for (DovFeatPort* port : ports)
    ids << port->id();
  return ids;
}

} // namespace

ConnectSingleTransformerAction::ConnectSingleTransformerAction(const QString& type, DovCanvas* canvas,
                                                               const QList<DovObjectID>& ids, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("ConnectTransformerAction"),
                                  parent ? parent : static_cast<QObject*>(canvas)),
      m_canvas(canvas), m_type(type)
{
  QString shortcut;
  if (type == QLatin1String("Junction")) {
    setText(tr("Junction"));
    shortcut = tr("Ctrl+Alt+J");
  } else if (type == QLatin1String("Inspector")) {
    setText(tr("Inspector"));
    shortcut = tr("Ctrl+Alt+I");
  } else if (type == QLatin1String("Logger")) {
    setText(tr("Logger"));
    shortcut = tr("Ctrl+Alt+L");
  } else {
    setVisible(false);
  }
  if (!shortcut.isEmpty()) {
    setShortcut(QKeySequence(shortcut));
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  if (!ids.isEmpty() && !shortcut.isEmpty()) {
    m_portIds = idsOf(collectConnectPorts(canvas ? canvas->document() : nullptr, ids));
    setVisible(!m_portIds.isEmpty());
    // One port alone gets its own Logger or Inspector from the plural command.
    if (m_portIds.size() == 1 && type != QLatin1String("Junction"))
      setVisible(false);
  }
  updateState();
}

ConnectSingleTransformerAction::~ConnectSingleTransformerAction() = default;

void ConnectSingleTransformerAction::updateState()
{
  const bool enabled = canvasAcceptsEdits(m_canvas);
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void ConnectSingleTransformerAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc || !canvasAcceptsEdits(m_canvas))
    return;
  QString text;
  if (m_type == QLatin1String("Junction"))
    text = tr("Connect Junction");
  else if (m_type == QLatin1String("Inspector"))
    text = tr("Connect Inspector");
  else if (m_type == QLatin1String("Logger"))
    text = tr("Connect Logger");
  else
    return;
  QList<DovObjectID> ports = m_portIds;
  if (ports.isEmpty())
    ports = idsOf(collectConnectPorts(doc, selectedObjectIds(m_canvas)));
  // An empty list still inserts the transformer, unconnected.
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  compound->addOperation(new ConnectSingleTransformerOperation(doc, m_type, false, ports, 1));
  compound->execute(text, false);
}
