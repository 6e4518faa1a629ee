#include "dovsuperdocview.h"

#include <QLabel>
#include <QVBoxLayout>

DovSuperDocView::DovSuperDocView(QWidget* parent) : QTabWidget(parent) {
  setObjectName("DovSuperDocView");
  setDocumentMode(true);
  setTabsClosable(false);

  m_startPage = new QWidget(this);
  m_startPage->setObjectName("StartPage");
  auto* layout = new QVBoxLayout(m_startPage);
  layout->setContentsMargins(48, 40, 48, 40);
  auto* heading = new QLabel(tr("<h1>VEX Dovel</h1>"
                                "<p>Open a workspace, or start a new one.</p>"),
                             m_startPage);
  heading->setObjectName("StartPageHeading");
  heading->setTextFormat(Qt::RichText);
  layout->addWidget(heading);
  layout->addStretch(1);
  addTab(m_startPage, tr("Start"));
}

DovCanvas* DovSuperDocView::currentCanvas() const {
  return nullptr;
}

void DovSuperDocView::setActiveDocument(DovDoc* doc) {
  Q_UNUSED(doc);
  setCurrentWidget(m_startPage);
}

void DovSuperDocView::reloadStartPage() {
  if (m_startPage)
    emit startPageReloaded();
}
