#include "uniqueionodename.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include <QRegularExpression>
#include <QSet>

QString uniqueIONodeName(DovDoc* doc, const QString& name)
{
  static const QRegularExpression suffix(QStringLiteral("_([0-9]+)$"));
  int n = 0;
  QString base = name;
  const QRegularExpressionMatch match = suffix.match(name);
  if (match.hasMatch()) {
    bool ok = false;
    n = match.captured(1).toInt(&ok);
    if (!ok)
      n = 0;
    base = name.left(match.capturedStart());
  }

  QSet<QString> taken;
  DovSuperDoc* superDoc = doc ? doc->parent() : nullptr;
  if (superDoc)
    for (DovSubDoc* sub : superDoc->subDocuments()) {
      const QString prefix = sub->title() + QLatin1Char('_');
      for (DovSubDocIONode* io : sub->subDocNodes(true, true)) {
        taken.insert(io->name());
        taken.insert(prefix + io->name());
      }
      for (DovTransformerNode* transformer : sub->transformerNodes())
        for (int direction : {int(DovObjProps::InputPort), int(DovObjProps::OutputPort)})
          for (DovFeatureType* port : transformer->featureTypes(direction))
            taken.insert(prefix + port->name());
    }

  QString candidate = base;
  while (taken.contains(candidate))
    candidate = base + QLatin1Char('_') + QString::number(++n);
  return candidate;
}
