/*
 * Stands in for a Python module loader with one process-wide switch and a Qt-based Markdown
 * converter. createInstance consults the switch first and then the name, so an unknown name is
 * reported as such only while modules are available. An instance keeps its name and options; the
 * conversion uses neither.
 */
#include "pythonmodule.h"

#include "seams/reset.h"
#include "vexuicore/safetextdocument.h"

#include <QTextDocument>
#include <atomic>

namespace vex::internal::_v0::py {

namespace {

std::atomic<bool>& availableFlag()
{
  static std::atomic<bool> flag{false};
  // The static initialiser registers the reset hook once, on the first use of the flag, however
  // often this function is called.
  static const bool registered = [] {
    platform::seams::onReset([] { PythonModule::setAvailable(false); });
    return true;
  }();
  Q_UNUSED(registered);
  return flag;
}

const QString kMarkdownParser = QStringLiteral("markdownparser");

} // namespace

Exception::Exception(const QString& message) : tmk::ex::Throwable(QStringList{message}) {}

void PythonModule::setAvailable(bool available) { availableFlag() = available; }

bool PythonModule::isAvailable() { return availableFlag(); }

std::shared_ptr<PythonModule> PythonModule::createInstance(const QString& name, const QVariantMap& options)
{
  if (!isAvailable())
    throw Exception(QStringLiteral("Python is not available: the module \"%1\" cannot be loaded.").arg(name));
  if (name != kMarkdownParser)
    throw Exception(QStringLiteral("Unknown Python module \"%1\".").arg(name));
  // The constructor is private, so std::make_shared could not reach it; the object is created here
  // and handed over.
  return std::shared_ptr<PythonModule>(new PythonModule(name, options));
}

PythonModule::PythonModule(const QString& name, const QVariantMap& options) : name_(name), options_(options)
{}

tmk::ex::UString<> PythonModule::markdownToHtml(const tmk::ex::UString<>& markdown) const
{
  // Markdown may hold markup naming a style sheet: it is never read.
  ui::core::SafeTextDocument document;
  document.setMarkdown(markdown.toQString());
  return tmk::ex::UString<>(document.toHtml());
}

tmk::ex::UString<> PythonModule::markdownToHtml(PythonModule* module, const tmk::ex::UString<>& markdown)
{
  return module ? module->markdownToHtml(markdown) : markdown;
}

} // namespace vex::internal::_v0::py
