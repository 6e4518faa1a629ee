#include "updatealltofloating.h"

#include "dovapp.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

UpdateAllToFloating::UpdateAllToFloating() : DovSuperDocOperation(DovApp::activeDocument()) {}

UpdateAllToFloating::UpdateAllToFloating(DovSuperDoc* superDoc) : DovSuperDocOperation(superDoc) {}

void UpdateAllToFloating::redo()
{
  m_builds.clear();
  DovSuperDoc* superDoc = this->superDoc();
  if (!superDoc)
    return;
  for (DovDoc* doc : superDoc->documents())
    for (DovTransformerNode* node : doc->transformerNodes()) {
      const int build = node->lastEditBuild();
      if (build > kLastIntegerDivisionBuild)
        continue;
      m_builds.insert(node->id(), build);
      node->setLastEditBuild(kFloatingDivisionBuild);
    }
}

void UpdateAllToFloating::undo()
{
  DovSuperDoc* superDoc = this->superDoc();
  if (!superDoc)
    return;
  for (DovDoc* doc : superDoc->documents())
    for (DovTransformerNode* node : doc->transformerNodes()) {
      const auto it = m_builds.constFind(node->id());
      if (it != m_builds.constEnd())
        node->setLastEditBuild(it.value());
    }
}
