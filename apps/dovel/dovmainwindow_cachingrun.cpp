// The question before a run with feature caching: every cached output holds
// a file open in the engine, so a run that caches more outputs than half the
// process's file-handle limit is confirmed first.

#include "dovmainwindow.h"

#include "dovapp.h"

#include "dovnodes.h"
#include "dovobjprops.h"
#include "qvexext/qvexmessagebox.h"
#include "tmk/tmq.h"

bool DovMainWindow::confirmCachingRun(const QList<DovObject*>& nodes)
{
  const unsigned long fileLimit = TMQ_getMaxFileHandles();
  if (fileLimit == 0)
    return true;
  // Outputs inside a collapsed bookmark are cached through the bookmark, and
  // only network nodes have outputs; annotations and connections never count.
  unsigned long outputs = 0;
  bool counted = false;
  for (DovObject* object : nodes) {
    if (!object || object->isHiddenInCollapsedBookmark())
      continue;
    const int kind = object->objectType();
    if (kind == 0 || (kind & ~DovObjProps::NetworkNodeMask) != 0)
      continue;
    auto* node = dynamic_cast<DovNetworkNode*>(object);
    if (!node)
      continue;
    counted = true;
    outputs += static_cast<unsigned long>(node->outputs().size());
  }
  if (!counted)
    return true;
  const unsigned long limit = fileLimit / 2;
  if (outputs <= limit)
    return true;

  QVEXButtonLabels labels;
  labels.insert(QMessageBox::Yes, tr("Run"));
  labels.insert(QMessageBox::No, tr("Cancel"));
  bool checked = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Warning, tr("Running With Feature Caching Enabled"),
      tr("Reaching File Limit"),
      tr("The requested run operation may exceed the cache limit of %1 outputs.\nTo reduce the number of "
         "outputs to cache (currently %2), either:\n- Place nodes in a collapsed bookmark or\n"
         "- Use partial runs")
          .arg(limit)
          .arg(outputs),
      QString(), QString(), QString(), QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 1,
      &checked, labels, false, false);
  return answer == QMessageBox::Yes;
}
