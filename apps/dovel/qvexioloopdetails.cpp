/*
 * Offers the inputs of the custom transformer that holds the loop node and preselects the one
 * whose name the node bears. refresh() reads the inputs from the node's document, and either the
 * group with the chooser or the message is shown, depending on whether it finds any. The panel
 * changes nothing in the document; it only emits viewChanged() when another entry is picked.
 */
#include "qvexioloopdetails.h"

#include "dovnodes.h"
#include "dovsubdoc.h"
#include "qvexext/qvexcombobox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

QVEXIOLoopDetails::QVEXIOLoopDetails(DovSubDocIONode* loopNode, QWidget* parent)
    : QWidget(parent), m_node(loopNode)
{
  setObjectName(QStringLiteral("QVEXIOLoopDetails"));
  m_group = new QGroupBox(this);
  m_noInputs = new QLabel(tr("There are no available inputs to loop to."), this);
  m_noInputs->setWordWrap(true);
  m_label = new QLabel(tr("Loop to:"), m_group);
  m_chooser = new QVEXComboBox(tr("Loop to:"), m_group);
  m_label->setBuddy(m_chooser);
  refresh();
  auto* groupLayout = new QGridLayout(m_group);
  groupLayout->addWidget(m_label, 0, 0, Qt::AlignRight);
  groupLayout->addWidget(m_chooser, 0, 1);
  groupLayout->setColumnStretch(1, 1);
  auto* layout = new QGridLayout(this);
  layout->addWidget(m_group, 0, 0);
  layout->addWidget(m_noInputs, 1, 0);
  layout->setRowStretch(2, 1);
  connect(m_chooser, &QComboBox::currentIndexChanged, this, &QVEXIOLoopDetails::viewChanged);
}

void QVEXIOLoopDetails::refresh()
{
  // Refilling is no choice of the user's.
  const QSignalBlocker blocker(m_chooser);
  m_chooser->clear();
  // A null node or a document of another kind leaves the chooser empty.
  auto* sub = m_node ? dynamic_cast<DovSubDoc*>(m_node->document()) : nullptr;
  if (!sub)
    return;
  const QList<DovSubDocIONode*> inputs = sub->subDocNodes(true, false);
  m_empty = inputs.isEmpty();
  m_noInputs->setVisible(m_empty);
  m_group->setVisible(!m_empty);
  for (DovSubDocIONode* input : inputs)
    m_chooser->addItem(input->name());
  // This comes after the filling, since adding the first item to an empty combo box already makes
  // that item current.
  m_chooser->setCurrentText(m_node->name());
}

QString QVEXIOLoopDetails::currentText() const { return m_chooser->currentText(); }

void QVEXIOLoopDetails::setReadOnly(bool readOnly) { m_chooser->setReadOnly(readOnly); }
