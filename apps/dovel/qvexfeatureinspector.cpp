#include "qvexfeatureinspector.h"

#include "documentcontroller.h"
#include "dovapp.h"

#include <QLabel>
#include <QVBoxLayout>

QVEXFeatureInspector::QVEXFeatureInspector(vex::v1_1::ISession* session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
  setObjectName(QStringLiteral("featureInspector"));
  setWindowTitle(tr("Feature Inspector"));
  m_text = new QLabel(tr("Features appear here when a run stops at a breakpoint."), this);
  m_text->setAlignment(Qt::AlignCenter);
  m_text->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_text);
}

void QVEXFeatureInspector::setContinue()
{
  // The run goes on from a breakpoint: the connection loses its hit mark.
  m_pausedAtBreakpoint = false;
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->clearBreakpointHit();
}

void QVEXFeatureInspector::onFeatureInspectorToggled(bool on) { Q_UNUSED(on); }
