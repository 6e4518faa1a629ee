#pragma once
// Writes a transformer's edited parameter annotations; undo writes the
// earlier ones back. Stamps the transformer with the build of the edit.

#include "dovdocoperation.h"

#include "ui/param/model/annotation.h"

#include <QHash>
#include <QSet>
#include <QString>

class TransformerEditAnnotationsOperation : public NodeOperation<DovTransformerNode>
{
public:
  using Annotations = QHash<QString, ui::param::model::Annotation>;
  TransformerEditAnnotationsOperation(DovTransformerNode* node, const Annotations& oldAnnotations,
                                      const Annotations& newAnnotations, const QSet<QString>& names);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doOnNode(DovTransformerNode* node) override;
  void undoOnNode(DovTransformerNode* node) override;
  bool refreshesNode() const override { return false; }

private:
  void apply(DovTransformerNode* node, const Annotations& annotations) const;

  Annotations m_oldAnnotations;
  Annotations m_newAnnotations;
  QSet<QString> m_names;
  int m_previousBuild = 0;
};
