#pragma once
// The source half of a translation prompt: a format and its datasets (one
// text, paths separated by blanks, quoted where they hold blanks).

#include <QString>

class QVEXFormatPrompt
{
public:
  QVEXFormatPrompt() = default;
  QVEXFormatPrompt(const QString& format, const QString& datasets) : format_(format), datasets_(datasets) {}
  QString format() const { return format_; }
  QString datasets() const { return datasets_; }
  void setFormat(const QString& format) { format_ = format; }
  void setDatasets(const QString& datasets) { datasets_ = datasets; }

private:
  QString format_;
  QString datasets_;
};
