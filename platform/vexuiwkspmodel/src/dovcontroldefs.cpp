// ControlDefs: the control-file text of a selection. Datasets first (one
// reader and one writer at most), then one block per feature type,
// transformer, connection and annotation, in document order so that the same
// selection always gives the same text.

#include "dovio.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdoc.h"

#include <QIODevice>
#include <QTextStream>

namespace {

// Needs a node that is not null. The text has no indent of its own: callers put two blanks in
// front to place it inside a block.
QString positionLine(const DovNode* o)
{
  return QStringLiteral("POSITION %1 %2").arg(o->position().x()).arg(o->position().y());
}

// Blanks and quotes are the reader's token separators: values are quoted
// when they hold any, with inner quotes doubled; an empty value is "<BLANK>".
QString token(const QString& value)
{
  if (value.isEmpty())
    return QStringLiteral("<BLANK>");
  if (!value.contains(QLatin1Char(' ')) && !value.contains(QLatin1Char('"')) &&
      !value.contains(QLatin1Char('\t')))
    return value;
  // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
  // too. The value say "hi" becomes "say ""hi""".
  QString quoted = value;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString oneLine(QString text)
{
  // The two-character break goes first: "a\r\nb" becomes "a|b", while replacing the single
  // characters first would give "a||b".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
  text.replace(QLatin1Char('\n'), QLatin1Char('|'));
  text.replace(QLatin1Char('\r'), QLatin1Char('|'));
  return text;
}

} // namespace

ControlDefs::ControlDefs(DovSuperDoc*, const QString&, QIODevice* out,
                         const QHash<QString, QString>& keywordTable, bool, bool, bool, const QString& prefix,
                         int)
    : m_out(out), m_keywordTable(keywordTable), m_prefix(prefix)
{}

// Returns false without writing when there is no device or document, or when the device does not
// open; otherwise the result is the state of the stream after the last line. Selected objects that
// the document does not list are passed over.
bool ControlDefs::saveSelectedNodes(DovDoc* doc, const QSet<DovObject*>& objects)
{
  if (!m_out || !doc)
    return false;
  // A device that is already open is used as it is; one opened here is still open on return.
  if (!m_out->isOpen() && !m_out->open(QIODevice::WriteOnly))
    return false;
  QTextStream out(m_out);
  out.setEncoding(QStringConverter::Utf8);
  auto line = [&](const QString& text) { out << m_prefix << text << '\n'; };

  // Document order, restricted to the selection.
  QList<DovObject*> ordered;
  // A QSet has no fixed order, so the document's own list is walked and the set serves only as a
  // filter.
  for (DovObject* o : doc->getAllObjects())
    if (objects.contains(o))
      ordered << o;

  line(QStringLiteral("#! encoding=\"UTF-8\""));
  line(QStringLiteral("WORKSPACE_VERSION 1"));

  // Null for a document of another kind; then no format can be looked up and the type line gets
  // <BLANK>.
  auto* main = dynamic_cast<DovMainDoc*>(doc);
  QString sourceKeyword;
  QString targetKeyword;
  for (DovObject* o : std::as_const(ordered))
    if (auto* r = dynamic_cast<DovRecordNode*>(o)) {
      // A reference, so the assignment below fills the keyword of the matching side. The first
      // record node with a keyword decides: with sources of A, B and A in document order, A is
      // kept.
      QString& slot = r->isSourceNode() ? sourceKeyword : targetKeyword;
      if (slot.isEmpty())
        slot = r->keyword();
    }
  auto datasetLines = [&](const QString& keyword, const char* typeKey, const char* keywordKey) {
    if (keyword.isEmpty())
      return;
    const DatasetMgr* ds = main ? main->datasetMgr(keyword) : nullptr;
    line(QStringLiteral("%1 %2").arg(QLatin1String(typeKey), token(ds ? ds->format : QString())));
    // A keyword that the table does not list is written unchanged.
    line(QStringLiteral("%1 %2").arg(QLatin1String(keywordKey), m_keywordTable.value(keyword, keyword)));
  };
  datasetLines(sourceKeyword, "SOURCE_TYPE", "SOURCE_KEYWORD");
  datasetLines(targetKeyword, "TARGET_TYPE", "TARGET_KEYWORD");

  // Feature types of the two datasets kept; those of further datasets are left out.
  auto included = [&](const DovRecordNode* r) {
    return r->keyword() == (r->isSourceNode() ? sourceKeyword : targetKeyword);
  };
  for (DovObject* o : std::as_const(ordered)) {
    auto* r = dynamic_cast<DovRecordNode*>(o);
    if (!r || !included(r))
      continue;
    line(r->isSourceNode() ? QStringLiteral("SOURCE_FEATURE") : QStringLiteral("TARGET_FEATURE"));
    line(QStringLiteral("  NAME %1").arg(token(r->featureTypeName())));
    line(QStringLiteral("  FEAT_GEOMTYPE %1").arg(token(r->geomString(QString()))));
    if (DovFeatureType* ft = r->featureType())
      for (DovAttribute* a : ft->attributes())
        line(QStringLiteral("  ATTRIBUTE %1 %2").arg(token(a->attributeDef().type), token(a->name())));
    line(QStringLiteral("  ") + positionLine(r));
  }
  for (DovObject* o : std::as_const(ordered)) {
    auto* t = dynamic_cast<DovTransformerNode*>(o);
    if (!t)
      continue;
    line(QStringLiteral("TRANSFORMER"));
    line(QStringLiteral("  IDENTIFIER %1").arg(token(t->name())));
    line(QStringLiteral("  TYPE %1").arg(token(t->transformerTypeName())));
    line(QStringLiteral("  ") + positionLine(t));
    // The two-argument arg fills both places in one pass, so a name that itself holds %2 comes out
    // unchanged.
    for (const auto& [name, value] : t->parameterList())
      line(QStringLiteral("  PARAMETER %1 %2").arg(token(name), token(value)));
  }
  // Describes one end of a link: a record node by its feature type name, another node by port
  // index and name. The index counts from 0 among the outputs for the source end and the inputs
  // for the target end, so the second output of "Clip A" gives SOURCE_TRANSFORMER 1 "Clip A".
  auto endName = [&](DovFeatPort* port, bool from) -> QString {
    DovNetworkNode* node = port ? port->parentNode() : nullptr;
    if (!node)
      return QString();
    if (auto* r = dynamic_cast<DovRecordNode*>(node))
      return QStringLiteral("%1 %2").arg(from ? QStringLiteral("SOURCE_RECNOD")
                                              : QStringLiteral("TARGET_RECNOD"),
                                         token(r->featureTypeName()));
    const QList<DovFeatPort*> ports = from ? node->outputs() : node->inputs();
    return QStringLiteral("%1 %2 %3")
        .arg(from ? QStringLiteral("SOURCE_TRANSFORMER") : QStringLiteral("TARGET_TRANSFORMER"))
        .arg(ports.indexOf(port))
        .arg(token(node->name()));
  };
  for (DovObject* o : std::as_const(ordered)) {
    auto* link = dynamic_cast<DovFeatLink*>(o);
    if (!link || !link->fromPort() || !link->toPort())
      continue;
    auto* fromNode = link->fromPort()->parentNode();
    auto* toNode = link->toPort()->parentNode();
    // Both ends must be selected, or the link would name a node outside the selection.
    if (!objects.contains(fromNode) || !objects.contains(toNode))
      continue;
    auto* fromRecord = dynamic_cast<DovRecordNode*>(fromNode);
    auto* toRecord = dynamic_cast<DovRecordNode*>(toNode);
    if (fromRecord && toRecord) {
      line(QStringLiteral("LINK"));
      line(QStringLiteral("  SOURCE %1").arg(token(fromRecord->featureTypeName())));
      line(QStringLiteral("  TARGET %1").arg(token(toRecord->featureTypeName())));
    } else {
      line(QStringLiteral("GENERIC_FEAT_LINK"));
      line(QStringLiteral("  ") + endName(link->fromPort(), true));
      line(QStringLiteral("  ") + endName(link->toPort(), false));
    }
  }
  for (DovObject* o : std::as_const(ordered)) {
    auto* c = dynamic_cast<DovAnnotationNode*>(o);
    if (!c)
      continue;
    line(QStringLiteral("COMMENT"));
    line(QStringLiteral("  STRING %1").arg(token(oneLine(c->text()))));
    line(QStringLiteral("  ") + positionLine(c));
    // Only a transformer counts as an anchor; for anything else the block ends with the position.
    if (auto* anchor = dynamic_cast<DovTransformerNode*>(doc->nodeWithID(c->anchorID())))
      line(QStringLiteral("  ANCHORED_XFORM %1").arg(token(anchor->name())));
  }
  // The stream buffers its text; without this flush a failed write could still be missing from the
  // status.
  out.flush();
  return out.status() == QTextStream::Ok;
}
