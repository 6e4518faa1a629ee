#pragma once
// Tool tips of parameters in a form.

#include <QString>

#include <memory>

namespace ui::param::model {

class Parameter;

class ToolTipGenerator
{
public:
  explicit ToolTipGenerator(const Parameter* parameter);
  // The value as one short line (decoded, at most 80 characters).
  QString shortValueText() const;
  // "<b>caption</b>", the description and extra text as HTML.
  QString htmlDescription(const QString& description, const QString& extra) const;
  void setShowCaption(bool show) { showCaption_ = show; }
  bool showCaption() const { return showCaption_; }

private:
  const Parameter* parameter_;
  bool showCaption_ = true;
};

class ToolTip
{
public:
  static std::unique_ptr<ToolTipGenerator> createTooltipGenerator(const Parameter* parameter);
};

} // namespace ui::param::model
