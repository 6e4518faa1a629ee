#pragma once
// What one transformer does with the features that reach it, as the
// translation executor runs it: features arrive on an input port and leave
// by output port; inputFinished() says that one input will receive no more,
// finish() comes once every node upstream has finished.

#include "runbounds.h"

#include "vexengine/enginefeature.h"
#include "vexengine/translationfile.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

class EngineRunContext
{
public:
  virtual ~EngineRunContext() = default;
  virtual void emitFeature(int node, int output, EngineFeature&& feature) = 0;
  virtual void fail(const QString& message) = 0;
  virtual bool failed() const = 0;
  virtual void log(const QString& line) = 0;
  virtual QHash<QString, QVariant>& variables() = 0;
  // A path of the translation as the run resolves it (relative: to the
  // translation file's folder).
  virtual QString resolvePath(const QString& path) const = 0;
  // What the run may make before it fails naming the bound.
  virtual RunBounds& bounds() = 0;
};

class EngineTransformer
{
public:
  virtual ~EngineTransformer() = default;

  // Reads the parameters; false with the reason fails the run before any
  // feature moves.
  virtual bool prepare(QString* error)
  {
    Q_UNUSED(error);
    return true;
  }
  // Before the readers read: transformers that make features of their own.
  virtual void start() {}
  virtual void input(int port, EngineFeature&& feature) = 0;
  // Every node feeding the input has finished. Not said of an input fed
  // through a custom transformer's instance, nor on a loop: such an input
  // ends with finish().
  virtual void inputFinished(int port) { Q_UNUSED(port); }
  virtual void finish() {}

  // The transformer for a node's type, or null with why this engine cannot run it.
  static std::unique_ptr<EngineTransformer> create(const TranslationFile::Node& node, QString* whyNot);

  void attach(EngineRunContext* run, const TranslationFile::Node* node, int index);

protected:
  QString parameter(const QString& name) const { return node_->parameters.value(name); }
  // The index among the node's output ports; -1 when it has none of that name.
  int output(const QString& name) const;
  int outputCount() const { return int(outputs_.size()); }
  QString outputName(int output) const;
  void emitTo(int output, EngineFeature&& feature);
  // Sends a feature this transformer cannot handle out of its rejected port
  // with the reason in "vex_rejection_message"; false, the feature
  // untouched, when the transformer has no such port.
  bool reject(EngineFeature&& feature, const QString& reason);

  EngineRunContext* run_ = nullptr;
  const TranslationFile::Node* node_ = nullptr;

private:
  int index_ = -1;
  QList<int> outputs_; // output index -> position in node_->ports
};
