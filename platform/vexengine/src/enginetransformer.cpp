/*
 * Turns a node's port list into output indexes and sends features out by them; attach() must run
 * first, as the other methods read node_, run_ and outputs_.
 */
#include "enginetransformer.h"

void EngineTransformer::attach(EngineRunContext* run, const TranslationFile::Node* node, int index)
{
  run_ = run;
  node_ = node;
  index_ = index;
  // With ports in, out, out this keeps positions 1 and 2, which become outputs 0 and 1.
  outputs_.clear();
  for (int i = 0; i < node->ports.size(); ++i)
    if (node->ports.at(i).output)
      outputs_.append(i);
}

int EngineTransformer::output(const QString& name) const
{
  for (int i = 0; i < outputs_.size(); ++i)
    if (node_->ports.at(outputs_.at(i)).name == name)
      return i;
  return -1;
}

QString EngineTransformer::outputName(int output) const
{
  return output >= 0 && output < outputs_.size() ? node_->ports.at(outputs_.at(output)).name : QString();
}

void EngineTransformer::emitTo(int output, EngineFeature&& feature)
{
  // An index outside the list, such as -1 from output(), drops the feature.
  if (output >= 0 && output < outputs_.size())
    run_->emitFeature(index_, output, std::move(feature));
}

bool EngineTransformer::reject(EngineFeature&& feature, const QString& reason)
{
  int port = output(QStringLiteral("<Rejected>"));
  if (port < 0)
    port = output(QStringLiteral("<REJECTED>"));
  if (port < 0)
    return false;
  feature.setValue(QStringLiteral("vex_rejection_message"), reason);
  emitTo(port, std::move(feature));
  return true;
}
