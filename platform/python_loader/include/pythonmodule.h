#pragma once
// Loader of the helper modules written in Python. No interpreter is
// embedded: a module is unavailable (createInstance throws) unless a test
// or the program turns the seam on, and then "markdownparser" converts
// Markdown to HTML through QTextDocument.

#include "tmk/exceptions.h"
#include "tmk/ustring.h"

#include <QString>
#include <QVariantMap>
#include <memory>

namespace vex::internal::_v0::py {

class Exception : public tmk::ex::Throwable
{
public:
  explicit Exception(const QString& message);
};

class PythonModule
{
public:
  // The module of the name, or throws py::Exception when it is unavailable
  // (the default) or unknown.
  static std::shared_ptr<PythonModule> createInstance(const QString& name, const QVariantMap& options = {});

  // Seam: makes createInstance succeed (false again after resetAll).
  static void setAvailable(bool available);
  static bool isAvailable();

  QString name() const { return name_; }
  QVariantMap options() const { return options_; }

  tmk::ex::UString<> markdownToHtml(const tmk::ex::UString<>& markdown) const;
  // A null module gives the text back unchanged.
  static tmk::ex::UString<> markdownToHtml(PythonModule* module, const tmk::ex::UString<>& markdown);

private:
  PythonModule(const QString& name, const QVariantMap& options);
  QString name_;
  QVariantMap options_;
};

} // namespace vex::internal::_v0::py
