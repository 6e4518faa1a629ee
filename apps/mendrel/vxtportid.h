#pragma once
// The identity of one port of the edited version, and the interface of the
// design window's editing panes.

#include "ui/xform/def/transformer.h"

#include <QString>

struct VxtPortId
{
  QString key;    // the definition's template identifier
  QString name;   // the port's name
  QString second; // the display name, empty when absent
  bool input = false;

  VxtPortId() = default;
  VxtPortId(const QString& portName, bool isInput) : name(portName), input(isInput) {}
  explicit VxtPortId(const ui::xform::def::BasePort& port)
      : key(port.templateIdentifier()), name(port.name), second(port.displayName.value_or(QString())),
        input(port.isInput())
  {}

  void clear()
  {
    key.clear();
    name.clear();
    second.clear();
    input = false;
  }
  bool isEmpty() const { return !input && key.isEmpty() && name.isEmpty() && second.isEmpty(); }
  bool operator==(const VxtPortId& o) const
  {
    return key == o.key && name == o.name && second == o.second && input == o.input;
  }
  bool operator!=(const VxtPortId& o) const { return !(*this == o); }
};

// The editing panes of the design window. commitEdits answers 0 when it
// pushed the pane's pending edit onto the window's stack, 1 when there was
// nothing to push, 2 when the pane holds invalid edits and the user chose
// to go on editing them; *asked is set when a question was shown.
class IVxtOperationWidget
{
public:
  virtual ~IVxtOperationWidget() = default;
  virtual int commitEdits(bool* asked) = 0;
  // The pane's unresolved errors, empty when there are none.
  virtual QString errorText() const = 0;
};

namespace vxtnames {
// Why a port or property name is refused ("" when it is acceptable):
// control characters, the list separators of the definition's texts, or
// more than kMaxNameLength characters.
QString nameProblem(const QString& name, const QString& what);
inline constexpr int kMaxNameLength = 128;
} // namespace vxtnames
