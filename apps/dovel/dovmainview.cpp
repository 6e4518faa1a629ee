/*
 * Switches a stack between the document view, which stays in it, and a custom view, cutting the
 * document view off from the controller before the custom one shows and connecting it again on
 * return.
 */
#include "dovmainview.h"

#include "dovsuperdocview.h"

#include <QStackedWidget>
#include <QVBoxLayout>

DovMainView::DovMainView(DovSuperDoc* superDoc, QWidget* parent) : QWidget(parent)
{
  setObjectName("DovMainView");
  m_documentView = new DovSuperDocView(superDoc, this);
  m_stack = new QStackedWidget(this);
  m_stack->setContentsMargins(0, 0, 0, 0);
  m_stack->addWidget(m_documentView);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_stack);
  setFocusProxy(m_documentView);
}

DovSuperDoc* DovMainView::superDocument() const { return m_documentView->superDocument(); }

bool DovMainView::isDefaultViewShown() const { return m_stack->currentWidget() == m_documentView; }

void DovMainView::onShowDefaultView()
{
  QWidget* current = m_stack->currentWidget();
  // Without this test, a call while the document view is showing would take that view out of the
  // stack.
  if (current != m_documentView)
    m_stack->removeWidget(current);
  m_stack->setCurrentWidget(m_documentView);
  m_documentView->connectController(true);
}

void DovMainView::onShowCustomView(QWidget* view)
{
  if (!view)
    return;
  m_documentView->connectController(false);
  // The stack becomes the view's parent and remains so after removeWidget().
  m_stack->addWidget(view);
  m_stack->setCurrentWidget(view);
}
