#include "ui/cmd/reader.h"

namespace ui::cmd {

Reader::~Reader() = default;

} // namespace ui::cmd
