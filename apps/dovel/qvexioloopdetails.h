#pragma once
// Which input of a custom transformer a loop node feeds back into. A loop
// node keeps its target as its own name: the panel offers the custom
// transformer's inputs, shows the current one and hands back the chosen
// name; its users apply it by renaming the loop node. Without any input it
// says so instead of offering a choice, and its users treat it as invalid.

#include <QWidget>

class DovSubDocIONode;
class QGroupBox;
class QLabel;
class QVEXComboBox;

class QVEXIOLoopDetails : public QWidget
{
  Q_OBJECT
public:
  QVEXIOLoopDetails(DovSubDocIONode* loopNode, QWidget* parent = nullptr);

  // Refills the choice from the custom transformer's inputs.
  void refresh();
  QString currentText() const;
  QString loopTarget() const { return currentText(); }
  void setReadOnly(bool readOnly);
  // No input to loop to.
  bool isEmpty() const { return m_empty; }
  QVEXComboBox* chooser() const { return m_chooser; }
  QLabel* noInputsLabel() const { return m_noInputs; }

signals:
  void viewChanged();

private:
  bool m_empty = false;
  DovSubDocIONode* m_node;
  QVEXComboBox* m_chooser = nullptr;
  QLabel* m_label = nullptr;
  QLabel* m_noInputs = nullptr;
  QGroupBox* m_group = nullptr;
};
