#pragma once
// The tool bar's server connection chooser: lists the server connections,
// connects through the one chosen and shows whether the program is
// connected. Errors of the connection are shown under the chooser's tip and
// in the server manager's log; the chooser falls back to "Not connected".

#include <QWidget>

class QComboBox;

class VessenConnectionWidget : public QWidget
{
  Q_OBJECT
public:
  VessenConnectionWidget(int context, QWidget* parent = nullptr);

  QComboBox* chooser() const { return chooser_; }
  // Re-reads the connections and the manager's state.
  void refresh();

private:
  void choose(int index);

  int context_; // where the chooser sits (0 the main tool bar)
  QComboBox* chooser_;
  bool refreshing_ = false;
};
