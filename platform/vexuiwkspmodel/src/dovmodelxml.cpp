/*
 * Turns documents and their objects into XML elements and back. Writing goes from writeDocument
 * through the document's attributes, settings, parameters and datasets to the objects, grouped by
 * kind; a selection narrows what goes out. Reading is split: readDocumentSettings fills the
 * document-level data, and a Reader creates the objects, remembering which recorded id became
 * which document id. Nodes must be read before connections, and connections before attribute
 * connections, since the later ones look up the earlier. Reader::finish then settles bookmark
 * contents, comment anchors and the order of connections, which need the objects to exist.
 */
#include "dovmodelxml.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovloadprogress.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/param/def/json.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace dovxml {
namespace {
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");
// Coordinates beyond this are treated as damaged input.
constexpr double kCoordinateLimit = 1e9;

QString b(bool v) { return v ? kTrue : kFalse; }
QString num(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }
QString pointText(QPointF p) { return num(p.x()) + QLatin1Char(' ') + num(p.y()); }
QString sizeText(QSizeF s) { return num(s.width()) + QLatin1Char(' ') + num(s.height()); }

// Not-a-number and infinities become 0 and the rest is clamped: 5e12 comes back as 1e9. The finite
// test has to come first, because std::clamp would not catch a NaN.
double sane(double v) { return std::isfinite(v) ? std::clamp(v, -kCoordinateLimit, kCoordinateLimit) : 0.0; }

// QStringView::toDouble without its conversion to Latin-1 for the plain
// decimal numbers the writer produces; anything else goes to Qt.
double toDouble(QStringView text, bool* ok)
{
  // At most 31 characters are taken here, as n must stay below the buffer size. The buffer needs
  // no terminating zero because from_chars gets both ends.
  char buffer[32];
  const qsizetype n = text.size();
  bool plain = n > 0 && n < qsizetype(sizeof buffer);
  for (qsizetype i = 0; plain && i < n; ++i) {
    const char16_t c = text[i].unicode();
    plain = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E';
    buffer[i] = char(c);
  }
  if (plain) {
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + n, value);
    // The whole text must have been used. A text such as 1-2 passes the character test but stops
    // after the 1, and 1e999 is out of range; both fall through to Qt, which then decides.
    if (error == std::errc() && end == buffer + n) {
      *ok = true;
      return value;
    }
  }
  return text.toDouble(ok);
}

// "x y": exactly two numbers separated by spaces (read in place: every
// node has a position and a size).
bool parsePair(const QString& text, double& a, double& b2)
{
  QStringView parts[2];
  int count = 0;
  const QStringView all(text);
  qsizetype i = 0;
  while (i < all.size()) {
    if (all[i] == QLatin1Char(' ')) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < all.size() && all[end] != QLatin1Char(' '))
      ++end;
    // A third token fails the pair at once, before a or b2 is touched: "1 2 3" is refused, while 1
    // and 2 with several blanks between them are accepted.
    if (count == 2)
      return false;
    parts[count++] = all.mid(i, end - i);
    i = end;
  }
  if (count != 2)
    return false;
  bool ok1 = false, ok2 = false;
  // Both outputs are assigned even when a token is not a number, so callers look at the result
  // before they use them.
  a = sane(toDouble(parts[0], &ok1));
  b2 = sane(toDouble(parts[1], &ok2));
  return ok1 && ok2;
}

QPointF parsePoint(const QString& text)
{
  double x = 0, y = 0;
  // Text that is not a pair gives the origin, so a node with a damaged position still gets a
  // place.
  return parsePair(text, x, y) ? QPointF(x, y) : QPointF();
}

// The default fallback of -1 by -1 is what QSizeF itself calls invalid, which lets the receiver
// tell a missing size from a size of zero.
QSizeF parseSize(const QString& text, QSizeF fallback = QSizeF(-1, -1))
{
  double w = 0, h = 0;
  return parsePair(text, w, h) ? QSizeF(w, h) : fallback;
}

void writeProperty(DovXmlOut& out, const QString& name, const QString& value)
{
  out.property(QStringLiteral("PROPERTY"), name, value);
}

// Writes one attribute of a feature type. Reader::readAttribute is the counterpart, so the names
// used here must match there. The value comes from index 0 and is left out when empty.
void writeAttribute(DovXmlOut& out, const DovAttribute* a)
{
  out.start(QStringLiteral("FEAT_ATTRIBUTE"));
  const vxw::AttributeDef d = a->attributeDef();
  out.attr(QStringLiteral("ID"), idText(a->id()));
  out.attr(QStringLiteral("ATTR_NAME"), d.name);
  out.attr(QStringLiteral("ATTR_TYPE"), d.type);
  out.attr(QStringLiteral("FORMAT"), d.formatName);
  out.attr(QStringLiteral("FORMAT_TYPE"), d.formatType);
  out.attrIfNotEmpty(QStringLiteral("ATTR_VALUE"), a->value(0));
  out.attr(QStringLiteral("ATTR_HAS_PORT"), b(a->exposed()));
  out.attr(QStringLiteral("ATTR_IS_ENABLED"), b(a->isEnabled()));
  out.attr(QStringLiteral("IS_USER_CREATED"), b(a->isUserCreated()));
  out.attr(QStringLiteral("SCHEMA_ATTRIBUTE_SOURCE"), QString::number(a->sourceType()));
  // Without a recorded key, readAttribute leaves the new attribute the key it was created with.
  if (!a->persistentKey().isEmpty())
    out.attr(QStringLiteral("UID"), a->persistentKey());
  out.end();
}

void writeNodeFrame(DovXmlOut& out, const DovNode* n)
{
  out.attr(QStringLiteral("POSITION"), pointText(n->position()));
  out.attr(QStringLiteral("SIZE"), sizeText(n->size()));
}

// An invalid colour becomes an empty text, which attrIfNotEmpty leaves out of the element.
QString colourText(const ui::core::Colour<int>& c) { return c.isValid() ? c.toString() : QString(); }

bool selected(const WriteSelection& s, const DovObject* o) { return s.all || s.objects.contains(o); }

// The value the engine runs with: references resolved. A custom transformer
// instance runs without parallel processing while a run caches features or
// stops at breakpoints.
QString resolvedTransformerValue(const DovTransformerNode* t, const QString& name)
{
  // This holds for a node with a sub-document alone; other transformers get the resolved value of
  // the parameter. The stored PARM_VALUE is not changed by it.
  if (name == QLatin1String("VEX_PROCESS_COUNT") && t->subDocument()) {
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    if (settings->getRunWithFeatureCaching() || settings->getRunWithBreakpoints())
      return QStringLiteral("NO_PARALLELISM");
  }
  return t->parameterValue(name, UnpackResolved);
}

// Translation files name each feature port's count id and cache file, so
// that the engine needs no id arithmetic.
void writePortRun(DovXmlOut& out, const DovFeatureType* ft, bool forTranslation)
{
  // Does nothing for a normal save, and nothing for a feature type that has no port.
  if (!forTranslation || !ft->port())
    return;
  out.attr(QStringLiteral("PORT_ID"), QString::number(ft->port()->id()));
  out.attr(QStringLiteral("CACHE_FILE"), ft->port()->uniqueIdentifier() + QStringLiteral(".vxs"));
}

// The id written here is what XFORM_ATTR elements point at through their PORT attribute, so it is
// needed although name and direction already identify the port.
void writePort(DovXmlOut& out, const DovFeatureType* ft, bool forTranslation)
{
  out.start(QStringLiteral("PORT"));
  out.attr(QStringLiteral("ID"), idText(ft->id()));
  out.attr(QStringLiteral("DIR"),
           ft->direction() == DovObjProps::InputPort ? QStringLiteral("in") : QStringLiteral("out"));
  out.attr(QStringLiteral("NAME"), ft->name());
  writePortRun(out, ft, forTranslation);
  out.end();
}

// Writes a feature type node with its attributes first and its child elements after them, as an
// XML start tag must be complete before content follows. MERGE_FILTER_TYPE and ATTR_MODE are held
// to the range 0 to 2 when read back.
void writeFeatureType(DovXmlOut& out, const DovRecordNode* n, bool forTranslation)
{
  out.start(QStringLiteral("FEATURE_TYPE"));
  out.attr(QStringLiteral("ID"), idText(n->id()));
  out.attr(QStringLiteral("UID"), n->persistentKey());
  out.attr(QStringLiteral("KEYWORD"), n->keyword());
  out.attr(QStringLiteral("IS_SOURCE"), b(n->isSourceNode()));
  out.attr(QStringLiteral("FEATURE_TYPE_NAME"), n->featureTypeName());
  out.attrIfNotEmpty(QStringLiteral("FEATURE_TYPE_NAME_QUALIFIER"), n->nameQualifier());
  writeNodeFrame(out, n);
  out.attr(QStringLiteral("ENABLED"), b(n->isEnabled()));
  out.attr(QStringLiteral("COLLAPSED"), b(n->isCollapsed()));
  out.attr(QStringLiteral("IS_EDITABLE"), b(n->editable));
  out.attr(QStringLiteral("PARMS_EDITED"), b(n->paramsEdited()));
  out.attr(QStringLiteral("READ_SELECT_ATTRS"), b(n->readSelectedAttributes()));
  out.attr(QStringLiteral("MERGE"), b(n->mergeFeatureTypes()));
  out.attrIfNotEmpty(QStringLiteral("MERGE_FILTER"), n->mergeFilter());
  out.attr(QStringLiteral("MERGE_FILTER_TYPE"), QString::number(n->mergeFilterType()));
  out.attr(QStringLiteral("MERGE_FILTER_CASE_SENSITIVE"), b(n->mergeFilterCaseSensitive()));
  out.attr(QStringLiteral("ATTR_MODE"), QString::number(n->attributeDefinition()));
  out.attr(QStringLiteral("DYNAMIC_SCHEMA"), b(n->dynamicSchema));
  out.attrIfNotEmpty(QStringLiteral("DYNAMIC_SCHEMA_SOURCES"), n->schemaSources.join(QLatin1Char(' ')));
  // The block is written when the info differs from a default-made one. The reader takes the
  // presence of DYNAMIC_SCHEMA_FEATURE_TYPE as the sign that the whole block is there, so that
  // attribute must not become optional.
  if (const DynamicSchemaInfo dyn = n->dynamicSchemaInfo(); dyn != DynamicSchemaInfo()) {
    out.attr(QStringLiteral("DYNAMIC_SCHEMA_FEATURE_TYPE"), QString::number(dyn.featureType.first));
    out.attr(QStringLiteral("DYNAMIC_SCHEMA_FEATURE_TYPE_NAME"), dyn.featureType.second);
    out.attr(QStringLiteral("DYNAMIC_SCHEMA_DEFINITION"), QString::number(dyn.definition.first));
    out.attr(QStringLiteral("DYNAMIC_SCHEMA_DEFINITION_NAME"), dyn.definition.second);
    out.attr(QStringLiteral("DYNAMIC_SCHEMA_GEOMETRY"), QString::number(dyn.geometry.first));
    out.attr(QStringLiteral("DYNAMIC_SCHEMA_GEOMETRY_NAME"), dyn.geometry.second);
    // Separated by line breaks because the reader splits there, so a name with blanks stays whole.
    out.attr(QStringLiteral("DYNAMIC_SCHEMA_ATTRIBUTES_TO_REMOVE"),
             dyn.attributesToRemove.join(QLatin1Char('\n')));
    out.attr(QStringLiteral("DYNAMIC_SCHEMA_ORDINAL"), QString::number(dyn.ordinal));
  }
  out.attrIfNotEmpty(QStringLiteral("NON_GUI_DEFLINE_PARM"), n->nonGUIDeflineParm());
  out.attr(QStringLiteral("NEXT_CHILD"), QString::number(n->nextChildSerial()));
  if (n->featureType())
    writePortRun(out, n->featureType(), forTranslation);
  for (const auto& g : n->geometries())
    out.property(QStringLiteral("FEAT_GEOMTYPE"), g.first, g.second);
  for (const auto& p : n->deflineParms())
    out.property(QStringLiteral("DEFLINE_PARM"), p.first, p.second);
  if (DovFeatureType* ft = n->featureType())
    for (DovAttribute* a : ft->attributes())
      writeAttribute(out, a);
  out.end();
}

// Writes a transformer node: parameters, annotations, then ports, then the attributes of the
// ports. For a translation run, parameters carry their resolved value beside the stored one, and
// ports their id and cache file.
void writeTransformer(DovXmlOut& out, const DovTransformerNode* t, bool forTranslation)
{
  out.start(QStringLiteral("TRANSFORMER"));
  out.attr(QStringLiteral("ID"), idText(t->id()));
  out.attr(QStringLiteral("UID"), t->persistentKey());
  out.attr(QStringLiteral("TYPE"), t->transformerTypeName());
  out.attr(QStringLiteral("VERSION"), QString::number(t->version()));
  out.attr(QStringLiteral("NAME"), t->name());
  writeNodeFrame(out, t);
  out.attr(QStringLiteral("ENABLED"), b(t->isEnabled()));
  out.attr(QStringLiteral("COLLAPSED"), b(t->isCollapsed()));
  out.attr(QStringLiteral("PARMS_EDITED"), b(t->parmsEdited()));
  out.attr(QStringLiteral("LAST_PARM_EDIT"), QString::number(t->lastEditBuild()));
  out.attrIfNotEmpty(QStringLiteral("INPUT_FT_ORDER"), t->inputFeatureTypeOrder().join(QLatin1Char(' ')));
  out.attrIfNotEmpty(QStringLiteral("OUTPUT_FT_ORDER"), t->outputFeatureTypeOrder().join(QLatin1Char(' ')));
  out.attr(QStringLiteral("EXECUTION_IDX"), QString::number(t->executionIndex));
  out.attrIfNotEmpty(QStringLiteral("SUBDOCUMENT_ID"), t->subDocumentTitle());
  if (t->suppressUpgrade)
    out.attr(QStringLiteral("SUPPRESS_UPGRADE"), kTrue);
  out.attr(QStringLiteral("NEXT_CHILD"), QString::number(t->nextChildSerial()));
  for (const auto& p : t->parameterList()) {
    out.start(QStringLiteral("XFORM_PARM"));
    out.attr(QStringLiteral("PARM_NAME"), p.first);
    out.attr(QStringLiteral("PARM_VALUE"), p.second);
    // Both forms stand side by side: PARM_VALUE may still hold references such as $(NAME), while
    // RESOLVED_VALUE has them worked out.
    if (forTranslation)
      out.attr(QStringLiteral("RESOLVED_VALUE"), resolvedTransformerValue(t, p.first));
    out.end();
  }
  for (const auto& a : t->parameterAnnotations) {
    out.start(QStringLiteral("PARM_ANNOTATION"));
    out.attr(QStringLiteral("PARM_NAME"), a.first);
    out.text(a.second);
    out.end();
  }
  const QList<DovFeatureType*> ports = t->allFeatureTypes();
  for (DovFeatureType* ft : ports)
    writePort(out, ft, forTranslation);
  for (DovFeatureType* ft : ports)
    for (DovAttribute* a : ft->attributes()) {
      // Attributes are written flat under the transformer and name their port by id. They carry no
      // source or enabled flag, so readAttribute falls back to its defaults for those, source 1
      // and enabled.
      out.start(QStringLiteral("XFORM_ATTR"));
      out.attr(QStringLiteral("ID"), idText(a->id()));
      out.attr(QStringLiteral("PORT"), idText(ft->id()));
      out.attr(QStringLiteral("ATTR_NAME"), a->name());
      out.attr(QStringLiteral("ATTR_TYPE"), a->attributeDef().type);
      out.attr(QStringLiteral("FORMAT_TYPE"), a->attributeDef().formatType);
      out.attr(QStringLiteral("ATTR_HAS_PORT"), b(a->exposed()));
      out.attr(QStringLiteral("UID"), a->persistentKey());
      out.end();
    }
  out.end();
}

void writeIONode(DovXmlOut& out, const DovSubDocIONode* io, bool forTranslation)
{
  out.start(QStringLiteral("SUBDOCUMENT_IO"));
  out.attr(QStringLiteral("ID"), idText(io->id()));
  out.attr(QStringLiteral("UID"), io->persistentKey());
  out.attr(QStringLiteral("NAME"), io->name());
  // Two flags encode the three node types: type 0 gives IS_SOURCE true, type 2 gives IS_LOOP true,
  // and type 1 gives false for both. readIONode tests IS_LOOP first and so gets the same number
  // back.
  out.attr(QStringLiteral("IS_SOURCE"), b(io->ioType() == 0));
  out.attr(QStringLiteral("IS_LOOP"), b(io->ioType() == 2));
  out.attr(QStringLiteral("PUBLISHED"), b(io->published()));
  writeNodeFrame(out, io);
  out.attr(QStringLiteral("ATTR_MODE"), QString::number(io->attributePropagationMode()));
  out.attr(QStringLiteral("NEXT_CHILD"), QString::number(io->nextChildSerial()));
  if (DovFeatureType* ft = io->featureType()) {
    writePort(out, ft, forTranslation);
    for (DovAttribute* a : ft->attributes())
      writeAttribute(out, a);
  }
  for (const QString& n : io->exposableAttributes) {
    out.start(QStringLiteral("EXPOSABLE_ATTR"));
    out.attr(QStringLiteral("ATTR_NAME"), n);
    out.end();
  }
  out.end();
}

void writeBookmark(DovXmlOut& out, const DovBookmarkNode* bm)
{
  out.start(QStringLiteral("BOOKMARK"));
  out.attr(QStringLiteral("ID"), idText(bm->id()));
  out.attr(QStringLiteral("UID"), bm->persistentKey());
  out.attr(QStringLiteral("NAME"), bm->name());
  writeNodeFrame(out, bm);
  out.attrIfNotEmpty(QStringLiteral("COLOUR"), colourText(bm->colour()));
  out.attrIfNotEmpty(QStringLiteral("PALETTE_COLOR"), bm->colourName());
  out.attr(QStringLiteral("STICKY"), b(bm->sticky()));
  out.attr(QStringLiteral("NAV_BEHAVIOR"), QString::number(bm->behaviour()));
  out.attr(QStringLiteral("COLLAPSED"), b(bm->isCollapsed()));
  out.attr(QStringLiteral("ENABLED"), b(bm->isEnabled()));
  QStringList ids;
  // The contents become one blank-separated text such as "12 15 18". The ids are those of the
  // recording, so Reader::finish has to translate them.
  for (DovObjectID id : bm->sortedContents())
    ids << idText(id);
  out.attr(QStringLiteral("CONTENTS"), ids.join(QLatin1Char(' ')));
  if (bm->uncollapsedSize.isValid())
    out.attr(QStringLiteral("UNCOLLAPSED_SIZE"), sizeText(bm->uncollapsedSize));
  if (!bm->description().isEmpty())
    out.textElement(QStringLiteral("DESCRIPTION"), bm->description());
  for (const auto& p : bm->savedProperties)
    writeProperty(out, p.first, p.second);
  out.end();
}

// Serves both kinds of annotation; INFO_NODE tells the reader which class to create. COMMENT_VALUE
// is written even when the text is empty.
void writeComment(DovXmlOut& out, const DovAnnotationNode* a)
{
  out.start(QStringLiteral("COMMENT"));
  out.attr(QStringLiteral("ID"), idText(a->id()));
  out.attr(QStringLiteral("UID"), a->persistentKey());
  out.attr(QStringLiteral("INFO_NODE"), b(a->objectType() == DovObjProps::SummaryAnnotation));
  // No anchor means no ANCHORED_NODE, and readComment tests for the attribute's presence before it
  // queues an attachment.
  if (a->anchorID() != DovObject::INVALID_ID)
    out.attr(QStringLiteral("ANCHORED_NODE"), idText(a->anchorID()));
  out.attr(QStringLiteral("FOLLOW_ANCHOR"), b(a->followAnchor()));
  out.attr(QStringLiteral("ANCHOR_POSITION"), num(a->anchorPosition()));
  writeNodeFrame(out, a);
  out.attr(QStringLiteral("SIZE_POLICY"), QString::number(a->sizePolicy()));
  out.attrIfNotEmpty(QStringLiteral("COLOUR"), colourText(a->colour()));
  out.attr(QStringLiteral("CUSTOM_USER_COLOR"), b(a->customColour()));
  out.textElement(QStringLiteral("COMMENT_VALUE"), a->text());
  out.end();
}

// Describes both ends of a connection in two parts: the node by id, and the port by the text its
// own node gives for it. readFeatLink hands that text back to the node through featPortFromID, so
// portId and featPortFromID must agree. Both ports must exist, as they are used without a test.
void writeFeatLink(DovXmlOut& out, const DovFeatLink* l)
{
  out.start(QStringLiteral("FEAT_LINK"));
  DovNetworkNode* from = l->fromPort()->parentNode();
  DovNetworkNode* to = l->toPort()->parentNode();
  out.attr(QStringLiteral("ID"), idText(l->id()));
  out.attr(QStringLiteral("UID"), l->persistentKey());
  out.attr(QStringLiteral("SOURCE_NODE"), idText(from->id()));
  out.attr(QStringLiteral("SOURCE_PORT_DESC"), from->portId(l->fromPort()));
  out.attr(QStringLiteral("TARGET_NODE"), idText(to->id()));
  out.attr(QStringLiteral("TARGET_PORT_DESC"), to->portId(l->toPort()));
  out.attr(QStringLiteral("ENABLED"), b(l->isEnabled()));
  out.attr(QStringLiteral("HIDDEN"), b(l->hiddenFlag()));
  out.attrIfNotEmpty(QStringLiteral("LINK_STYLE_NAME"), l->linkStyleName());
  out.attrIfNotEmpty(QStringLiteral("COLOUR"), colourText(l->colour()));
  if (l->penWidth())
    out.attr(QStringLiteral("PEN_WIDTH"), QString::number(l->penWidth()));
  if (l->penStyle())
    out.attr(QStringLiteral("PEN_STYLE"), QString::number(l->penStyle()));
  // The place of the connection among those at its source port. Reader::finish sorts by this
  // number, which is how the order survives although connections are written in document order.
  out.attr(QStringLiteral("EXECUTION_IDX"), QString::number(l->fromPort()->linkIndex(l)));
  if (!l->points().isEmpty()) {
    // Bends at 1,2 and 3,4 give "1 2;3 4": blanks within a point, semicolons between points.
    QStringList pts;
    for (QPointF p : l->points())
      pts << pointText(p);
    out.attr(QStringLiteral("EXTRA_POINTS"), pts.join(QLatin1Char(';')));
  }
  out.attr(QStringLiteral("NEXT_CHILD"), QString::number(l->nextChildSerial()));
  // The breakpoint has an id of its own below the connection, such as 30.1 under connection 30,
  // and its values keep their order.
  if (Breakpoint* bp = l->breakpoint()) {
    out.start(QStringLiteral("BREAKPOINT"));
    out.attr(QStringLiteral("ID"), idText(bp->id()));
    out.attr(QStringLiteral("ENABLED"), b(bp->isEnabled()));
    for (const auto& v : bp->orderedValues())
      writeProperty(out, v.first, v.second);
    out.end();
  }
  out.end();
}

// Follows writeFeatLink, but asks the nodes for attribute port texts and names the feature
// connection it belongs to, where there is one. That reference is the reason ATTR_LINKS has to
// follow FEAT_LINKS.
void writeAttLink(DovXmlOut& out, const DovAttLink* l)
{
  out.start(QStringLiteral("ATTR_LINK"));
  DovNetworkNode* from = l->fromPort()->parentNode();
  DovNetworkNode* to = l->toPort()->parentNode();
  out.attr(QStringLiteral("ID"), idText(l->id()));
  out.attr(QStringLiteral("UID"), l->persistentKey());
  if (DovFeatLink* f = l->featureLink())
    out.attr(QStringLiteral("FEAT_LINK"), idText(f->id()));
  out.attr(QStringLiteral("SOURCE_NODE"), idText(from->id()));
  out.attr(QStringLiteral("SOURCE_PORT_DESC"), from->attPortId(l->fromPort()));
  out.attr(QStringLiteral("TARGET_NODE"), idText(to->id()));
  out.attr(QStringLiteral("TARGET_PORT_DESC"), to->attPortId(l->toPort()));
  out.end();
}

// The header lines are written inside the dataset when the caller asks for them and the dataset
// belongs to a document.
void writeDataset(DovXmlOut& out, const DatasetMgr* d, bool withHeader, bool forTranslation)
{
  out.start(QStringLiteral("DATASET"));
  out.attr(QStringLiteral("KEYWORD"), d->keyword);
  out.attr(QStringLiteral("ROLE"), d->role);
  out.attr(QStringLiteral("FORMAT"), d->format);
  out.attr(QStringLiteral("NAME"), d->datasetName);
  out.attr(QStringLiteral("ENABLED"), b(d->enabled));
  out.attr(QStringLiteral("GENERATE_VEX_BUILD_NUM"), QString::number(d->generateBuild));
  out.attrIfNotEmpty(QStringLiteral("FEATURE_TYPES_MODE"), d->featureTypesMode);
  out.attr(QStringLiteral("UID"), d->uid);
  if (d->api)
    out.attr(QStringLiteral("API"), kTrue);
  writeFeatureTypesToReadState(out, *d);
  for (const DatasetParameterRecord& p : d->parameters) {
    out.start(QStringLiteral("DATASET_PARM"));
    out.attr(QStringLiteral("NAME"), p.name);
    out.attr(QStringLiteral("VALUE"), p.value);
    out.attrIfNotEmpty(QStringLiteral("GUI_LINE"), p.guiLine);
    out.attrIfNotEmpty(QStringLiteral("CATEGORY"), p.category);
    if (forTranslation)
      out.attr(QStringLiteral("RESOLVED_VALUE"), d->parameterValue(p.name, UnpackResolved));
    out.end();
  }
  for (const auto& p : d->properties)
    writeProperty(out, p.first, p.second);
  if (!d->formatAttributes.isEmpty())
    out.textElement(QStringLiteral("FORMAT_ATTRIBUTES"), d->formatAttributes.join(QLatin1Char(' ')));
  if (withHeader && d->mainDoc) {
    const QStringList lines = d->mainDoc->headerMgr()->lines(d->keyword);
    if (!lines.isEmpty())
      out.textElement(QStringLiteral("HEADER"), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  }
  out.end();
}

} // namespace

// Writes one object by its kind. The static casts rest on objectType matching the class, so a new
// kind needs its case here, a group in writeDocument and a reader. Kinds without a case write
// nothing.
void writeObject(DovXmlOut& out, const DovObject& object, bool forTranslation)
{
  switch (object.objectType()) {
  case DovObjProps::RecordNode:
    writeFeatureType(out, static_cast<const DovRecordNode*>(&object), forTranslation);
    break;
  case DovObjProps::Transformer:
    writeTransformer(out, static_cast<const DovTransformerNode*>(&object), forTranslation);
    break;
  case DovObjProps::SubDocIONode:
    writeIONode(out, static_cast<const DovSubDocIONode*>(&object), forTranslation);
    break;
  case DovObjProps::Bookmark:
    writeBookmark(out, static_cast<const DovBookmarkNode*>(&object));
    break;
  case DovObjProps::SummaryAnnotation:
  case DovObjProps::Annotation:
    writeComment(out, static_cast<const DovAnnotationNode*>(&object));
    break;
  case DovObjProps::FeatureLink:
    writeFeatLink(out, static_cast<const DovFeatLink*>(&object));
    break;
  case DovObjProps::AttributeLink:
    writeAttLink(out, static_cast<const DovAttLink*>(&object));
    break;
  default:
    break;
  }
}

void writeDatasetElement(DovXmlOut& out, const DatasetMgr& dataset, bool forTranslation)
{
  writeDataset(out, &dataset, false, forTranslation);
}

// An id packs two numbers: the object's own id in the low 32 bits and a child serial in the high
// ones. Serial 3 under object 12 becomes "12.3", and the object itself, with serial 0, becomes
// "12".
QString idText(DovObjectID id)
{
  const DovObjectID child = DovObject::childSerialPart(id);
  return child ? QStringLiteral("%1.%2").arg(DovObject::TopLevelIDPart(id)).arg(child) : QString::number(id);
}

// The inverse of idText: "12.3" gives 12 with 3 shifted up by 32 bits, and "12" gives 12. An empty
// text, "0", "-1", "12.x" or a part above 4294967295 gives INVALID_ID, which callers must be ready
// for.
DovObjectID parseId(const QString& text)
{
  const int dot = text.indexOf(QLatin1Char('.'));
  bool ok1 = false, ok2 = true;
  const QStringView view(text);
  const DovObjectID top = (dot < 0 ? view : view.left(dot)).toULongLong(&ok1);
  DovObjectID child = 0;
  if (dot >= 0)
    child = view.mid(dot + 1).toULongLong(&ok2);
  if (!ok1 || !ok2 || top == 0 || top > 0xFFFFFFFFull || child > 0xFFFFFFFFull)
    return DovObject::INVALID_ID;
  return top | (child << 32);
}

// Puts new parameter names into references: with WIDTH renamed to WIDTH_1, "$(WIDTH)" becomes
// "$(WIDTH_1)". The closing bracket is part of the search text, so "$(WIDTH2)" stays as it is. The
// reader applies this to parameter values, attribute values and DEFLINE_PARM values.
QString renameReferences(const QString& value, const QHash<QString, QString>& table)
{
  if (table.isEmpty() || !value.contains(QLatin1String("$(")))
    return value;
  QString out = value;
  for (auto it = table.begin(); it != table.end(); ++it)
    if (it.key() != it.value())
      out.replace(QStringLiteral("$(") + it.key() + QLatin1Char(')'),
                  QStringLiteral("$(") + it.value() + QLatin1Char(')'));
  return out;
}

namespace {

// A list of plain pointers does not convert to a list of const ones, so the pointers are copied
// into a new list.
QList<const DovObject*> constObjects(const QList<DovObject*>& objects)
{
  return QList<const DovObject*>(objects.cbegin(), objects.cend());
}

// Every connection at a port of the object or of its parts.
void addPortConnections(const DovObject* o, QSet<const DovObject*>& into)
{
  if (auto* port = dynamic_cast<const DovPort*>(o))
    for (const DovLink* link : port->connections())
      into.insert(link);
  // Ports sit below the node, possibly several levels down, so the walk goes through the children.
  // The set takes care of a connection met at both of its ends.
  for (const DovObject* child : o->children())
    addPortConnections(child, into);
}

// What a selection may write, in document order: the selected objects, the
// connections at their ports (written when both ends are selected) and the
// attribute connections.
QList<const DovObject*> selectionCandidates(const DovDoc& doc, const WriteSelection& sel)
{
  // The set may hold more than will be written: writeDocument still drops a connection unless it
  // is selected itself or both of its end nodes are.
  QSet<const DovObject*> candidates = sel.objects;
  for (const DovObject* o : sel.objects)
    if (dynamic_cast<const DovNetworkNode*>(o))
      addPortConnections(o, candidates);
  // The attribute connections of the whole document are offered here and filtered later by their
  // end nodes.
  for (const DovAttLink* link : doc.attributeLinks())
    candidates.insert(link);
  return doc.topLevelInOrder(candidates);
}

} // namespace

void writeDocument(DovXmlElement* e, const DovDoc& doc, const WriteSelection& sel)
{
  // The adapter builds the elements below e, so a tree and other outputs go through the same
  // writer.
  DovXmlTreeOut out(e);
  writeDocument(out, doc, sel);
}

// Writes the document in a fixed order. Title, settings and the chosen parameters go out for a
// selection as well; the document header, the lookup tables and the type mappings go out for a
// whole main document alone.
void writeDocument(DovXmlOut& out, const DovDoc& doc, const WriteSelection& sel)
{
  out.attr(QStringLiteral("TITLE"), doc.title());
  out.attr(QStringLiteral("GUID"), doc.guid());
  out.attr(QStringLiteral("IS_VISIBLE"), b(doc.isVisible()));
  out.attr(QStringLiteral("ZOOM_SCALE"), QString::number(doc.zoomScale()));
  out.attr(QStringLiteral("VIEW_POSITION"), pointText(doc.viewPosition()));
  out.attr(QStringLiteral("UID"), doc.persistentKey());
  if (auto* sub = dynamic_cast<const DovSubDoc*>(&doc))
    out.attr(QStringLiteral("KIND"), QString::number(sub->subDocKind()));

  const QList<DovDocumentSetting> settings = doc.settings();
  if (!settings.isEmpty()) {
    out.start(QStringLiteral("PROPERTIES"));
    for (const DovDocumentSetting& s : settings) {
      out.start(QStringLiteral("PROPERTY"));
      out.attr(QStringLiteral("NAME"), s.name);
      out.attr(QStringLiteral("VALUE"), s.value);
      out.attrIfNotEmpty(QStringLiteral("GUI_LINE"), s.guiLine);
      out.attrIfNotEmpty(QStringLiteral("DEFAULT_VALUE"), s.defaultValue);
      out.end();
    }
    out.end();
  }

  QList<GlobalParameterRecord> parameters = doc.globalParameterMgr()->records();
  if (!sel.all)
    parameters.removeIf([&](const GlobalParameterRecord& r) { return !sel.parameters.contains(r.name); });
  // Definitions set whole (conditions and all) are written as JSON.
  QHash<QString, QString> definitionTexts;
  for (const ui::param::def::Parameter& def : doc.globalParameterMgr()->keptDefinitions()) {
    // The JSON functions work on a form, so the parameter is wrapped in one that holds nothing
    // else; the reader insists on exactly one parameter.
    ui::param::def::Form form;
    form.parameters << ui::param::def::ParamHolder(def);
    definitionTexts.insert(def.name, QString::fromUtf8(ui::param::def::json::toJsonByteArray(form, 0)));
  }
  if (!parameters.isEmpty()) {
    out.start(QStringLiteral("GLOBAL_PARAMETERS"));
    for (const GlobalParameterRecord& p : parameters) {
      out.start(QStringLiteral("GLOBAL_PARAMETER"));
      out.attr(QStringLiteral("NAME"), p.name);
      out.attr(QStringLiteral("KIND"), QString::number(p.kind));
      out.attr(QStringLiteral("SCOPE"), QString::number(p.scope));
      out.attrIfNotEmpty(QStringLiteral("GROUP"), p.group);
      if (p.isGroup)
        out.attr(QStringLiteral("IS_GROUP"), kTrue);
      out.attrIfNotEmpty(QStringLiteral("GUI_LINE"), p.guiLine);
      out.attrIfNotEmpty(QStringLiteral("DEFAULT_VALUE"), p.defaultValue);
      out.attr(QStringLiteral("VALUE"), p.value);
      // The override is optional, and an empty one differs from none. It is therefore written
      // whenever it is set, and the reader tests for the attribute and not for its text.
      if (p.localOverride)
        out.attr(QStringLiteral("LOCAL_OVERRIDE"), *p.localOverride);
      out.attrIfNotEmpty(QStringLiteral("UID"), p.uid);
      if (!p.condition.isEmpty())
        out.textElement(QStringLiteral("CONDITION"), p.condition);
      if (definitionTexts.contains(p.name))
        out.textElement(QStringLiteral("DEFINITION"), definitionTexts.value(p.name));
      out.end();
    }
    out.end();
  }

  // Datasets, header and tables belong to the main document, so a sub-document goes straight on to
  // its objects.
  auto* main = dynamic_cast<const DovMainDoc*>(&doc);
  if (main) {
    QList<DatasetMgr*> datasets = main->datasets();
    if (!sel.all)
      datasets.removeIf([&](DatasetMgr* d) { return !sel.datasets.contains(d->keyword); });
    if (!datasets.isEmpty()) {
      out.start(QStringLiteral("DATASETS"));
      for (DatasetMgr* d : datasets)
        writeDataset(out, d, sel.datasetHeaders, sel.forTranslation);
      out.end();
    }
    if (sel.all) {
      const QString header = main->headerMgr()->headerText();
      if (!header.isEmpty())
        out.textElement(QStringLiteral("HEADER"), header);
      const QStringList tables = main->lookupTableMgr()->tableNames();
      if (!tables.isEmpty()) {
        out.start(QStringLiteral("LOOKUP_TABLES"));
        for (const QString& t : tables) {
          out.start(QStringLiteral("LOOKUP_TABLE"));
          out.attr(QStringLiteral("NAME"), t);
          for (const auto& item : main->lookupTableMgr()->entries(t)) {
            out.start(QStringLiteral("ITEM"));
            out.attr(QStringLiteral("KEY"), item.first);
            out.attr(QStringLiteral("VALUE"), item.second);
            out.end();
          }
          out.end();
        }
        out.end();
      }
      if (sel.typeMappings)
        sel.typeMappings(out);
    }
  }

  // Objects by kind, each group in document order, the groups in the fixed
  // element order of the form; a group without objects is left out. A
  // selection (a clip) is written from the selected objects and the
  // connections that can go with them, not from every object of the document.
  const QList<const DovObject*> objects =
      sel.all ? constObjects(doc.getAllObjects()) : selectionCandidates(doc, sel);
  // A connection goes out when it is selected itself, even without its nodes, or when both of its
  // end nodes are. With just one end selected it is left out, since the copy would lack the other
  // end.
  auto linkSelected = [&](const DovObject* o, const DovObject* fromNode, const DovObject* toNode) {
    return sel.all || sel.objects.contains(o) ||
           (sel.objects.contains(fromNode) && sel.objects.contains(toNode));
  };
  // The order of these values is the order of the elements in the output and must match groupTags.
  // GroupCount doubles as the array size and as the answer for a kind that is not written.
  enum Group
  {
    FeatureTypes,
    Transformers,
    IONodes,
    Bookmarks,
    Comments,
    FeatLinks,
    AttrLinks,
    GroupCount
  };
  auto groupOf = [](int kind) {
    switch (kind) {
    case DovObjProps::RecordNode:
      return FeatureTypes;
    case DovObjProps::Transformer:
      return Transformers;
    case DovObjProps::SubDocIONode:
      return IONodes;
    case DovObjProps::Bookmark:
      return Bookmarks;
    case DovObjProps::SummaryAnnotation:
    case DovObjProps::Annotation:
      return Comments;
    case DovObjProps::FeatureLink:
      return FeatLinks;
    case DovObjProps::AttributeLink:
      return AttrLinks;
    default:
      return GroupCount;
    }
  };
  static const QString groupTags[GroupCount] = {
      QStringLiteral("FEATURE_TYPES"), QStringLiteral("TRANSFORMERS"), QStringLiteral("SUBDOCUMENT_IOS"),
      QStringLiteral("BOOKMARKS"),     QStringLiteral("COMMENTS"),     QStringLiteral("FEAT_LINKS"),
      QStringLiteral("ATTR_LINKS")};
  // One pass sorts the objects into their groups, keeping document order.
  std::vector<std::vector<const DovObject*>> grouped(GroupCount);
  for (const DovObject* o : objects) {
    // Objects without a group are skipped. Connections need their own test because
    // selectionCandidates offers more of them than may be written; nodes are tested against the
    // selection.
    const int g = groupOf(o->objectType());
    if (g == GroupCount)
      continue;
    bool take = false;
    if (g == FeatLinks) {
      auto* l = static_cast<const DovFeatLink*>(o);
      take = linkSelected(o, l->fromPort()->parentNode(), l->toPort()->parentNode());
    } else if (g == AttrLinks) {
      auto* l = static_cast<const DovAttLink*>(o);
      take = linkSelected(o, l->fromPort()->parentNode(), l->toPort()->parentNode());
    } else {
      take = selected(sel, o);
    }
    if (take)
      grouped[size_t(g)].push_back(o);
  }
  // The group number decides the cast, which holds because groupOf sorted by objectType. Nodes
  // come out before the connections that name them.
  for (int g = 0; g < GroupCount; ++g) {
    if (grouped[size_t(g)].empty())
      continue;
    out.start(groupTags[g]);
    for (const DovObject* o : grouped[size_t(g)]) {
      switch (g) {
      case FeatureTypes:
        writeFeatureType(out, static_cast<const DovRecordNode*>(o), sel.forTranslation);
        break;
      case Transformers:
        writeTransformer(out, static_cast<const DovTransformerNode*>(o), sel.forTranslation);
        break;
      case IONodes:
        writeIONode(out, static_cast<const DovSubDocIONode*>(o), sel.forTranslation);
        break;
      case Bookmarks:
        writeBookmark(out, static_cast<const DovBookmarkNode*>(o));
        break;
      case Comments:
        writeComment(out, static_cast<const DovAnnotationNode*>(o));
        break;
      case FeatLinks:
        writeFeatLink(out, static_cast<const DovFeatLink*>(o));
        break;
      case AttrLinks:
        writeAttLink(out, static_cast<const DovAttLink*>(o));
        break;
      default:
        break;
      }
    }
    out.end();
  }
}

// ---------------------------------------------------------------------------
// Reading

void readDocumentSettings(const DovXmlElement& e, DovDoc& doc)
{
  QList<DovDocumentSetting> settings;
  if (const DovXmlElement* pe = e.child(QStringLiteral("PROPERTIES")))
    for (const DovXmlElement* p : pe->childrenNamed(QStringLiteral("PROPERTY"))) {
      const QString name = p->attr(QStringLiteral("NAME"));
      // Settings with an empty name are skipped, and the first of two equal names wins.
      if (name.isEmpty() || std::any_of(settings.begin(), settings.end(),
                                        [&](const DovDocumentSetting& s) { return s.name == name; }))
        continue;
      settings.append({name, p->attr(QStringLiteral("VALUE")), p->attr(QStringLiteral("GUI_LINE")),
                       p->attr(QStringLiteral("DEFAULT_VALUE"))});
    }
  // Called even when PROPERTIES is missing, so the document's earlier settings are then replaced
  // by an empty list.
  doc.replaceSettings(settings);

  QList<GlobalParameterRecord> records;
  QSet<QString> names;
  QList<ui::param::def::Parameter> definitions;
  if (const DovXmlElement* ge = e.child(QStringLiteral("GLOBAL_PARAMETERS")))
    for (const DovXmlElement* pe : ge->childrenNamed(QStringLiteral("GLOBAL_PARAMETER"))) {
      GlobalParameterRecord p;
      p.name = pe->attr(QStringLiteral("NAME"));
      // The same rule as for settings, with a set for the lookup. A second element of the same
      // name is dropped whole, its definition included.
      if (p.name.isEmpty() || names.contains(p.name))
        continue;
      names.insert(p.name);
      // Out-of-range numbers are pulled in: KIND 7 becomes 2 and -3 becomes 0.
      p.kind = qBound(0, pe->intAttr(QStringLiteral("KIND"), UserParameterKind), 2);
      p.scope = qBound(0, pe->intAttr(QStringLiteral("SCOPE"), PublishedScope), 2);
      p.group = pe->attr(QStringLiteral("GROUP"));
      p.isGroup = pe->boolAttr(QStringLiteral("IS_GROUP"), false);
      p.guiLine = pe->attr(QStringLiteral("GUI_LINE"));
      p.defaultValue = pe->attr(QStringLiteral("DEFAULT_VALUE"));
      p.value = pe->attr(QStringLiteral("VALUE"));
      if (pe->has(QStringLiteral("LOCAL_OVERRIDE")))
        p.localOverride = pe->attr(QStringLiteral("LOCAL_OVERRIDE"));
      p.uid = pe->attr(QStringLiteral("UID"));
      if (const DovXmlElement* c = pe->child(QStringLiteral("CONDITION")))
        p.condition = c->text;
      if (const DovXmlElement* d = pe->child(QStringLiteral("DEFINITION"))) {
        // The definition is taken when it parses without errors, holds exactly one parameter and
        // that one has the record's name. Otherwise it is dropped without a message, and the
        // record keeps what its own attributes say.
        QStringList errors;
        const ui::param::def::Form form = ui::param::def::json::fromJsonByteArray(d->text.toUtf8(), errors);
        if (errors.isEmpty() && form.parameters.size() == 1 &&
            form.parameters.first().parameter().name == p.name)
          definitions << form.parameters.first().parameter();
      }
      records.append(p);
    }
  // Records go first and definitions second, so that setParameterDefinition finds the parameters
  // already in place.
  doc.globalParameterMgr()->setRecords(records);
  for (const ui::param::def::Parameter& def : std::as_const(definitions))
    doc.globalParameterMgr()->setParameterDefinition(def);

  auto* main = dynamic_cast<DovMainDoc*>(&doc);
  if (!main)
    return;
  // The old datasets go even when DATASETS is missing, so reading replaces and does not add.
  main->clearDatasets();
  if (const DovXmlElement* de = e.child(QStringLiteral("DATASETS")))
    for (const DovXmlElement* d : de->childrenNamed(QStringLiteral("DATASET"))) {
      // A missing ROLE means a reader. When addDataset gives null, the element is skipped without
      // a warning and the rest is still read.
      DatasetMgr* ds = main->addDataset(d->attr(QStringLiteral("KEYWORD")),
                                        d->attr(QStringLiteral("ROLE"), QStringLiteral("READER")),
                                        d->attr(QStringLiteral("FORMAT")));
      if (!ds)
        continue;
      ds->datasetName = d->attr(QStringLiteral("NAME"));
      ds->enabled = d->boolAttr(QStringLiteral("ENABLED"), true);
      ds->generateBuild = d->intAttr(QStringLiteral("GENERATE_VEX_BUILD_NUM"), 0);
      ds->featureTypesMode = d->attr(QStringLiteral("FEATURE_TYPES_MODE"));
      ds->uid = d->attr(QStringLiteral("UID"));
      ds->api = d->boolAttr(QStringLiteral("API"), false);
      readFeatureTypesToReadState(*d, *ds);
      // One walk over the children keeps parameters and properties in file order. In the braces of
      // a parameter the GUI line comes before the value, unlike the order in which writeDataset
      // writes them.
      for (const auto& c : d->children) {
        if (c->tag == QLatin1String("DATASET_PARM"))
          ds->parameters.append({c->attr(QStringLiteral("NAME")), c->attr(QStringLiteral("GUI_LINE")),
                                 c->attr(QStringLiteral("VALUE")), c->attr(QStringLiteral("CATEGORY"))});
        else if (c->tag == QLatin1String("PROPERTY"))
          ds->properties.append({c->attr(QStringLiteral("NAME")), c->attr(QStringLiteral("VALUE"))});
        else if (c->tag == QLatin1String("FORMAT_ATTRIBUTES"))
          ds->formatAttributes = c->text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      }
    }
  if (const DovXmlElement* he = e.child(QStringLiteral("HEADER"))) {
    QStringList lines = he->text.split(QLatin1Char('\n'));
    // Splitting text that ends in a line break leaves an empty last piece, which is not a line:
    // two lines, a and b, come back as three pieces, and the last is dropped. An empty HEADER ends
    // up as no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
      lines.removeLast();
    main->headerMgr()->parseText(lines, {}, nullptr, {}, true, false);
  }
  if (const DovXmlElement* le = e.child(QStringLiteral("LOOKUP_TABLES")))
    for (const DovXmlElement* t : le->childrenNamed(QStringLiteral("LOOKUP_TABLE"))) {
      // The table is added before its items and even when it has none, so an empty table survives
      // a save and load.
      main->lookupTableMgr()->addTable(t->attr(QStringLiteral("NAME")));
      for (const DovXmlElement* i : t->childrenNamed(QStringLiteral("ITEM")))
        main->lookupTableMgr()->addEntry(t->attr(QStringLiteral("NAME")), i->attr(QStringLiteral("KEY")),
                                         i->attr(QStringLiteral("VALUE")));
    }
}

namespace {
// Creates the objects of one load in one document. The id map and the pending lists belong to that
// load, so another load needs a new Reader, and the document and context must outlive it.
struct Reader
{
  Reader(DovDoc& doc, ReadContext& ctx) : doc(doc), ctx(ctx) {}

  DovDoc& doc;
  ReadContext& ctx;
  QHash<DovObjectID, DovObjectID> nodeIds; // recorded top-level -> document (this load)
  // Connections by source port with their recorded index; finish turns this into the final order.
  QHash<DovFeatPort*, QList<std::pair<int, DovFeatLink*>>> executionOrder;

  // The document id of a recorded top-level id; INVALID_ID to allocate.
  DovObjectID wantedFor(DovObjectID recorded, QHash<DovObjectID, DovObjectID>* map)
  {
    // Keeping ids means the recorded number is asked for as it is. Otherwise a number the caller's
    // table holds from an earlier read is used again while it is free: with 12 mapped to 40,
    // object 12 becomes 40, or gets a new id if 40 is taken.
    if (ctx.keepIds)
      return recorded;
    if (map && recorded && map->contains(recorded)) {
      const DovObjectID mapped = map->value(recorded);
      if (!doc.parent() || !doc.parent()->isIDInUse(mapped))
        return mapped;
    }
    return DovObject::INVALID_ID;
  }

  // Connections are entered in nodeIds as well, because readAttLink finds its feature connection
  // there. The caller's table is updated too, and so points at the newest object.
  void remember(DovObjectID recorded, DovObject* o, QHash<DovObjectID, DovObjectID>* map)
  {
    if (recorded)
      nodeIds.insert(recorded, o->id());
    if (map && recorded)
      map->insert(recorded, o->id());
    ctx.created << o->id();
  }

  // The child id in the new top-level object of a recorded child id.
  DovObjectID childId(const DovObject* top, const QString& text)
  {
    // The serial is kept and the top-level part replaced: recorded "12.3" under the new object 40
    // becomes 40.3. A text without a child part gives INVALID_ID. The parent must have its final
    // id already, so this is called after place.
    const DovObjectID recorded = parseId(text);
    const DovObjectID serial = DovObject::childSerialPart(recorded) & 0x7FFFFFFFull;
    return serial ? DovObject::makeChildID(top->id(), serial) : DovObject::INVALID_ID;
  }

  // An object whose recorded id does not parse as a top-level id ("0",
  // "-1", "0x10", beyond 32 bits, "3.7") cannot be referred to: it is left
  // out, and the load report says which and why.
  bool usableId(const DovXmlElement& e, DovObjectID recorded)
  {
    // With new ids the recorded one serves as a mere key, so a bad one does not stop the object.
    if (!ctx.keepIds || (recorded != DovObject::INVALID_ID && DovObject::childSerialPart(recorded) == 0))
      return true;
    DovModelTestHooks::addError(QStringLiteral("%1 without a valid id").arg(e.tag));
    ctx.warnings << QStringLiteral("%1 skipped: its id \"%2\" is not a valid object id")
                        .arg(e.tag, e.attr(QStringLiteral("ID")));
    return false;
  }

  // Recorded ids at or beyond the allocator's ceiling are renumbered (the
  // references to them follow through nodeIds), and so is an object whose
  // recorded id an earlier renumbered one took meanwhile.
  bool renumbers(DovObjectID recorded) const
  {
    // Suppose an object beyond the ceiling was given the ceiling less 1; a later object recorded
    // under exactly that number must then move too. With new ids nothing is renumbered here.
    return ctx.keepIds && (recorded >= DovSuperDoc::kIdCeiling || renumbering().ids.contains(recorded));
  }
  ReadContext::Renumbering& renumbering() const
  {
    // A caller can share one record of the renumbered ids between readers; without one, the reader
    // uses its own.
    return ctx.renumbering ? *ctx.renumbering : ownRenumbering;
  }
  // The next free id down from the ceiling. The allocator's counter stays
  // where the file's ids put it.
  DovObjectID renumberedId() const
  {
    ReadContext::Renumbering& r = renumbering();
    // The search goes on below the last id given, starting one below the ceiling, and steps over
    // ids in use: with the ceiling less 1 and less 2 taken, the result is the ceiling less 3. It
    // ends at 0 when nothing is free.
    DovObjectID id = r.last ? r.last - 1 : DovSuperDoc::kIdCeiling - 1;
    while (id > 0 && doc.parent() && doc.parent()->isIDInUse(id))
      --id;
    return id;
  }
  // `make(id)` creates the object under the id given (null when refused).
  template <class Make>
  auto underRenumberedId(Make make)
  {
    DovSuperDoc* superDoc = doc.parent();
    // Creating an object under so high an id could move the allocator's counter up to the ceiling,
    // so the counter is noted before and put back after, whether or not the object was made.
    const DovObjectID counter = superDoc ? superDoc->nextID() : 0;
    const DovObjectID id = renumberedId();
    auto made = make(id);
    if (superDoc)
      superDoc->setNextID(counter);
    // The id counts as given only if the object really carries it, so a refused one can be tried
    // again.
    if (made && made->id() == id) {
      renumbering().ids.insert(id);
      renumbering().last = id;
    }
    return made;
  }
  void reportRenumbered(const DovXmlElement& e, DovObjectID recorded, const DovObject* o)
  {
    ctx.warnings << QStringLiteral("%1 %2 renumbered %3: %4")
                        .arg(e.tag, e.attr(QStringLiteral("ID")), idText(o->id()),
                             recorded >= DovSuperDoc::kIdCeiling
                                 ? QStringLiteral("its id is beyond the highest object id")
                                 : QStringLiteral("its id was given to a renumbered object"));
  }

  // Puts a new object into the document under its final id. A false result means the object is not
  // in the document, and the callers return at once without touching it. They call this before
  // they add children, since child ids are built from the id it assigns.
  bool place(DovObject* o, const DovXmlElement& e, QHash<DovObjectID, DovObjectID>* map)
  {
    const DovObjectID recorded = parseId(e.attr(QStringLiteral("ID")));
    if (!usableId(e, recorded)) {
      // Nobody else owns the object yet, so it is deleted here.
      delete o;
      return false;
    }
    // With newKeys the object keeps the key it was made with, so a copy does not take over the
    // recorded key.
    if (!ctx.newKeys)
      o->setPersistentKey(e.attr(QStringLiteral("UID")));
    const bool renumber = renumbers(recorded);
    // underRenumberedId looks at the id of what was made, so the lambda turns the yes or no of
    // insertTopLevel into the object or null.
    const bool inserted = renumber ? underRenumberedId([&](DovObjectID id) {
                                       return doc.insertTopLevel(o, id, false) ? o : nullptr;
                                     }) != nullptr
                                   : doc.insertTopLevel(o, wantedFor(recorded, map), false);
    if (!inserted) {
      ctx.warnings
          << QStringLiteral("%1 %2 skipped: its id is in use").arg(e.tag, e.attr(QStringLiteral("ID")));
      return false;
    }
    if (renumber)
      reportRenumbered(e, recorded, o);
    remember(recorded, o, map);
    return true;
  }

  void frame(DovNode* n, const DovXmlElement& e)
  {
    // The offset shifts the nodes that are read; readFeatLink adds the same one to the bends of
    // connections, so the drawing moves as a whole.
    n->setPosition(parsePoint(e.attr(QStringLiteral("POSITION"))) + ctx.offset);
    n->setSize(parseSize(e.attr(QStringLiteral("SIZE"))), false);
    n->setCollapsed(e.boolAttr(QStringLiteral("COLLAPSED"), false));
    n->setEnabled(e.boolAttr(QStringLiteral("ENABLED"), true));
  }

  void finishChildren(DovObject* o, const DovXmlElement& e)
  {
    bool ok = false;
    const qulonglong next = e.attr(QStringLiteral("NEXT_CHILD")).toULongLong(&ok);
    // The counter is only raised: standing at 5 with a NEXT_CHILD of 9 it becomes 9, while a
    // recorded 3 is ignored, as it would hand out serials in use. The callers run this after the
    // children are made, so that the counter is compared as they left it.
    if (ok && next > o->nextChildSerial() && next < 0x7FFFFFFFull)
      o->setNextChildSerial(next);
  }

  void readAttribute(DovFeatureType* ft, const DovXmlElement& a)
  {
    const vxw::AttributeDef def{a.attr(QStringLiteral("ATTR_NAME")), a.attr(QStringLiteral("ATTR_TYPE")),
                                a.attr(QStringLiteral("FORMAT")), a.attr(QStringLiteral("FORMAT_TYPE"))};
    // An attribute without a name is skipped, and of two with the same name the first wins.
    if (def.name.isEmpty() || ft->attribute(def.name))
      return;
    const int source = a.intAttr(QStringLiteral("SCHEMA_ATTRIBUTE_SOURCE"), 1);
    // The recorded child id is tried first. If addAttribute refuses it, the second call lets the
    // model choose an id, so the attribute is kept under another number.
    DovAttribute* attr =
        ft->addAttribute(def, source == 2, -1, childId(ft->topLevel(), a.attr(QStringLiteral("ID"))));
    if (!attr)
      attr = ft->addAttribute(def, source == 2, -1, DovObject::INVALID_ID);
    if (!attr)
      return;
    if (!ctx.newKeys && a.has(QStringLiteral("UID")))
      attr->setPersistentKey(a.attr(QStringLiteral("UID")));
    attr->setValue(renameReferences(a.attr(QStringLiteral("ATTR_VALUE")), ctx.parameterNameTable));
    attr->setUserCreated(a.boolAttr(QStringLiteral("IS_USER_CREATED"), false));
    if (!a.boolAttr(QStringLiteral("ATTR_IS_ENABLED"), true))
      attr->setEnabled(false);
    attr->setExposed(a.boolAttr(QStringLiteral("ATTR_HAS_PORT"), false));
  }

  void readFeatureType(const DovXmlElement& e)
  {
    // Feature types belong to the main document; in another one the element is passed over without
    // a message.
    if (!dynamic_cast<DovMainDoc*>(&doc))
      return;
    const QString kw = e.attr(QStringLiteral("KEYWORD"));
    // A dataset may have another keyword here than when recorded; keywordTable gives the new one,
    // and a keyword not in it stays as it is.
    auto* n =
        new DovRecordNode(ctx.keywordTable.value(kw, kw), e.boolAttr(QStringLiteral("IS_SOURCE"), true));
    n->setFeatureTypeName(e.attr(QStringLiteral("FEATURE_TYPE_NAME")));
    if (!place(n, e, ctx.nodeMap))
      return;
    // Made after place and before the attributes are read, because they hang below it.
    n->createFeatureType(0);
    frame(n, e);
    n->setNameQualifier(e.attr(QStringLiteral("FEATURE_TYPE_NAME_QUALIFIER")));
    n->editable = e.boolAttr(QStringLiteral("IS_EDITABLE"), true);
    n->setParamsEdited(e.boolAttr(QStringLiteral("PARMS_EDITED"), false));
    n->setReadSelectedAttributes(e.boolAttr(QStringLiteral("READ_SELECT_ATTRS"), false));
    n->setMergeFeatureTypes(e.boolAttr(QStringLiteral("MERGE"), false));
    n->setMergeFilter(e.attr(QStringLiteral("MERGE_FILTER")));
    n->setMergeFilterType(qBound(0, e.intAttr(QStringLiteral("MERGE_FILTER_TYPE"), 0), 2));
    n->setMergeFilterCaseSensitive(e.boolAttr(QStringLiteral("MERGE_FILTER_CASE_SENSITIVE"), true));
    n->setAttributeDefinition(qBound(0, e.intAttr(QStringLiteral("ATTR_MODE"), 0), 2));
    n->dynamicSchema = e.boolAttr(QStringLiteral("DYNAMIC_SCHEMA"), false);
    n->schemaSources =
        e.attr(QStringLiteral("DYNAMIC_SCHEMA_SOURCES")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (e.has(QStringLiteral("DYNAMIC_SCHEMA_FEATURE_TYPE"))) {
      DynamicSchemaInfo dyn;
      dyn.featureType = {e.intAttr(QStringLiteral("DYNAMIC_SCHEMA_FEATURE_TYPE"), 0),
                         e.attr(QStringLiteral("DYNAMIC_SCHEMA_FEATURE_TYPE_NAME"))};
      dyn.definition = {e.intAttr(QStringLiteral("DYNAMIC_SCHEMA_DEFINITION"), 0),
                        e.attr(QStringLiteral("DYNAMIC_SCHEMA_DEFINITION_NAME"))};
      dyn.geometry = {e.intAttr(QStringLiteral("DYNAMIC_SCHEMA_GEOMETRY"), 0),
                      e.attr(QStringLiteral("DYNAMIC_SCHEMA_GEOMETRY_NAME"))};
      dyn.attributesToRemove = e.attr(QStringLiteral("DYNAMIC_SCHEMA_ATTRIBUTES_TO_REMOVE"))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      dyn.ordinal = e.intAttr(QStringLiteral("DYNAMIC_SCHEMA_ORDINAL"), 0);
      n->setDynamicSchemaInfo(dyn);
    }
    n->setNonGuiDeflineParm(e.attr(QStringLiteral("NON_GUI_DEFLINE_PARM")));
    // One pass over the children, in file order. Elements with an unknown tag are ignored, and a
    // DEFLINE_PARM without a name is skipped.
    for (const auto& c : e.children) {
      if (c->tag == QLatin1String("FEAT_GEOMTYPE"))
        n->setGeomString(c->attr(QStringLiteral("NAME")), c->attr(QStringLiteral("VALUE")));
      else if (c->tag == QLatin1String("DEFLINE_PARM") && !c->attr(QStringLiteral("NAME")).isEmpty())
        n->setDeflineParm(c->attr(QStringLiteral("NAME")),
                          renameReferences(c->attr(QStringLiteral("VALUE")), ctx.parameterNameTable));
      else if (c->tag == QLatin1String("FEAT_ATTRIBUTE") && n->featureType())
        readAttribute(n->featureType(), *c);
    }
    finishChildren(n, e);
  }

  void readTransformer(const DovXmlElement& e)
  {
    const QString type = e.attr(QStringLiteral("TYPE"));
    const int version = e.intAttr(QStringLiteral("VERSION"), 0);
    QString subTitle = e.attr(QStringLiteral("SUBDOCUMENT_ID"));
    // The sub-document may have got a new title on the way in; a title that is not in the table is
    // used as it stands.
    subTitle = ctx.subDocTitleTable.value(subTitle, subTitle);
    TransformerCfg* cfg = nullptr;
    // A transformer with a sub-document title is not looked up in the catalogue. For others the
    // saved version is asked for, a version of 0 or less means the newest, and the delegate may
    // then download a missing one.
    if (subTitle.isEmpty() && !type.isEmpty()) {
      TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
      TransformerCfg* def =
          mgr ? mgr->getTransformer(type, version > 0 ? version : ITransformerMgr::NEWEST_VERSION) : nullptr;
      if (!def && doc.parent() && doc.parent()->delegate())
        def = doc.parent()->delegate()->downloadTransformer(type, version);
      // The node gets a copy, so it does not share the catalogue's definition. Without a
      // definition the node is still made, with a null cfg and a warning, and its recorded
      // parameters and ports are read.
      if (def)
        cfg = def->copy();
      else
        ctx.warnings << QStringLiteral("Transformer type %1 (version %2) is not in the catalogue")
                            .arg(type)
                            .arg(version);
    }
    auto* t = new DovTransformerNode(type, version, cfg);
    t->setSubDocumentTitle(subTitle);
    if (!place(t, e, ctx.nodeMap))
      return;
    frame(t, e);
    const QList<const DovXmlElement*> savedParams = e.childrenNamed(QStringLiteral("XFORM_PARM"));
    // The node keeps the list as it is: grown by appends it would hold up to
    // twice the room its parameters need.
    QList<std::pair<QString, QString>> params;
    // One extra place for the XFORMER_NAME that may be put in front.
    params.reserve(savedParams.size() + 1);
    QSet<QString> seen;
    for (const DovXmlElement* p : savedParams) {
      const QString name = p->attr(QStringLiteral("PARM_NAME"));
      if (name.isEmpty() || seen.contains(name))
        continue;
      seen.insert(name);
      params.append({name, renameReferences(p->attr(QStringLiteral("PARM_VALUE")), ctx.parameterNameTable)});
    }
    // The name is itself a parameter; without one recorded it comes from the NAME attribute, and
    // failing that from the type.
    if (!seen.contains(QStringLiteral("XFORMER_NAME")))
      params.prepend({QStringLiteral("XFORMER_NAME"), e.attr(QStringLiteral("NAME"), type)});
    params.squeeze();
    t->setParameterList(params);
    if (ctx.uniqueTransformerNames) {
      // The name is emptied first, so that the node's own entry is not in the way when uniqueName
      // looks for a free one.
      const QString name = t->name();
      t->setParameterValue(QStringLiteral("XFORMER_NAME"), QString(), false);
      t->setParameterValue(QStringLiteral("XFORMER_NAME"), doc.transformerNodeMgr()->uniqueName(name), false);
    }
    // Done after setParameterList, whose recorded value may still be the old title.
    if (!subTitle.isEmpty())
      t->setParameterValue(QStringLiteral("SUB_DOC_NAME"), subTitle, false);
    for (const DovXmlElement* a : e.childrenNamed(QStringLiteral("PARM_ANNOTATION")))
      t->parameterAnnotations.append({a->attr(QStringLiteral("PARM_NAME")), a->text});
    t->setParmsEdited(e.boolAttr(QStringLiteral("PARMS_EDITED"), false));
    t->setLastEditBuild(e.intAttr(QStringLiteral("LAST_PARM_EDIT"), 0));
    t->setInputFeatureTypeOrder(
        e.attr(QStringLiteral("INPUT_FT_ORDER")).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    t->setOutputFeatureTypeOrder(
        e.attr(QStringLiteral("OUTPUT_FT_ORDER")).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    t->executionIndex = e.intAttr(QStringLiteral("EXECUTION_IDX"), 0);
    t->suppressUpgrade = e.boolAttr(QStringLiteral("SUPPRESS_UPGRADE"), false);
    const QList<const DovXmlElement*> ports = e.childrenNamed(QStringLiteral("PORT"));
    // Keyed by the recorded port id, since the new id may differ; the XFORM_ATTR elements below
    // are matched through it.
    QHash<DovObjectID, DovFeatureType*> portById;
    int nameless = 0;
    for (const DovXmlElement* p : ports) {
      const int dir = p->attr(QStringLiteral("DIR")) == QLatin1String("in") ? DovObjProps::InputPort
                                                                            : DovObjProps::OutputPort;
      const QString name = p->attr(QStringLiteral("NAME"));
      if (name.isEmpty())
        ++nameless;
      // Name and direction together identify a port, so an input and an output may share a name,
      // while a second port with the same pair is dropped.
      if (name.isEmpty() || t->featureType(name, dir))
        continue;
      DovFeatureType* ft =
          t->addFeatureTypeComponent(name, dir, childId(t, p->attr(QStringLiteral("ID"))), false);
      if (!ft)
        ft = t->addFeatureTypeComponent(name, dir, DovObject::INVALID_ID, false);
      if (ft)
        portById.insert(parseId(p->attr(QStringLiteral("ID"))), ft);
      // Whether an input is dynamic or an output rejected is not in the PORT element; it comes
      // from the definition, matched by name. Without a definition the flags stay as they were
      // created.
      if (ft && cfg && dir == DovObjProps::InputPort)
        for (const auto& def : cfg->inputPorts())
          if (def.name == name)
            ft->setDynamicInput(def.dynamic);
      if (ft && cfg && dir == DovObjProps::OutputPort)
        for (const auto& def : cfg->outputPorts())
          if (def.name == name)
            ft->setRejected(def.rejected);
    }
    // A rejected-features port the definition gained after the workspace was
    // saved appears, so that it can be connected; the saved ports stay.
    if (cfg && !portById.isEmpty())
      for (const auto& def : cfg->outputPorts())
        if (def.rejected && !t->featureType(def.name, DovObjProps::OutputPort))
          if (DovFeatureType* ft =
                  t->addFeatureTypeComponent(def.name, DovObjProps::OutputPort, DovObject::INVALID_ID, false))
            ft->setRejected(true);
    if (nameless > 0)
      ctx.warnings << QStringLiteral("Transformer \"%1\": %2 port(s) without a name skipped")
                          .arg(t->name())
                          .arg(nameless);
    // Recorded without a port that can be used (none, or only nameless
    // ones): the ports come from the definition, as the next load of the
    // saved file would take them.
    if (portById.isEmpty()) {
      // For a node with a sub-document the caller can ask to be told instead: the id is noted and
      // the ports are left for later. In other cases they are built now.
      if (!subTitle.isEmpty() && ctx.deferredPortUpdates)
        ctx.deferredPortUpdates->append(t->id());
      else
        t->updatePorts(false);
    }
    for (const DovXmlElement* a : e.childrenNamed(QStringLiteral("XFORM_ATTR"))) {
      // An attribute whose port was skipped finds no entry here and is left out with it.
      DovFeatureType* ft = portById.value(parseId(a->attr(QStringLiteral("PORT"))));
      if (!ft)
        continue;
      // readAttribute wants an element, and the two kinds name their attributes alike, so the XML
      // attributes are copied into a fresh one.
      DovXmlElement copy(QStringLiteral("FEAT_ATTRIBUTE"));
      copy.attributes = a->attributes;
      readAttribute(ft, copy);
    }
    finishChildren(t, e);
  }

  void readIONode(const DovXmlElement& e)
  {
    // IS_LOOP outranks IS_SOURCE: loop gives 2, else source gives 0, else 1. With neither
    // attribute present the node is a source.
    const int ioType = e.boolAttr(QStringLiteral("IS_LOOP"), false)
                           ? 2
                           : (e.boolAttr(QStringLiteral("IS_SOURCE"), true) ? 0 : 1);
    auto* io = new DovSubDocIONode(ioType);
    io->setName(e.attr(QStringLiteral("NAME")));
    if (!place(io, e, ctx.nodeMap))
      return;
    const DovXmlElement* port = e.child(QStringLiteral("PORT"));
    // The recorded id is tried first, and an allocated one if that made no feature type, as the
    // attributes below need one to go into.
    io->createFeatureType(port ? childId(io, port->attr(QStringLiteral("ID"))) : DovObject::INVALID_ID);
    if (!io->featureType())
      io->createFeatureType(DovObject::INVALID_ID);
    frame(io, e);
    io->setPublished(e.boolAttr(QStringLiteral("PUBLISHED"), true));
    for (const auto& c : e.children) {
      if (c->tag == QLatin1String("FEAT_ATTRIBUTE") && io->featureType())
        readAttribute(io->featureType(), *c);
      else if (c->tag == QLatin1String("EXPOSABLE_ATTR"))
        io->exposableAttributes << c->attr(QStringLiteral("ATTR_NAME"));
    }
    io->setAttributePropagationModeOnly(qBound(0, e.intAttr(QStringLiteral("ATTR_MODE"), 0), 2));
    finishChildren(io, e);
  }

  void readBookmark(const DovXmlElement& e)
  {
    auto* bm = new DovBookmarkNode;
    if (!place(bm, e, ctx.nodeMap))
      return;
    frame(bm, e);
    bm->setName(e.attr(QStringLiteral("NAME")));
    bm->setColour(ui::core::Colour<int>::fromString(e.attr(QStringLiteral("COLOUR"))),
                  e.attr(QStringLiteral("PALETTE_COLOR")));
    bm->setSticky(e.boolAttr(QStringLiteral("STICKY"), false));
    bm->setBehaviour(qBound(0, e.intAttr(QStringLiteral("NAV_BEHAVIOR"), 0), 2));
    if (e.has(QStringLiteral("UNCOLLAPSED_SIZE")))
      bm->uncollapsedSize = parseSize(e.attr(QStringLiteral("UNCOLLAPSED_SIZE")), QSizeF());
    if (const DovXmlElement* d = e.child(QStringLiteral("DESCRIPTION")))
      bm->setDescription(d->text);
    for (const DovXmlElement* p : e.childrenNamed(QStringLiteral("PROPERTY")))
      bm->savedProperties.append({p->attr(QStringLiteral("NAME")), p->attr(QStringLiteral("VALUE"))});
    // Contents are resolved once every node exists.
    pendingContents.append({bm, e.attr(QStringLiteral("CONTENTS"))});
  }

  void readComment(const DovXmlElement& e)
  {
    const bool info = e.boolAttr(QStringLiteral("INFO_NODE"), false);
    DovAnnotationNode* a = info ? new DovAnnotationNode(DovObjProps::SummaryAnnotation) : new DovCommentNode;
    if (!place(a, e, ctx.nodeMap))
      return;
    frame(a, e);
    a->setSizePolicy(e.intAttr(QStringLiteral("SIZE_POLICY"), DovObjProps::SizeWordWrap));
    a->setFollowAnchor(e.boolAttr(QStringLiteral("FOLLOW_ANCHOR"), false));
    // Held to the range 0 to 1, with 0.5 when nothing is recorded.
    a->setAnchorPosition(std::clamp(e.doubleAttr(QStringLiteral("ANCHOR_POSITION"), 0.5), 0.0, 1.0));
    a->setColour(ui::core::Colour<int>::fromString(e.attr(QStringLiteral("COLOUR"))),
                 e.boolAttr(QStringLiteral("CUSTOM_USER_COLOR"), false));
    if (const DovXmlElement* v = e.child(QStringLiteral("COMMENT_VALUE")))
      a->setText(v->text);
    // The anchor may be a connection, and those are read after the comments, so attaching waits
    // for finish.
    if (e.has(QStringLiteral("ANCHORED_NODE")))
      pendingAnchors.append({a, parseId(e.attr(QStringLiteral("ANCHORED_NODE")))});
  }

  // A connection's end: a node of this load, else (new ids) one the
  // caller's table names, so that a clip of connections alone can be made
  // between nodes the document has already.
  DovNetworkNode* endNode(const QString& text)
  {
    const DovObjectID recorded = parseId(text);
    DovObjectID fallback = ctx.keepIds ? recorded : DovObject::INVALID_ID;
    if (!ctx.keepIds && ctx.nodeMap)
      fallback = ctx.nodeMap->value(recorded, DovObject::INVALID_ID);
    // A node made in this load comes first. If 12 was read here and became 55, "12" gives 55; if
    // it was not read and the caller's table maps it to 40, it gives 40.
    const DovObjectID id = nodeIds.value(recorded, fallback);
    return dynamic_cast<DovNetworkNode*>(doc.nodeWithID(id));
  }

  void readFeatLink(const DovXmlElement& e)
  {
    DovNetworkNode* from = endNode(e.attr(QStringLiteral("SOURCE_NODE")));
    DovNetworkNode* to = endNode(e.attr(QStringLiteral("TARGET_NODE")));
    DovFeatPort* fp = from ? from->featPortFromID(e.attr(QStringLiteral("SOURCE_PORT_DESC")), true) : nullptr;
    DovFeatPort* tp = to ? to->featPortFromID(e.attr(QStringLiteral("TARGET_PORT_DESC")), true) : nullptr;
    // Checked before the id, so a connection that lost a node is reported as that and not as one
    // with a bad id.
    if (!fp || !tp) {
      ctx.warnings
          << QStringLiteral("Connection %1 skipped: an end is missing").arg(e.attr(QStringLiteral("ID")));
      return;
    }
    const DovObjectID recorded = parseId(e.attr(QStringLiteral("ID")));
    if (!usableId(e, recorded))
      return;
    const bool renumber = renumbers(recorded);
    const bool enabled = e.boolAttr(QStringLiteral("ENABLED"), true);
    auto add = [&](DovObjectID id) { return doc.addFeatureLink(fp, tp, id, enabled, -1, false); };
    DovFeatLink* l = renumber ? underRenumberedId(add) : add(wantedFor(recorded, ctx.linkMap));
    if (!l) {
      ctx.warnings << QStringLiteral("Connection %1 skipped").arg(e.attr(QStringLiteral("ID")));
      return;
    }
    if (renumber)
      reportRenumbered(e, recorded, l);
    remember(recorded, l, ctx.linkMap);
    // A missing UID keeps the key the connection was given when it was made.
    if (!ctx.newKeys)
      l->setPersistentKey(e.attr(QStringLiteral("UID"), l->persistentKey()));
    l->setHidden(e.boolAttr(QStringLiteral("HIDDEN"), false));
    l->setLinkStyleName(e.attr(QStringLiteral("LINK_STYLE_NAME")));
    l->setColour(ui::core::Colour<int>::fromString(e.attr(QStringLiteral("COLOUR"))));
    l->setPenWidth(qBound(0, e.intAttr(QStringLiteral("PEN_WIDTH"), 0), 100));
    l->setPenStyle(qBound(0, e.intAttr(QStringLiteral("PEN_STYLE"), 0), 6));
    QList<QPointF> points;
    const QStringList pts =
        e.attr(QStringLiteral("EXTRA_POINTS")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& p : pts)
      points << parsePoint(p) + ctx.offset;
    l->setPoints(points);
    // Later connections may have a lower index than this one, so the order is noted here and
    // applied in finish.
    executionOrder[fp].append({e.intAttr(QStringLiteral("EXECUTION_IDX"), 0), l});
    if (const DovXmlElement* be = e.child(QStringLiteral("BREAKPOINT"))) {
      Breakpoint* bp = l->addBreakpoint(childId(l, be->attr(QStringLiteral("ID"))));
      if (!bp)
        bp = l->addBreakpoint(DovObject::INVALID_ID);
      if (bp) {
        for (const DovXmlElement* p : be->childrenNamed(QStringLiteral("PROPERTY")))
          bp->setParmValue(p->attr(QStringLiteral("NAME")), p->attr(QStringLiteral("VALUE")));
        bp->setEnabled(be->boolAttr(QStringLiteral("ENABLED"), true));
      }
    }
    finishChildren(l, e);
  }

  void readAttLink(const DovXmlElement& e)
  {
    DovNetworkNode* from = endNode(e.attr(QStringLiteral("SOURCE_NODE")));
    DovNetworkNode* to = endNode(e.attr(QStringLiteral("TARGET_NODE")));
    DovAttPort* fp = from ? from->attPortFromID(e.attr(QStringLiteral("SOURCE_PORT_DESC"))) : nullptr;
    DovAttPort* tp = to ? to->attPortFromID(e.attr(QStringLiteral("TARGET_PORT_DESC"))) : nullptr;
    if (!fp || !tp) {
      ctx.warnings << QStringLiteral("Attribute connection %1 skipped: an end is missing")
                          .arg(e.attr(QStringLiteral("ID")));
      return;
    }
    DovFeatLink* owner = nullptr;
    if (e.has(QStringLiteral("FEAT_LINK"))) {
      const DovObjectID recorded = parseId(e.attr(QStringLiteral("FEAT_LINK")));
      // The owner is looked up through nodeIds, where readFeatLink entered it, so the feature
      // connections must have been read. If it is not found, the attribute connection is still
      // requested, with a null owner.
      owner =
          dynamic_cast<DovFeatLink*>(doc.objectWithID(nodeIds.value(recorded, ctx.keepIds ? recorded : 0)));
    }
    const DovObjectID recorded = parseId(e.attr(QStringLiteral("ID")));
    if (!usableId(e, recorded))
      return;
    const bool renumber = renumbers(recorded);
    auto add = [&](DovObjectID id) { return doc.addAttributeLink(fp, tp, owner, id); };
    DovAttLink* l = renumber ? underRenumberedId(add) : add(wantedFor(recorded, ctx.linkMap));
    if (!l) {
      ctx.warnings << QStringLiteral("Attribute connection %1 skipped").arg(e.attr(QStringLiteral("ID")));
      return;
    }
    if (renumber)
      reportRenumbered(e, recorded, l);
    remember(recorded, l, ctx.linkMap);
    if (!ctx.newKeys && e.has(QStringLiteral("UID")))
      l->setPersistentKey(e.attr(QStringLiteral("UID")));
  }

  void finish()
  {
    // Recorded ids are translated: with 12 read as 40, contents "12 99" become 40 alone when no
    // node answers to 99. The bookmark itself is left out of its own contents.
    for (const auto& c : pendingContents) {
      QSet<DovObjectID> ids;
      for (const QString& t : c.second.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const DovObjectID recorded = parseId(t);
        const DovObjectID id = nodeIds.value(recorded, ctx.keepIds ? recorded : DovObject::INVALID_ID);
        if (id && doc.nodeWithID(id) && id != c.first->id())
          ids.insert(id);
      }
      c.first->setContents(ids);
    }
    // A comment is not attached to itself or to another annotation, and an anchor that cannot be
    // found leaves it free.
    for (const auto& a : pendingAnchors) {
      const DovObjectID id = nodeIds.value(a.second, ctx.keepIds ? a.second : DovObject::INVALID_ID);
      DovObject* anchor = doc.objectWithID(id);
      if (anchor && anchor != a.first && !dynamic_cast<DovAnnotationNode*>(anchor))
        a.first->attach(id);
    }
    // The connections read from each port go last, in their recorded order.
    for (auto it = executionOrder.begin(); it != executionOrder.end(); ++it) {
      auto list = it.value();
      // Equal indexes keep the order in which they were read: three connections with indexes 2, 0
      // and 0 end up as the second, the third and then the first. A missing index counts as 0.
      std::stable_sort(list.begin(), list.end(),
                       [](const auto& x, const auto& y) { return x.first < y.first; });
      QList<DovFeatLink*> ordered;
      ordered.reserve(list.size());
      for (const auto& entry : std::as_const(list))
        ordered << entry.second;
      it.key()->placeLinksLast(ordered);
    }
  }

  QList<std::pair<DovBookmarkNode*, QString>> pendingContents;
  QList<std::pair<DovAnnotationNode*, DovObjectID>> pendingAnchors;
  // Mutable because renumbering is const and still hands out a reference that the creation
  // functions change.
  mutable ReadContext::Renumbering ownRenumbering;
};
} // namespace

// Wraps the file-local Reader, so that a caller of ObjectReader need not know its type.
struct ObjectReader::Impl
{
  Reader reader;
};

// The reader stores references, so the document and the context must live longer than the
// ObjectReader.
ObjectReader::ObjectReader(DovDoc& doc, ReadContext& context) : d(new Impl{Reader(doc, context)}) {}
ObjectReader::~ObjectReader() = default;

// Takes one object element at a time. The caller must keep the order of readObjects, nodes before
// connections and those before attribute connections, and call finish after the last one. Unknown
// tags are ignored.
void ObjectReader::read(const DovXmlElement& c)
{
  Reader& reader = d->reader;
  const QString& tag = c.tag;
  if (tag == QLatin1String("TRANSFORMER"))
    reader.readTransformer(c);
  else if (tag == QLatin1String("FEAT_LINK"))
    reader.readFeatLink(c);
  else if (tag == QLatin1String("FEATURE_TYPE"))
    reader.readFeatureType(c);
  else if (tag == QLatin1String("ATTR_LINK"))
    reader.readAttLink(c);
  else if (tag == QLatin1String("SUBDOCUMENT_IO"))
    reader.readIONode(c);
  else if (tag == QLatin1String("BOOKMARK"))
    reader.readBookmark(c);
  else if (tag == QLatin1String("COMMENT"))
    reader.readComment(c);
}

void ObjectReader::finish() { d->reader.finish(); }

void readObjects(const DovXmlElement& e, DovDoc& doc, ReadContext& context)
{
  Reader reader(doc, context);
  // A long read (a paste of many thousands of objects) lets the window of
  // the thread that reads paint between objects, as a file's read does.
  const std::function<void()> progress = DovLoadProgress::handler();
  QElapsedTimer sinceProgress;
  sinceProgress.start();
  // The time is taken from the end of the last call, so slow painting does not make the calls
  // follow one another without a gap. Without a handler this does nothing.
  auto tick = [&] {
    if (progress && sinceProgress.elapsed() >= 50) {
      progress();
      sinceProgress.start();
    }
  };
  // The groups are visited in this order whatever their order in the file, because a connection
  // finds its ends among the nodes already read, and an attribute connection its feature
  // connection.
  static const QStringList order = {QStringLiteral("FEATURE_TYPES"),   QStringLiteral("TRANSFORMERS"),
                                    QStringLiteral("SUBDOCUMENT_IOS"), QStringLiteral("BOOKMARKS"),
                                    QStringLiteral("COMMENTS"),        QStringLiteral("FEAT_LINKS"),
                                    QStringLiteral("ATTR_LINKS")};
  for (const QString& groupTag : order)
    for (const DovXmlElement* g : e.childrenNamed(groupTag))
      for (const auto& c : g->children) {
        if (c->tag == QLatin1String("FEATURE_TYPE"))
          reader.readFeatureType(*c);
        else if (c->tag == QLatin1String("TRANSFORMER"))
          reader.readTransformer(*c);
        else if (c->tag == QLatin1String("SUBDOCUMENT_IO"))
          reader.readIONode(*c);
        else if (c->tag == QLatin1String("BOOKMARK"))
          reader.readBookmark(*c);
        else if (c->tag == QLatin1String("COMMENT"))
          reader.readComment(*c);
        else if (c->tag == QLatin1String("FEAT_LINK"))
          reader.readFeatLink(*c);
        else if (c->tag == QLatin1String("ATTR_LINK"))
          reader.readAttLink(*c);
        tick();
      }
  // Must follow the last object: contents, anchors and the connection order refer to objects from
  // several groups.
  reader.finish();
}

// Opens no element of its own: the attributes go to the element that is open, which in
// writeDataset is the DATASET. Empty lists and a false flag are left out.
void writeFeatureTypesToReadState(DovXmlOut& out, const DatasetMgr& dataset)
{
  out.attrIfNotEmpty(QStringLiteral("MODIFIED_FEATURE_TYPES"),
                     joinEncodedNames(dataset.modifiedFeatureTypes));
  out.attrIfNotEmpty(QStringLiteral("WORKSPACE_FEATURE_TYPES"),
                     joinEncodedNames(dataset.workspaceFeatureTypes));
  if (dataset.autoDynamicList)
    out.attr(QStringLiteral("AUTO_DYNAMIC_LIST"), kTrue);
}

// Assigns the three fields anew, so the state the dataset had before does not linger.
void readFeatureTypesToReadState(const DovXmlElement& e, DatasetMgr& dataset)
{
  dataset.modifiedFeatureTypes = splitEncodedNames(e.attr(QStringLiteral("MODIFIED_FEATURE_TYPES")));
  dataset.workspaceFeatureTypes = splitEncodedNames(e.attr(QStringLiteral("WORKSPACE_FEATURE_TYPES")));
  dataset.autoDynamicList = e.boolAttr(QStringLiteral("AUTO_DYNAMIC_LIST"), false);
}

// Names as one attribute: each encoded (no blanks), separated by blanks.
QString joinEncodedNames(const QStringList& names)
{
  QStringList encoded;
  for (const QString& name : names)
    encoded << ui::core::vexParsableTextEncode(name);
  // An empty list gives an empty text, which attrIfNotEmpty leaves out, and splitEncodedNames
  // turns an empty text back into an empty list.
  return encoded.join(QLatin1Char(' '));
}

QStringList splitEncodedNames(const QString& text)
{
  QStringList names;
  // Splitting comes before decoding, since a decoded name may contain blanks of its own.
  for (const QString& token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    names << ui::core::vexParsableTextDecode(token);
  return names;
}

} // namespace dovxml
