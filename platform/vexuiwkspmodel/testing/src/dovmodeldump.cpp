#include "dovmodeldump.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include <QStringList>
#include <algorithm>

QString dovDump(const DovDoc& doc)
{
  QStringList lines;
  lines << QStringLiteral("document %1 guid=%2 visible=%3 zoom=%4 view=%5,%6")
               .arg(doc.title(), doc.guid())
               .arg(doc.isVisible() ? 1 : 0)
               .arg(doc.zoomScale())
               .arg(doc.viewPosition().x())
               .arg(doc.viewPosition().y());
  if (auto* main = dynamic_cast<const DovMainDoc*>(&doc)) {
    lines << QStringLiteral("  readers=%1 writers=%2 primary=%3")
                 .arg(main->readers().join(QLatin1Char(',')), main->writers().join(QLatin1Char(',')),
                      main->primaryReader());
  }
  QList<DovDocumentSetting> settings = doc.settings();
  std::sort(settings.begin(), settings.end(),
            [](const DovDocumentSetting& a, const DovDocumentSetting& b) { return a.name < b.name; });
  for (const DovDocumentSetting& s : settings)
    lines << QStringLiteral("  setting %1=%2 gui=%3 default=%4").arg(s.name, s.value, s.guiLine, s.defaultValue);
  for (const GlobalParameterRecord& p : doc.globalParameterMgr()->records()) {
    lines << QStringLiteral("  parameter %1 kind=%2 scope=%3 group=%4 isGroup=%5 value=%6 default=%7 gui=%8 "
                            "override=%9 condition=%10")
                 .arg(p.name)
                 .arg(p.kind)
                 .arg(p.scope)
                 .arg(p.group)
                 .arg(p.isGroup ? 1 : 0)
                 .arg(p.value, p.defaultValue, p.guiLine,
                      p.localOverride ? QStringLiteral("[") + *p.localOverride + QLatin1Char(']')
                                      : QStringLiteral("none"),
                      p.condition);
  }
  return lines.join(QLatin1Char('\n'));
}

QString dovDump(const DovSuperDoc& superDoc)
{
  QStringList lines;
  lines << QStringLiteral("superdoc type=%1 vds=%2 strict=%3 bookmarkOrder=%4")
               .arg(superDoc.documentType())
               .arg(superDoc.vdsFormatName())
               .arg(superDoc.getDoStrictValidation() ? 1 : 0)
               .arg(superDoc.bookmarkDocumentOrder ? 1 : 0);
  for (const DovDoc* doc : superDoc.documents())
    lines << dovDump(*doc);
  if (const DovSuperDocOperationStack* stack = superDoc.operationStack) {
    for (int i = 0; i < stack->count(); ++i)
      lines << QStringLiteral("entry %1 %2%3").arg(i).arg(stack->text(i),
                                                     i + 1 == stack->currentIndex() ? QStringLiteral(" *")
                                                                                    : QString());
  }
  return lines.join(QLatin1Char('\n'));
}
