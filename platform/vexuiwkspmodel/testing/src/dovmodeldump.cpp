/*
 * Writes the state of a document, or of a whole super document, as text with one record per line,
 * so that a comparison can point at the first line that differs. The super document's dump
 * consists of a heading, the dumps of its documents and the entries of the operation stack. Lists
 * whose order has no meaning are sorted, and those whose order is part of the state are left
 * alone, so a restored state with a changed order counts as different. Nothing in the model is
 * modified on the way.
 */
#include "dovmodeldump.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include <functional>

#include "ui/param/def/form.h"
#include "ui/param/def/json.h"

#include <QStringList>
#include <algorithm>

// The sequence is fixed: heading, object order, objects, datasets and header, settings,
// parameters, definitions. Lines below the heading are indented by two blanks, which keeps them
// apart from the "entry " lines that dovDumpWithoutHistory() removes by their prefix.
QString dovDump(const DovDoc& doc)
{
  QStringList lines;
  lines << QStringLiteral("document %1 guid=%2 visible=%3 zoom=%4 view=%5,%6")
               .arg(doc.title(), doc.guid())
               .arg(doc.isVisible() ? 1 : 0)
               .arg(doc.zoomScale())
               .arg(doc.viewPosition().x())
               .arg(doc.viewPosition().y());
  // Readers, writers and the primary reader exist in a main document alone, so a sub-document's
  // dump has no such line.
  if (auto* main = dynamic_cast<const DovMainDoc*>(&doc)) {
    lines << QStringLiteral("  readers=%1 writers=%2 primary=%3")
                 .arg(main->readers().join(QLatin1Char(',')), main->writers().join(QLatin1Char(',')),
                      main->primaryReader());
  }
  // Document order of the top-level objects (undo must give it back).
  {
    // Taken before the sorting below, which would hide it: objects stored as 3, 1, 2 are printed
    // as 1, 2, 3, and just this line shows the difference.
    QStringList ids;
    for (DovObject* o : doc.getAllObjects())
      ids << QString::number(o->id());
    lines << QStringLiteral("  order=") + ids.join(QLatin1Char(','));
  }
  // Objects, one line each, sorted by id.
  QList<DovObject*> objects;
  // A std::function and not a plain lambda, because it has to call itself by name to reach
  // children at any depth.
  std::function<void(DovObject*)> collect = [&](DovObject* o) {
    objects << o;
    for (DovObject* c : o->children())
      collect(c);
  };
  for (DovObject* o : doc.getAllObjects())
    collect(o);
  // std::sort gives no fixed order to equal elements, so the result depends on the IDs being
  // unique within the document.
  std::sort(objects.begin(), objects.end(), [](DovObject* a, DovObject* b) { return a->id() < b->id(); });
  // arg() prints a double with six significant digits, so 1234567 becomes 1.23457e+06. Smaller
  // differences in a coordinate don't show in the dump.
  auto pt = [](QPointF p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); };
  // The common part comes first, then an addition for each class the object belongs to. The tests
  // are separate and not an else-if chain, since one object can match several: a transformer gets
  // its position as a node and then its own values. New state in a class needs an entry here, or a
  // failed undo of it goes unnoticed.
  for (DovObject* o : std::as_const(objects)) {
    QString line = QStringLiteral("  object %1 kind=%2 key=%3 name=%4 enabled=%5 collapsed=%6 size=%7,%8")
                       .arg(o->id())
                       .arg(o->objectType())
                       .arg(o->persistentKey(), o->name())
                       .arg(o->isEnabled() ? 1 : 0)
                       .arg(o->isCollapsed() ? 1 : 0)
                       .arg(o->size().width())
                       .arg(o->size().height());
    line += QStringLiteral(" hidden=%1 sizePolicy=%2 description=%3")
                .arg(o->isHidden() ? 1 : 0)
                .arg(o->sizePolicy())
                .arg(o->description());
    if (auto* n = dynamic_cast<DovNode*>(o))
      line += QStringLiteral(" pos=") + pt(n->position()) + QStringLiteral(" z=%1").arg(n->zPosition());
    if (auto* port = dynamic_cast<DovPort*>(o))
      line += QStringLiteral(" port=%1 dir=%2").arg(port->name()).arg(port->direction());
    if (auto* t = dynamic_cast<DovTransformerNode*>(o)) {
      QList<std::pair<QString, QString>> params = t->parameterList();
      // Sorted by name and then by value, so a mere change in the order of parameters doesn't
      // count as a difference.
      std::sort(params.begin(), params.end());
      for (const auto& p : params)
        line += QStringLiteral(" %1=%2").arg(p.first, p.second);
      line += QStringLiteral(" type=%1/%2 sub=%3")
                  .arg(t->transformerTypeName())
                  .arg(t->version())
                  .arg(t->subDocumentTitle());
      // Sorts a copy, because sorting the member itself would change the document being dumped.
      QList<std::pair<QString, QString>> notes = t->parameterAnnotations;
      std::sort(notes.begin(), notes.end());
      for (const auto& p : notes)
        line += QStringLiteral(" note:%1=%2").arg(p.first, p.second);
      // The port orders are printed unsorted, as their sequence is the very thing to compare.
      line += QStringLiteral(" inOrder=%1 outOrder=%2 lastEdit=%3 edited=%4 exec=%5 suppressUpgrade=%6")
                  .arg(t->inputFeatureTypeOrder().join(QLatin1Char(',')),
                       t->outputFeatureTypeOrder().join(QLatin1Char(',')))
                  .arg(t->lastEditBuild())
                  .arg(t->parmsEdited() ? 1 : 0)
                  .arg(t->executionIndex)
                  .arg(t->suppressUpgrade ? 1 : 0);
    }
    if (auto* r = dynamic_cast<DovRecordNode*>(o)) {
      line += QStringLiteral(" keyword=%1 source=%2 qualifier=%3")
                  .arg(r->keyword())
                  .arg(r->isSourceNode() ? 1 : 0)
                  .arg(r->nameQualifier());
      QList<std::pair<QString, QString>> parms = r->deflineParms();
      std::sort(parms.begin(), parms.end());
      for (const auto& p : parms)
        line += QStringLiteral(" %1=%2").arg(p.first, p.second);
      // Geometries keep their order, unlike the parameters above.
      for (const auto& g : r->geometries())
        line += QStringLiteral(" geom:%1=%2").arg(g.first, g.second);
      const DynamicSchemaInfo dyn = r->dynamicSchemaInfo();
      line += QStringLiteral(
                  " nonGui=%1 paramsEdited=%2 readSelected=%3 editable=%4 merge=%5/%6/%7/%8 attrDef=%9")
                  .arg(r->nonGUIDeflineParm())
                  .arg(r->paramsEdited() ? 1 : 0)
                  .arg(r->readSelectedAttributes() ? 1 : 0)
                  .arg(r->editable ? 1 : 0)
                  .arg(r->mergeFeatureTypes() ? 1 : 0)
                  .arg(r->mergeFilter())
                  .arg(r->mergeFilterType())
                  .arg(r->mergeFilterCaseSensitive() ? 1 : 0)
                  .arg(r->attributeDefinition());
      // Qt reads %10 as placeholder ten and not as %1 followed by a zero, so ten values can be
      // filled in one after the other.
      line += QStringLiteral(" dynamic=%1/%2/%3/%4 dynInfo=%5:%6,%7:%8,%9:%10")
                  .arg(r->dynamicSchema ? 1 : 0)
                  .arg(r->dynamicMode)
                  .arg(r->schemaSources.join(QLatin1Char(',')))
                  .arg(r->dynamicSchemaSecond ? 1 : 0)
                  .arg(dyn.featureType.first)
                  .arg(dyn.featureType.second)
                  .arg(dyn.definition.first)
                  .arg(dyn.definition.second)
                  .arg(dyn.geometry.first)
                  .arg(dyn.geometry.second);
      line += QStringLiteral(" dynRemove=%1 dynOrdinal=%2")
                  .arg(dyn.attributesToRemove.join(QLatin1Char(',')))
                  .arg(dyn.ordinal);
    }
    if (auto* io = dynamic_cast<DovSubDocIONode*>(o))
      line += QStringLiteral(" io=%1 published=%2 propagation=%3 exposable=%4")
                  .arg(io->ioType())
                  .arg(io->published() ? 1 : 0)
                  .arg(io->attributePropagationMode())
                  .arg(io->exposableAttributes.join(QLatin1Char(',')));
    if (auto* a = dynamic_cast<DovAttribute*>(o))
      line += QStringLiteral(" type=%1 value=%2 exposed=%3")
                  .arg(a->attributeDef().type, a->value(0))
                  .arg(a->exposed() ? 1 : 0);
    if (auto* l = dynamic_cast<DovLink*>(o)) {
      // Ends are given by port ID, so both ports must be set on any link in the document.
      line += QStringLiteral(" from=%1 to=%2").arg(l->fromPort()->id()).arg(l->toPort()->id());
      if (auto* f = dynamic_cast<DovFeatLink*>(o)) {
        QStringList pts;
        for (QPointF p : f->points())
          pts << pt(p);
        // The index is the link's place among the links of its source port. It reveals an undo
        // that brings a link back at another place, which the port IDs alone would not show. An
        // invalid colour is printed as nothing.
        line += QStringLiteral(" style=%1/%2/%3/%4 points=%5 index=%6")
                    .arg(f->linkStyleName(), f->colour().isValid() ? f->colour().toString() : QString())
                    .arg(f->penStyle())
                    .arg(f->penWidth())
                    .arg(pts.join(QLatin1Char(';')))
                    .arg(f->fromPort()->linkIndex(f));
      }
    }
    // Left in the breakpoint's own order.
    if (auto* bp = dynamic_cast<Breakpoint*>(o))
      for (const auto& v : bp->orderedValues())
        line += QStringLiteral(" %1=%2").arg(v.first, v.second);
    if (auto* b = dynamic_cast<DovBookmarkNode*>(o)) {
      // sortedContents() already supplies the order, so the IDs are joined as they come.
      QStringList ids;
      for (DovObjectID id : b->sortedContents())
        ids << QString::number(id);
      line += QStringLiteral(" contents=%1 sticky=%2 colour=%3 description=%4")
                  .arg(ids.join(QLatin1Char(',')))
                  .arg(b->sticky() ? 1 : 0)
                  .arg(b->colour().isValid() ? b->colour().toString() : QString(), b->description());
    }
    if (auto* a = dynamic_cast<DovAnnotationNode*>(o))
      line += QStringLiteral(" anchor=%1 follow=%2 at=%3 colour=%4 custom=%5 text=%6")
                  .arg(a->anchorID())
                  .arg(a->followAnchor() ? 1 : 0)
                  .arg(a->anchorPosition())
                  .arg(a->colour().isValid() ? a->colour().toString() : QString())
                  .arg(a->customColour() ? 1 : 0)
                  .arg(a->text());
    lines << line;
  }
  if (auto* main = dynamic_cast<const DovMainDoc*>(&doc)) {
    // Datasets and their parameters keep the order of the document, while the properties are
    // sorted. A prompt line is added in brackets when there is one.
    for (DatasetMgr* d : main->datasets()) {
      QString line = QStringLiteral("  dataset %1 role=%2 format=%3 name=%4 enabled=%5")
                         .arg(d->keyword, d->role, d->format, d->datasetName)
                         .arg(d->enabled ? 1 : 0);
      for (const DatasetParameterRecord& p : d->parameters)
        line += QStringLiteral(" %1=%2").arg(p.name, p.value) +
                (p.guiLine.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(p.guiLine));
      QList<std::pair<QString, QString>> props = d->properties;
      std::sort(props.begin(), props.end());
      // Line breaks in a value become "|" to keep the dataset on one line. replace() works in
      // place, hence the temporary copy.
      for (const auto& p : props)
        line += QStringLiteral(" prop:%1=%2")
                    .arg(p.first, QString(p.second).replace(QLatin1Char('\n'), QLatin1Char('|')));
      line += QStringLiteral(" build=%1 ftMode=%2 api=%3 formatAttrs=%4")
                  .arg(d->generateBuild)
                  .arg(d->featureTypesMode)
                  .arg(d->api ? 1 : 0)
                  .arg(d->formatAttributes.join(QLatin1Char(',')));
      lines << line;
    }
    // The header text has many lines, and these are folded into one in the same way: "A" and "B"
    // on two lines become "A|B".
    lines << QStringLiteral("  header ") +
                 main->headerMgr()->headerText().replace(QLatin1Char('\n'), QLatin1Char('|'));
  }
  // Sorted by name alone, so the order is fixed as long as no name occurs twice.
  QList<DovDocumentSetting> settings = doc.settings();
  std::sort(settings.begin(), settings.end(),
            [](const DovDocumentSetting& a, const DovDocumentSetting& b) { return a.name < b.name; });
  for (const DovDocumentSetting& s : settings)
    lines << QStringLiteral("  setting %1=%2 gui=%3 default=%4")
                 .arg(s.name, s.value, s.guiLine, s.defaultValue);
  // Kept in the manager's order, so moving a parameter shows up. The override distinguishes three
  // cases: "none" without one, "[]" for an empty one and "[none]" for one with that very text.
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
  // Definitions kept whole (conditions and all), manager order.
  for (const ui::param::def::Parameter& def : doc.globalParameterMgr()->keptDefinitions()) {
    // The JSON writer takes a form, so each definition is wrapped in a form of its own.
    // simplified() then turns line breaks and runs of blanks into single blanks to keep it on one
    // line, which also hides such differences inside its texts.
    ui::param::def::Form form;
    form.parameters << ui::param::def::ParamHolder(def);
    lines << QStringLiteral("  definition %1 %2")
                 .arg(def.name,
                      QString::fromUtf8(ui::param::def::json::toJsonByteArray(form, -1)).simplified());
  }
  return lines.join(QLatin1Char('\n'));
}

// The documents follow in the order of documents(), so a changed order is a difference as well.
// Each document's dump spans several lines, and these end up on the same level as the heading once
// joined.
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
  // Without an operation stack the dump simply ends after the documents.
  if (const DovSuperDocOperationStack* stack = superDoc.operationStack) {
    // currentIndex() is compared with i + 1, so the star marks the entry just before the current
    // position. With three entries and index 2 it stands at entry 1, and at index 0 no entry has
    // it. Two states that differ by one undo therefore differ here even when their documents are
    // equal.
    for (int i = 0; i < stack->count(); ++i)
      lines << QStringLiteral("entry %1 %2%3")
                   .arg(i)
                   .arg(stack->text(i), i + 1 == stack->currentIndex() ? QStringLiteral(" *") : QString());
  }
  return lines.join(QLatin1Char('\n'));
}
