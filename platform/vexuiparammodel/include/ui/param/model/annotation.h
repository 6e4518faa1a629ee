#pragma once

#include <QString>

namespace ui::param::model {

// A note attached to a parameter of a form.
struct Annotation
{
  QString text;
  bool enabled = false;
  bool operator==(const Annotation& o) const { return text == o.text && enabled == o.enabled; }
  bool operator!=(const Annotation& o) const { return !(*this == o); }
};

} // namespace ui::param::model
