#pragma once
// The published parameters of a workspace or mapping file as a form: a
// workspace's GLOBAL_PARAMETER elements of KIND 0 (GUI_LINE, DEFAULT_VALUE,
// VALUE), or the leading "GUI ..." and "DEFAULT_MACRO ..." lines of any other
// text file. Null when the file cannot be read.

#include <QString>

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}

class QVEXPublishedParameterExtractor
{
public:
  static ui::param::model::Form*
  getParameterModelFromFile(const QString& file, bool flag = false,
                            const ui::param::def::IUIContext* context = nullptr);
};
