/*
 * Builds a super document in memory step by step, so a test can state the workspace it needs in a
 * few calls. Steps that create an object return its ID, which later steps such as link() or
 * bookmark() take as input, and 0 when the object could not be made. Steps that set something
 * return the builder for chaining. They all work on the one super document the builder owns,
 * mostly on its primary document, until build() gives it away.
 */
#include "dovmodelbuilder.h"

#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"

#include "seams/catalogue.h"
#include "transformermgr.h"

namespace {
// One version with a dynamic input, a Summary output and one optional parameter.
const char* kFeatureWriter = R"({"vexdef":1,"name":"FeatureWriter","displayName":"FeatureWriter","kind":0,
"categories":["Writers"],"versions":[{"version":1,"lastEditBuild":24000,
"inputs":[{"name":"Input","dynamic":true}],"outputs":[{"name":"Summary"}],
"parameters":["GUI OPTIONAL TEXT WRITER_FEATURE_TYPE_PARAMS Feature Types:"]}]})";
// Two versions whose ports have different names, with a mapping that carries links on OUT over to
// Output. This gives tests a transformer with something to upgrade.
const char* kRenamer =
    R"({"vexdef":1,"name":"Renamer","displayName":"Renamer","kind":0,"categories":["Attributes"],
"versions":[{"version":1,"lastEditBuild":24000,"inputs":[{"name":"IN"}],"outputs":[{"name":"OUT"}],
"parameters":["GUI TEXT NEW_NAME New Name:"]},
{"version":2,"lastEditBuild":24100,"inputs":[{"name":"Input"}],"outputs":[{"name":"Output"}],
"portMappings":[{"fromVersion":1,"from":"OUT","to":["Output"],"output":true}],
"parameters":["GUI TEXT NEW_NAME New Name:"]}]})";
} // namespace

// The order matters: definitions first, then the delegate, which the super document's constructor
// takes. Only then can the super document become the delegate's parent, which ties the delegate's
// lifetime to it, even after build().
DovModelBuilder::DovModelBuilder()
{
  ensureCatalogue();
  m_delegate = new RecordingDelegate;
  m_superDoc = std::make_unique<DovSuperDoc>(m_delegate);
  m_delegate->setParent(m_superDoc.get());
}

// Defined in this file because std::unique_ptr needs the complete DovSuperDoc type to delete it.
DovModelBuilder::~DovModelBuilder() = default;

// Looks each name up before adding it, so creating many builders in one process doesn't add a
// definition again. A definition already known under the same name is kept, whatever it contains.
void DovModelBuilder::ensureCatalogue()
{
  TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
  if (!mgr->getTransformer(QStringLiteral("FeatureWriter")))
    platform::seams::Catalogue::addDefinition(kFeatureWriter);
  if (!mgr->getTransformer(QStringLiteral("Renamer")))
    platform::seams::Catalogue::addDefinition(kRenamer);
}

// Common path of reader(), writer() and schemaReader(). A keyword that already names a dataset
// reuses that dataset as it is, and format and datasetPath are then ignored. This is how several
// feature types share one dataset. An unknown keyword creates a dataset under that name, and an
// empty one leaves the keyword to addReader() or addWriter().
DovObjectID DovModelBuilder::featureTypeNode(const QString& role, const QString& format,
                                             const QString& featureType, const Attributes& attributes,
                                             const QString& keyword, QPointF position,
                                             const QString& datasetPath)
{
  DovMainDoc* main = m_superDoc->mainDocument();
  if (!main)
    return 0;
  QString kw = keyword;
  if (kw.isEmpty() || !main->datasetMgr(kw)) {
    if (kw.isEmpty())
      kw = role == QLatin1String("WRITER") ? main->addWriter(format) : main->addReader(format, featureType);
    else
      main->addDataset(kw, role, format);
    DatasetMgr* d = main->datasetMgr(kw);
    // addReader() isn't told the role, so without this line a SCHEMA_READER could not be told from
    // a READER.
    d->role = role;
    if (d->datasetName.isEmpty())
      d->datasetName = featureType;
    // A dataset without parameters gets a DATASET parameter. Otherwise the first parameter is
    // taken to be the one that holds the path, and its value is replaced.
    if (d->parameters.isEmpty())
      d->parameters.append({d->getKeywordSpecificParameterName(QStringLiteral("DATASET")),
                            QStringLiteral("GUI TEXT %1 Dataset:")
                                .arg(d->getKeywordSpecificParameterName(QStringLiteral("DATASET"))),
                            datasetPath, QString()});
    else
      d->parameters.first().value = datasetPath;
    const QString macro = d->getKeywordSpecificParameterName(QStringLiteral("DATASET"));
    // The header repeats the path and prompt given to the parameter, so the two must be changed
    // together. Passing both values to one arg() call keeps a percent sign in the path from being
    // read as a placeholder.
    main->headerMgr()->setLines(kw, {QStringLiteral("DEFAULT_MACRO %1 %2").arg(macro, datasetPath),
                                     QStringLiteral("GUI TEXT %1 Dataset:").arg(macro)});
  }
  // Anything but WRITER becomes a source node, schema readers included. If this fails, 0 is
  // returned but a dataset created above stays in the document.
  DovRecordNode* node = main->addFeatureType(featureType, role != QLatin1String("WRITER"), kw, true);
  if (!node)
    return 0;
  node->setPosition(position);
  for (const auto& a : attributes)
    if (DovAttribute* attr =
            node->featureType()->addAttribute({a.first, a.second, QString(), QString()}, false, -1, 0))
      attr->setExposed(true);
  return node->id();
}

DovObjectID DovModelBuilder::reader(const QString& format, const QString& featureType,
                                    const Attributes& attributes, const QString& keyword, QPointF position,
                                    const QString& datasetPath)
{
  return featureTypeNode(QStringLiteral("READER"), format, featureType, attributes, keyword, position,
                         datasetPath);
}

DovObjectID DovModelBuilder::writer(const QString& format, const QString& featureType,
                                    const Attributes& attributes, const QString& keyword, QPointF position,
                                    const QString& datasetPath)
{
  return featureTypeNode(QStringLiteral("WRITER"), format, featureType, attributes, keyword, position,
                         datasetPath);
}

DovObjectID DovModelBuilder::schemaReader(const QString& format, const QString& featureType,
                                          const Attributes& attributes, const QString& keyword)
{
  // The empty braces place the node at (0, 0) and leave a new dataset's path empty.
  return featureTypeNode(QStringLiteral("SCHEMA_READER"), format, featureType, attributes, keyword, {}, {});
}

// An empty document name means the primary document, and an unknown one gives 0. Without a name
// the node keeps the one addTransformer() gave it. Parameters are set last, in the order of the
// list.
DovObjectID DovModelBuilder::transformer(const QString& type, const QString& name, QPointF position,
                                         const Values& parameters, const QString& document)
{
  DovDoc* doc = document.isEmpty() ? m_superDoc->primaryDocument() : m_superDoc->document(document);
  DovTransformerNode* t = doc ? doc->addTransformer(type, 0, true, name.isEmpty(), 0) : nullptr;
  if (!t)
    return 0;
  if (!name.isEmpty())
    t->setName(name);
  t->setPosition(position);
  for (const auto& p : parameters)
    t->setParameterValue(p.first, p.second, true);
  return t->id();
}

DovObjectID DovModelBuilder::link(DovObjectID fromId, const QString& fromPort, DovObjectID toId,
                                  const QString& toPort, const QString& document)
{
  DovDoc* doc = document.isEmpty() ? m_superDoc->primaryDocument() : m_superDoc->document(document);
  // An ID that is unknown or belongs to a node that can't carry links, such as a bookmark, ends as
  // a null pointer in the cast, and the result is 0.
  auto* from = doc ? dynamic_cast<DovNetworkNode*>(doc->nodeWithID(fromId)) : nullptr;
  auto* to = doc ? dynamic_cast<DovNetworkNode*>(doc->nodeWithID(toId)) : nullptr;
  if (!from || !to)
    return 0;
  DovFeatLink* l = doc->addFeatureLink(from->featPortFromID(fromPort, true), to->featPortFromID(toPort, true),
                                       0, true, -1, true);
  return l ? l->id() : 0;
}

// The port strings name a feature port and an attribute, joined by a colon. An attribute that
// doesn't exist yet is created, so a test needn't declare it beforehand.
DovObjectID DovModelBuilder::attributeLink(DovObjectID fromId, const QString& fromPort, DovObjectID toId,
                                           const QString& toPort)
{
  DovDoc* doc = m_superDoc->primaryDocument();
  auto* from = dynamic_cast<DovNetworkNode*>(doc->nodeWithID(fromId));
  auto* to = dynamic_cast<DovNetworkNode*>(doc->nodeWithID(toId));
  if (!from || !to)
    return 0;
  auto expose = [](DovNetworkNode* n, const QString& key) {
    // Splits at the last colon because the port part may contain one itself: "out:Output:A1" gives
    // "out:Output" and "A1".
    const int colon = key.lastIndexOf(QLatin1Char(':'));
    DovFeatPort* p = n->featPortFromID(key.left(colon), true);
    if (!p)
      return;
    DovAttribute* a = p->featureType()->attribute(key.mid(colon + 1));
    if (!a)
      a = p->featureType()->addAttribute(
          {key.mid(colon + 1), QStringLiteral("vex_char(200)"), QString(), QString()}, false, -1, 0);
    if (a)
      a->setExposed(true);
  };
  // Both attributes must exist and be exposed before attPortFromID() looks for their ports.
  expose(from, fromPort);
  expose(to, toPort);
  DovAttLink* l = doc->addAttributeLink(from->attPortFromID(fromPort), to->attPortFromID(toPort), 0);
  return l ? l->id() : 0;
}

DovObjectID DovModelBuilder::breakpoint(DovObjectID linkId, const Values& values)
{
  DovFeatLink* l = nullptr;
  // The caller gives no document, so they are searched in turn and the first one with a feature
  // link of this ID wins. An object of another kind with the same ID is passed over, as the cast
  // gives null and the search goes on.
  for (DovDoc* doc : m_superDoc->documents())
    if ((l = dynamic_cast<DovFeatLink*>(doc->objectWithID(linkId))))
      break;
  Breakpoint* bp = l ? l->addBreakpoint() : nullptr;
  if (!bp)
    return 0;
  for (const auto& v : values)
    bp->setParmValue(v.first, v.second);
  return bp->id();
}

DovObjectID DovModelBuilder::bookmark(const QList<DovObjectID>& ids, bool sticky, const QString& name)
{
  DovDoc* doc = m_superDoc->primaryDocument();
  DovBookmarkNode* b = doc->addBookmark();
  if (!b)
    return 0;
  b->setName(name);
  // Grows to the union of the members' rectangles, and unknown IDs are skipped. A single member
  // spanning 0 to 200 in x and 0 to 100 in y leads to a frame from -30 to 230 and from -30 to 190.
  // With no members the frame is 60 by 120 around the origin.
  QRectF area;
  for (DovObjectID id : ids)
    if (DovNode* n = doc->nodeWithID(id)) {
      b->addToContents(n, true);
      area = area.isNull() ? n->boundingRect() : area.united(n->boundingRect());
    }
  // Margins of 30 and the header band of 60 above the contents (y grows upward).
  b->setBoundingRect(area.adjusted(-30, -30, 30, 90), true);
  b->setSticky(sticky);
  return b->id();
}

DovObjectID DovModelBuilder::annotation(DovObjectID anchorId, const QString& html)
{
  DovDoc* doc = m_superDoc->primaryDocument();
  DovCommentNode* c = doc->addComment(html);
  if (!c)
    return 0;
  // An anchor that isn't found is no error: the comment is still created, but stays free. With an
  // anchor it is placed 120 above the node's position, as y grows upward.
  if (DovNode* n = doc->nodeWithID(anchorId)) {
    c->attach(anchorId);
    c->setFollowAnchor(true);
    c->setPosition(n->position() + QPointF(0, 120));
  }
  c->setSize(QSizeF(200, 60), true);
  return c->id();
}

DovObjectID DovModelBuilder::summaryAnnotation(DovObjectID anchorId)
{
  DovAnnotationNode* a = m_superDoc->primaryDocument()->addInfo(anchorId);
  return a ? a->id() : 0;
}

DovModelBuilder& DovModelBuilder::userParameter(const QString& name, const QString& guiLine,
                                                const QString& value, const QString& group)
{
  GlobalParameterMgr* gpm = m_superDoc->primaryDocument()->globalParameterMgr();
  // The group has to exist before a parameter can join it, and is added on first use, so several
  // parameters can name the same group.
  if (!group.isEmpty() && !gpm->getIsGroupParameter(group))
    gpm->addGroup(group);
  gpm->addGlobalParameter(name, guiLine, value, PublishedScope, group);
  return *this;
}

DovModelBuilder& DovModelBuilder::deploymentParameter(const QString& name, const QString& value,
                                                      bool localOverride)
{
  DeploymentParameterStruct p;
  p.name = name;
  p.value = value;
  p.local = localOverride;
  m_superDoc->primaryDocument()->globalParameterMgr()->addOrUpdateDeploymentParameter(p, true);
  return *this;
}

// Asking for the same title again returns a handle to the existing sub-document, so it can be
// extended later. A new one also gets its title as SUB_DOC_NAME, read back from the document and
// not taken from the argument.
DovModelBuilder::SubDocument DovModelBuilder::subDocument(const QString& title)
{
  DovSubDoc* sub = m_superDoc->subDocument(title);
  if (!sub) {
    sub = m_superDoc->createSubDocument(title);
    sub->setParameterValue(QStringLiteral("SUB_DOC_NAME"), sub->title(), false);
  }
  return SubDocument(sub);
}

DovModelBuilder::SubDocument& DovModelBuilder::SubDocument::input(const QString& name)
{
  if (DovSubDocIONode* io = m_doc->addIONode(0, name)) {
    // m_x serves as the y coordinate here. Each input moves it down by 100, so the inputs form a
    // column at x = 0.
    io->setPosition(QPointF(0, m_x));
    m_x -= 100;
  }
  return *this;
}

DovModelBuilder::SubDocument& DovModelBuilder::SubDocument::output(const QString& name)
{
  if (DovSubDocIONode* io = m_doc->addIONode(1, name))
    io->setPosition(QPointF(600, m_x));
  return *this;
}

DovModelBuilder::SubDocument& DovModelBuilder::SubDocument::loop()
{
  m_doc->addSubDocIONode(2);
  return *this;
}

// The sub-document must have been created with subDocument() before, or the result is 0. The node
// goes into the primary document.
DovObjectID DovModelBuilder::instance(const QString& title, const QString& name, QPointF position)
{
  DovSubDoc* sub = m_superDoc->subDocument(title);
  DovTransformerNode* t =
      sub ? m_superDoc->primaryDocument()->addSubDocTransformer(sub, true, true, 0, name) : nullptr;
  if (!t)
    return 0;
  t->setPosition(position);
  return t->id();
}

DovModelBuilder& DovModelBuilder::setting(const QString& name, const QString& value)
{
  m_superDoc->primaryDocument()->setParameterValue(name, value, true);
  return *this;
}

DovModelBuilder& DovModelBuilder::documentType(int type)
{
  m_superDoc->setDocumentType(type);
  return *this;
}

// Must be the last call. It leaves the builder without a super document, which the other steps use
// unchecked.
std::unique_ptr<DovSuperDoc> DovModelBuilder::build() { return std::move(m_superDoc); }
