#include "transformereditannotationsoperation.h"

#include "transformercfg.h"
#include "vexuicore/services.h"

#include <algorithm>

TransformerEditAnnotationsOperation::TransformerEditAnnotationsOperation(DovTransformerNode* node,
                                                                         const Annotations& oldAnnotations,
                                                                         const Annotations& newAnnotations,
                                                                         const QSet<QString>& names)
    : NodeOperation<DovTransformerNode>(node ? node->document() : nullptr,
                                        node ? QList<DovObjectID>{node->id()} : QList<DovObjectID>{}),
      m_oldAnnotations(oldAnnotations), m_newAnnotations(newAnnotations), m_names(names),
      m_previousBuild(node ? node->lastEditBuild() : 0)
{}

void TransformerEditAnnotationsOperation::apply(DovTransformerNode* node,
                                                const Annotations& annotations) const
{
  TransformerCfg* cfg = node->transformerCfg();
  for (const QString& name : m_names) {
    const ui::param::model::Annotation annotation = annotations.value(name);
    if (cfg)
      cfg->setParameterAnnotation(name, annotation);
    // The transformer keeps the texts it saves (an empty text is no
    // annotation); a changed text keeps its place, so that undo gives the
    // list back in its order.
    auto& saved = node->parameterAnnotations;
    const auto at =
        std::find_if(saved.begin(), saved.end(), [&name](const auto& p) { return p.first == name; });
    if (at != saved.end() && !annotation.text.isEmpty()) {
      at->second = annotation.text;
      continue;
    }
    if (at != saved.end())
      saved.erase(at);
    if (!annotation.text.isEmpty())
      saved.append({name, annotation.text});
  }
}

void TransformerEditAnnotationsOperation::doOnNode(DovTransformerNode* node)
{
  node->setLastEditBuild(ui::core::programBuildNumber());
  apply(node, m_newAnnotations);
}

void TransformerEditAnnotationsOperation::undoOnNode(DovTransformerNode* node)
{
  node->setLastEditBuild(m_previousBuild);
  apply(node, m_oldAnnotations);
}
