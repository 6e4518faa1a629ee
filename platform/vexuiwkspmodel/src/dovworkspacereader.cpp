// Reading a whole workspace file straight from the XML stream.
//
// Files as the writer makes them go through DovXmlTokenizer (about ten
// times faster); anything else, damaged files included, through
// QXmlStreamReader, so that what is accepted and the error texts stay the
// same. Only one object element at a time is held as a small tree; the document
// sections before the objects (settings, parameters, datasets, header,
// lookup tables) and custom transformer definitions are small and read as
// trees. The old content of the super document is set aside (not deleted)
// until the whole file has been read, so that damaged input leaves it as it
// was.

#include "dovworkspacexml.h"

#include "dovdoc.h"
#include "dovloadlimits.h"
#include "dovmaindoc.h"
#include "dovmodelxml.h"
#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "dovsuperdocfileside.h"

#include "dovxmltokenizer.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QXmlStreamReader>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace {
constexpr int kMaxDepth = DovLoadLimits::kMaxDepth;
// The XML starts on the file's second line, after "VXW0001": an error names
// the line of the file, where the user will look for it.
constexpr qint64 kLinesBeforeXml = 1;
// How long a read goes on between two chances for the caller to paint.
constexpr qint64 kProgressInterval = 25;
// The same before the read content is reported as a whole.
constexpr qint64 kLastProgressInterval = 5;

const QString kTrue = QStringLiteral("true");

// Element and attribute names repeat thousands of times: one shared copy
// of each saves an allocation per name.
class NameCache
{
public:
  QString get(QStringView view)
  {
    const size_t key = qHash(view);
    auto it = m_names.find(key);
    if (it != m_names.end() && it->second == view)
      return it->second;
    QString name = view.toString();
    if (it == m_names.end())
      m_names.emplace(key, name);
    return name;
  }

private:
  std::unordered_map<size_t, QString> m_names;
};

// Values repeat as names do: transformers of one kind hold the same
// parameter values, port and attribute names. A short value that is not a
// number is kept once and shared, so the workspace model holds one copy of
// it instead of one per object; numbers (identifiers, positions) seldom
// repeat and are read, not kept.
class ValueCache
{
public:
  static bool worthSharing(const QString& value)
  {
    if (value.isEmpty() || value.size() > kLongest)
      return false;
    const QChar first = value.front();
    return !first.isDigit() && first != QLatin1Char('-');
  }
  QString get(const QString& value)
  {
    const size_t key = qHash(value);
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second == value)
      return it->second;
    QString copy(value.constData(), value.size());
    if (it == m_values.end() && m_values.size() < kMostValues)
      m_values.emplace(key, copy);
    return copy;
  }

private:
  static constexpr qsizetype kLongest = 64;
  static constexpr size_t kMostValues = 1 << 15;
  std::unordered_map<size_t, QString> m_values;
};

// The two token sources of a load behind one interface.
class QtXmlSource
{
public:
  using TokenType = QXmlStreamReader::TokenType;
  explicit QtXmlSource(QXmlStreamReader& r) : m_r(r) {}
  TokenType readNext() { return m_r.readNext(); }
  bool readNextStartElement() { return m_r.readNextStartElement(); }
  bool atEnd() const { return m_r.atEnd(); }
  bool hasError() const { return m_r.hasError(); }
  QString errorString() const { return m_r.errorString(); }
  qint64 lineNumber() const { return m_r.lineNumber(); }
  QStringView name() const { return m_r.name(); }
  QString nameString() { return m_names.get(m_r.name()); }
  template <class F>
  void forEachAttribute(F&& f)
  {
    const QXmlStreamAttributes attributes = m_r.attributes();
    for (const QXmlStreamAttribute& a : attributes)
      f(m_names.get(a.name()), a.value().toString());
  }
  int attributeCount() const { return int(m_r.attributes().size()); }
  // Overwrites `into` (the attributes of a recycled element).
  void attributesInto(QList<QPair<QString, QString>>& into)
  {
    into.clear();
    forEachAttribute([&](const QString& name, QString value) { into.append({name, std::move(value)}); });
  }
  bool isWhitespace() const { return m_r.isWhitespace(); }
  QStringView text() const { return m_r.text(); }

private:
  QXmlStreamReader& m_r;
  NameCache m_names;
};

class FastXmlSource
{
public:
  using TokenType = QXmlStreamReader::TokenType;
  explicit FastXmlSource(DovXmlTokenizer& t) : m_t(t) {}
  TokenType readNext() { return m_t.readNext(); }
  bool readNextStartElement() { return m_t.readNextStartElement(); }
  bool atEnd() const { return m_t.atEnd(); }
  bool hasError() const { return m_t.hasError(); }
  QString errorString() const { return m_t.errorString(); }
  qint64 lineNumber() const { return m_t.lineNumber(); }
  QStringView name() const { return m_t.name(); }
  QString nameString() const { return m_t.name(); }
  template <class F>
  void forEachAttribute(F&& f)
  {
    const int n = m_t.attributeCount();
    for (int i = 0; i < n; ++i)
      f(m_t.attributeName(i), m_t.attributeValue(i));
  }
  int attributeCount() const { return m_t.attributeCount(); }
  // Overwrites `into`, reusing the value buffers nobody else holds; a value
  // worth sharing is taken from the value cache.
  void attributesInto(QList<QPair<QString, QString>>& into)
  {
    const int n = m_t.attributeCount();
    into.resize(n);
    for (int i = 0; i < n; ++i) {
      QPair<QString, QString>& a = into[i];
      a.first = m_t.attributeName(i);
      m_t.attributeValue(i, a.second);
      if (ValueCache::worthSharing(a.second))
        a.second = m_values.get(a.second);
    }
  }
  bool isWhitespace() const { return m_t.isWhitespace(); }
  QString text() const { return m_t.text(); }

private:
  DovXmlTokenizer& m_t;
  ValueCache m_values;
};

} // namespace

// Access to the super document's private parts for the streaming load.
void DovSuperDocFileAccess::setAside(DovSuperDoc& sd, DovSuperDocSetAside& saved)
{
  // The documents stay alive, and their views keep showing them, until the
  // load has succeeded: a damaged file leaves the views as they were.
  saved.active = true;
  DovSuperDocFileAccess::side(sd).reading = true;
  saved.main = std::move(sd.m_mainDoc);
  saved.subs = std::move(sd.m_subDocs);
  sd.m_subDocs.clear();
  saved.documentType = sd.m_documentType;
  saved.buildNumber = sd.buildNumber;
  saved.nextId = sd.m_nextId;
  saved.bookmarkOrder = sd.bookmarkDocumentOrder;
  saved.strict = sd.m_strictValidation;
  saved.vdsFormatName = sd.m_vdsFormatName;
  saved.showHide = sd.m_showHide;
  saved.otherSettings = sd.m_otherSettings;
  saved.pendingUnreferenced = sd.pendingUnreferencedSubDocument;
  sd.pendingUnreferencedSubDocument = nullptr;
  DovSuperDoc::FileSide& side = DovSuperDocFileAccess::side(sd);
  saved.geomTypes = side.geomTypes;
  saved.dataTypes = side.dataTypes;
  side.geomTypes.clear();
  side.dataTypes.clear();
  saved.typeManagers.data = std::move(side.dataTypeMgrs);
  saved.typeManagers.geom = std::move(side.geomTypeMgrs);
  side.dataTypeMgrs.clear();
  side.geomTypeMgrs.clear();
}

void DovSuperDocFileAccess::putBack(DovSuperDoc& sd, DovSuperDocSetAside& saved)
{
  if (!saved.active)
    return;
  if (sd.m_delegate) {
    for (const auto& sub : sd.m_subDocs)
      sd.m_delegate->notifyDocumentRemoved(sub.get());
    if (sd.m_mainDoc)
      sd.m_delegate->notifyDocumentRemoved(sd.m_mainDoc.get());
  }
  sd.m_subDocs.clear();
  sd.m_mainDoc.reset();
  sd.m_mainDoc = std::move(saved.main);
  sd.m_subDocs = std::move(saved.subs);
  sd.m_documentType = saved.documentType;
  sd.buildNumber = saved.buildNumber;
  sd.m_nextId = saved.nextId;
  sd.bookmarkDocumentOrder = saved.bookmarkOrder;
  sd.m_strictValidation = saved.strict;
  sd.m_vdsFormatName = saved.vdsFormatName;
  sd.m_showHide = saved.showHide;
  sd.m_otherSettings = saved.otherSettings;
  sd.pendingUnreferencedSubDocument = saved.pendingUnreferenced;
  DovSuperDoc::FileSide& side = DovSuperDocFileAccess::side(sd);
  side.geomTypes = saved.geomTypes;
  side.dataTypes = saved.dataTypes;
  side.dataTypeMgrs = std::move(saved.typeManagers.data);
  side.geomTypeMgrs = std::move(saved.typeManagers.geom);
  side.reading = false;
  saved.active = false;
}

void DovSuperDocFileAccess::dropSetAside(DovSuperDoc& sd, DovSuperDocSetAside& saved)
{
  // Views keep document pointers: each hears of its document's removal
  // before the document goes.
  if (sd.m_delegate) {
    for (const auto& sub : saved.subs)
      sd.m_delegate->notifyDocumentRemoved(sub.get());
    if (saved.main)
      sd.m_delegate->notifyDocumentRemoved(saved.main.get());
  }
  saved.subs.clear();
  saved.main.reset();
  // Parked documents belonged to the old content.
  sd.m_removedDocs.clear();
  DovSuperDocFileAccess::side(sd).reading = false;
  saved.active = false;
}

void DovSuperDocFileAccess::addDocument(DovSuperDoc& sd, DovDoc* doc, bool notify)
{
  sd.addDocument(doc, notify);
}
void DovSuperDocFileAccess::setNextId(DovSuperDoc& sd, qulonglong next) { sd.m_nextId = next; }

namespace {
template <class Source>
class StreamLoad
{
public:
  StreamLoad(DovSuperDoc& sd, Source& r, bool notify, const DovWorkspaceXml::LoadQuestions& questions)
      : m_sd(sd), m_r(r), m_notify(notify), m_questions(questions)
  {
    // The caller let its window paint just before.
    m_progressClock.start();
  }

  bool run(DovWorkspaceXml::LoadResult& result, QString& error);
  void rollback() { DovSuperDocFileAccess::putBack(m_sd, m_saved); }
  void commit() { DovSuperDocFileAccess::dropSetAside(m_sd, m_saved); }

private:
  // Between two whole objects: lets the caller's window paint when the read
  // has gone on for a while since it last could.
  void tick(qint64 interval = kProgressInterval)
  {
    if (!m_questions.inProgress)
      return;
    if (!m_progressClock.isValid()) {
      m_progressClock.start();
      return;
    }
    if (m_progressClock.elapsed() < interval)
      return;
    m_questions.inProgress();
    m_progressClock.start();
  }
  bool damaged(QString& error)
  {
    if (m_error.isEmpty()) {
      if (m_r.hasError())
        m_error = QStringLiteral("The workspace file is damaged: %1 (line %2)")
                      .arg(m_r.errorString())
                      .arg(m_r.lineNumber() + kLinesBeforeXml);
      else
        m_error = QStringLiteral("The workspace file is damaged");
    }
    error = m_error;
    return false;
  }
  bool tooDeep()
  {
    m_error = QStringLiteral("The workspace file is damaged: elements nested too deeply (line %1)")
                  .arg(m_r.lineNumber() + kLinesBeforeXml);
    return false;
  }
  // The current start element and everything in it as a tree; null on a
  // damaged file (m_error or the reader's error says why).
  std::unique_ptr<DovXmlElement> readElement(int depth);
  // The same into a tree kept between calls: object elements are read,
  // handed over and forgotten, so their nodes and value buffers are
  // reused instead of allocated again. Valid until the next call.
  const DovXmlElement* readRecycled(int depth);
  // Fills `root` (named already) with the current element's content.
  bool fill(DovXmlElement* root, int depth, bool recycle);
  DovXmlElement* newChild(DovXmlElement* parent, bool recycle);
  void recycleChildren(DovXmlElement* e);
  // Skips the current element; false when damaged.
  bool skipElement(int depth);
  // Sets the old content aside and applies the super-document settings.
  bool begin(const QString& primaryPassword, QString& error);
  bool readMainDocument(QString& error);
  void applySettings();

  DovSuperDoc& m_sd;
  Source& m_r;
  bool m_notify;
  const DovWorkspaceXml::LoadQuestions& m_questions;
  DovSuperDocSetAside m_saved;
  QString m_error;
  QElapsedTimer m_progressClock;

  DovWorkspaceXml::StagedWorkspace m_staged;
  bool m_settingsSeen = false;
  bool m_mainSeen = false;
  std::unique_ptr<DovXmlElement> m_server; // the "VEXSERVER" section, when there is one
  DovMainDoc* m_main = nullptr;
  std::vector<std::unique_ptr<DovXmlElement>> m_subDocs;
  QList<DovDoc*> m_filled;
  QList<DovObjectID> m_deferredPorts;
  dovxml::ReadContext::Renumbering m_renumbering;
  QStringList m_warnings;
  DovXmlElement m_scratch;
  std::vector<std::unique_ptr<DovXmlElement>> m_spare;
  std::vector<DovXmlElement*> m_stack;
};

template <class Source>
std::unique_ptr<DovXmlElement> StreamLoad<Source>::readElement(int depth)
{
  if (depth >= kMaxDepth) {
    tooDeep();
    return nullptr;
  }
  auto root = std::make_unique<DovXmlElement>(m_r.nameString());
  if (!fill(root.get(), depth, false))
    return nullptr;
  return root;
}

template <class Source>
const DovXmlElement* StreamLoad<Source>::readRecycled(int depth)
{
  if (depth >= kMaxDepth) {
    tooDeep();
    return nullptr;
  }
  recycleChildren(&m_scratch);
  m_scratch.tag = m_r.nameString();
  m_scratch.text.clear();
  return fill(&m_scratch, depth, true) ? &m_scratch : nullptr;
}

template <class Source>
void StreamLoad<Source>::recycleChildren(DovXmlElement* e)
{
  for (auto& child : e->children) {
    recycleChildren(child.get());
    child->text.clear();
    m_spare.push_back(std::move(child));
  }
  e->children.clear();
}

template <class Source>
DovXmlElement* StreamLoad<Source>::newChild(DovXmlElement* parent, bool recycle)
{
  if (!recycle || m_spare.empty())
    return parent->add(m_r.nameString());
  parent->children.push_back(std::move(m_spare.back()));
  m_spare.pop_back();
  DovXmlElement* e = parent->children.back().get();
  e->tag = m_r.nameString();
  return e;
}

template <class Source>
bool StreamLoad<Source>::fill(DovXmlElement* root, int depth, bool recycle)
{
  auto takeAttributes = [&](DovXmlElement* e) {
    if (recycle) {
      m_r.attributesInto(e->attributes);
      return;
    }
    e->attributes.reserve(m_r.attributeCount());
    m_r.forEachAttribute([e](const QString& name, QString value) {
      e->attributes.append({name, std::move(value)});
    });
  };
  takeAttributes(root);
  std::vector<DovXmlElement*>& stack = m_stack;
  stack.clear();
  stack.push_back(root);
  while (!m_r.atEnd()) {
    switch (m_r.readNext()) {
    case QXmlStreamReader::StartElement: {
      if (depth + int(stack.size()) >= kMaxDepth) {
        tooDeep();
        return false;
      }
      DovXmlElement* e = newChild(stack.back(), recycle);
      takeAttributes(e);
      stack.push_back(e);
      break;
    }
    case QXmlStreamReader::EndElement:
      stack.pop_back();
      if (stack.empty())
        return true;
      break;
    case QXmlStreamReader::Characters:
      // Whitespace between elements is layout; inside a text it is content.
      if (!m_r.isWhitespace() || !stack.back()->text.isEmpty())
        stack.back()->text += m_r.text();
      break;
    default:
      break;
    }
  }
  return false;
}

template <class Source>
bool StreamLoad<Source>::skipElement(int depth)
{
  int level = 0;
  if (depth >= kMaxDepth)
    return tooDeep();
  while (!m_r.atEnd()) {
    switch (m_r.readNext()) {
    case QXmlStreamReader::StartElement:
      if (depth + ++level >= kMaxDepth)
        return tooDeep();
      break;
    case QXmlStreamReader::EndElement:
      if (level-- == 0)
        return true;
      break;
    default:
      break;
    }
  }
  return false;
}

template <class Source>
void StreamLoad<Source>::applySettings()
{
  DovWorkspaceXml::applySuperDocSettings(m_sd, m_staged);
}

template <class Source>
bool StreamLoad<Source>::begin(const QString& primaryPassword, QString& error)
{
  if (!primaryPassword.isEmpty() && m_questions.checkPassword &&
      !m_questions.checkPassword(primaryPassword, error))
    return false;
  DovSuperDocFileAccess::setAside(m_sd, m_saved);
  DovSuperDocFileAccess::setNextId(m_sd, 1);
  applySettings();
  DovSuperDocFileAccess::setNextId(m_sd, m_staged.nextId);
  return true;
}

QString propertyValue(const DovXmlElement& document, const QString& name)
{
  if (const DovXmlElement* pe = document.child(QStringLiteral("PROPERTIES")))
    for (const DovXmlElement* p : pe->childrenNamed(QStringLiteral("PROPERTY")))
      if (p->attr(QStringLiteral("NAME")) == name)
        return p->attr(QStringLiteral("VALUE"));
  return QString();
}

bool isObjectGroup(QStringView name)
{
  return name == QLatin1String("FEATURE_TYPES") || name == QLatin1String("TRANSFORMERS") ||
         name == QLatin1String("SUBDOCUMENT_IOS") || name == QLatin1String("BOOKMARKS") ||
         name == QLatin1String("COMMENTS") || name == QLatin1String("FEAT_LINKS") ||
         name == QLatin1String("ATTR_LINKS");
}

bool isLinkGroup(QStringView name)
{
  return name == QLatin1String("FEAT_LINKS") || name == QLatin1String("ATTR_LINKS");
}

bool isDocumentSection(QStringView name)
{
  return name == QLatin1String("PROPERTIES") || name == QLatin1String("GLOBAL_PARAMETERS") ||
         name == QLatin1String("DATASETS") || name == QLatin1String("HEADER") ||
         name == QLatin1String("LOOKUP_TABLES") || name == QLatin1String("GEOM_TYPES") ||
         name == QLatin1String("DATA_TYPES");
}

template <class Source>
bool StreamLoad<Source>::readMainDocument(QString& error)
{
  // The document's own attributes and its sections before the objects.
  DovXmlElement part(QStringLiteral("DOCUMENT"));
  m_r.forEachAttribute([&](const QString& name, QString value) {
    part.attributes.append({name, std::move(value)});
  });
  std::unique_ptr<dovxml::ObjectReader> objects;
  dovxml::ReadContext context;
  context.deferredPortUpdates = &m_deferredPorts;
  context.renumbering = &m_renumbering;
  bool lateSections = false;
  // Connections need their nodes: the writer puts the node groups first,
  // and connections met before any node group (a hand-written order) wait
  // until the document's end.
  bool nodesSeen = false;
  std::vector<std::unique_ptr<DovXmlElement>> links;

  auto start = [&]() -> bool {
    if (m_main)
      return true;
    if (!begin(propertyValue(part, QStringLiteral("PASSWORD")), error))
      return false;
    m_main = new DovMainDoc(&m_sd);
    DovWorkspaceXml::initDocument(*m_main, part);
    DovSuperDocFileAccess::addDocument(m_sd, m_main, m_notify);
    m_filled << m_main;
    m_main->suspendReports(true);
    DovWorkspaceXml::readDocumentPart(*m_main, part);
    objects = std::make_unique<dovxml::ObjectReader>(*m_main, context);
    return true;
  };

  while (m_r.readNextStartElement()) {
    const QStringView name = m_r.name();
    if (isDocumentSection(name)) {
      std::unique_ptr<DovXmlElement> e = readElement(2);
      if (!e)
        return damaged(error);
      part.children.push_back(std::move(e));
      lateSections = lateSections || m_main;
    } else if (isObjectGroup(name)) {
      const bool linkGroup = isLinkGroup(name);
      const bool wait = linkGroup && !nodesSeen;
      nodesSeen = nodesSeen || !linkGroup;
      if (!start())
        return false;
      while (m_r.readNextStartElement()) {
        if (wait) {
          std::unique_ptr<DovXmlElement> e = readElement(3);
          if (!e)
            return damaged(error);
          links.push_back(std::move(e));
        } else {
          const DovXmlElement* e = readRecycled(3);
          if (!e)
            return damaged(error);
          objects->read(*e);
        }
        tick();
      }
      if (m_r.hasError() || !m_error.isEmpty())
        return damaged(error);
    } else if (!skipElement(2)) {
      return damaged(error);
    }
  }
  if (m_r.hasError() || !m_error.isEmpty())
    return damaged(error);
  if (!start())
    return false;
  // Feature connections before attribute connections, each in file order.
  for (const char* tag : {"FEAT_LINK", "ATTR_LINK"})
    for (const auto& e : links)
      if (e->tag == QLatin1String(tag)) {
        objects->read(*e);
        tick();
      }
  links.clear();
  objects->finish();
  tick();
  DovWorkspaceXml::restoreDocumentOrder(*m_main);
  tick();
  if (lateSections)
    DovWorkspaceXml::readDocumentPart(*m_main, part);
  m_warnings << context.warnings;
  return true;
}

template <class Source>
bool StreamLoad<Source>::run(DovWorkspaceXml::LoadResult& result, QString& error)
{
  if (!m_r.readNextStartElement())
    return m_r.hasError() ? damaged(error) : (error = QStringLiteral("Not a workspace file"), false);
  if (m_r.name() != QLatin1String("WORKSPACE")) {
    error = QStringLiteral("Not a workspace file");
    return false;
  }
  {
    DovXmlElement root(QStringLiteral("WORKSPACE"));
    m_r.forEachAttribute([&](const QString& name, QString value) {
      root.attributes.append({name, std::move(value)});
    });
    m_staged.formatVersion = root.intAttr(QStringLiteral("FORMAT_VERSION"), 1);
    if (m_staged.formatVersion > 1) {
      error = QStringLiteral("Workspace written by a newer format version");
      return false;
    }
    m_staged.buildNumber = root.intAttr(QStringLiteral("VEX_BUILD_NUM"), -1);
    m_staged.type = root.intAttr(QStringLiteral("TYPE"), 0);
    if (m_staged.type < 0 || m_staged.type > 5)
      m_staged.type = 0;
    bool ok = false;
    m_staged.nextId = root.attr(QStringLiteral("NEXT_ID")).toULongLong(&ok);
    if (!ok || m_staged.nextId == 0 || m_staged.nextId >= DovSuperDoc::kIdCeiling)
      m_staged.nextId = 1;
    m_staged.isTemplate = root.boolAttr(QStringLiteral("IS_TEMPLATE"), false);
  }
  result.buildNumber = m_staged.buildNumber;
  result.isTemplate = m_staged.isTemplate;
  if (m_questions.confirmBuild && !m_questions.confirmBuild(m_staged.buildNumber, error))
    return false;

  bool subDocumentsSeen = false;
  bool cachesSeen = false;
  while (m_r.readNextStartElement()) {
    const QStringView name = m_r.name();
    if (name == QLatin1String("DOCUMENT_SETTINGS") && !m_settingsSeen) {
      m_settingsSeen = true;
      std::unique_ptr<DovXmlElement> e = readElement(1);
      if (!e)
        return damaged(error);
      for (const DovXmlElement* p : e->childrenNamed(QStringLiteral("PROPERTY")))
        m_staged.settings.append({p->attr(QStringLiteral("NAME")), p->attr(QStringLiteral("VALUE"))});
      // Settings after the main document: apply them again.
      if (m_main)
        applySettings();
    } else if (name == QLatin1String("DOCUMENT") && !m_mainSeen) {
      m_mainSeen = true;
      if (!readMainDocument(error))
        return false;
    } else if (name == QLatin1String("SUBDOCUMENTS") && !subDocumentsSeen) {
      subDocumentsSeen = true;
      QSet<QString> titles;
      while (m_r.readNextStartElement()) {
        std::unique_ptr<DovXmlElement> e = readElement(2);
        if (!e)
          return damaged(error);
        const QString title = e->attr(QStringLiteral("TITLE"));
        // Titles identify documents; an empty or repeated one cannot be used.
        if (e->tag != QLatin1String("SUBDOCUMENT")) {
          m_warnings << QStringLiteral("%1 in SUBDOCUMENTS skipped: not a custom transformer").arg(e->tag);
          continue;
        }
        if (title.isEmpty() || title == QLatin1String("Main") || titles.contains(title)) {
          m_warnings << (title.isEmpty()
                             ? QStringLiteral("SUBDOCUMENT skipped: it has no title")
                             : QStringLiteral("SUBDOCUMENT \"%1\" skipped: %2")
                                   .arg(title, title == QLatin1String("Main")
                                                   ? QStringLiteral("the title belongs to the main document")
                                                   : QStringLiteral("a custom transformer of that title "
                                                                    "was read before")));
          continue;
        }
        titles.insert(title);
        m_subDocs.push_back(std::move(e));
      }
      if (m_r.hasError() || !m_error.isEmpty())
        return damaged(error);
    } else if (name == QLatin1String("CACHES") && !cachesSeen) {
      cachesSeen = true;
      std::unique_ptr<DovXmlElement> e = readElement(1);
      if (!e)
        return damaged(error);
      m_staged.caches = DovWorkspaceXml::readCaches(*e);
    } else if (name == QLatin1String("VEXSERVER") && !m_server) {
      m_server = readElement(1);
      if (!m_server)
        return damaged(error);
    } else {
      // A section of a kind read before is left out, and the load report
      // says so: a save would write the file without it.
      const bool repeated = name == QLatin1String("DOCUMENT_SETTINGS") || name == QLatin1String("DOCUMENT") ||
                            name == QLatin1String("SUBDOCUMENTS") || name == QLatin1String("CACHES");
      QString skipped;
      if (repeated) {
        QString title;
        m_r.forEachAttribute([&title](const QString& attribute, QString value) {
          if (attribute == QLatin1String("TITLE"))
            title = std::move(value);
        });
        skipped = title.isEmpty() ? name.toString() : QStringLiteral("%1 \"%2\"").arg(name, title);
      }
      if (!skipElement(1))
        return damaged(error);
      if (repeated)
        m_warnings << QStringLiteral("A second %1 section skipped: only the first one is read").arg(skipped);
    }
  }
  // Whatever follows the root must be well-formed too.
  while (!m_r.atEnd())
    m_r.readNext();
  if (m_r.hasError() || !m_error.isEmpty())
    return damaged(error);

  if (m_staged.type != 3 && !m_mainSeen) {
    error = QStringLiteral("The workspace file has no main document");
    return false;
  }
  if (!m_mainSeen && m_subDocs.empty()) {
    error = QStringLiteral("The custom transformer file has no definition");
    return false;
  }
  if (!m_main && !begin(propertyValue(*m_subDocs.front(), QStringLiteral("PASSWORD")), error))
    return false;
  if (DovMainDoc* main = m_sd.mainDocument())
    DovWorkspaceXml::readServerParameters(m_server.get(), *main->serverParameterMgr());

  for (const auto& e : m_subDocs) {
    auto* sub = new DovSubDoc(&m_sd, e->attr(QStringLiteral("TITLE")));
    sub->setSubDocKind(e->intAttr(QStringLiteral("KIND"), 2) == 3 ? 3 : 2);
    DovWorkspaceXml::initDocument(*sub, *e);
    DovSuperDocFileAccess::addDocument(m_sd, sub, m_notify);
    m_filled << sub;
    sub->suspendReports(true);
    DovWorkspaceXml::readDocumentPart(*sub, *e);
    dovxml::ReadContext context;
    context.deferredPortUpdates = &m_deferredPorts;
    context.renumbering = &m_renumbering;
    dovxml::readObjects(*e, *sub, context);
    DovWorkspaceXml::restoreDocumentOrder(*sub);
    m_warnings << context.warnings;
    tick();
  }
  m_subDocs.clear();
  // Instances recorded without ports take them from their definitions.
  for (DovObjectID id : std::as_const(m_deferredPorts))
    if (DovDoc* doc = m_sd.documentOfObject(id))
      if (auto* t = dynamic_cast<DovTransformerNode*>(doc->objectWithID(id))) {
        t->updatePorts(false);
        tick();
      }
  // The last chance to paint: once reports flow again, the views hear of
  // the new content and must not see it before it is whole. What follows
  // until the canvas takes the content is one block, so it starts fresh.
  tick(kLastProgressInterval);
  for (DovDoc* doc : std::as_const(m_filled))
    doc->suspendReports(false);
  if (m_sd.mainDocument())
    for (const auto& setting : std::as_const(m_staged.settings))
      if (setting.first == QLatin1String("PRIMARY_READER"))
        m_sd.mainDocument()->setPrimaryReader(setting.second);
  for (DovDoc* doc : std::as_const(m_filled))
    doc->reportReloaded();
  result.caches = m_staged.caches;
  result.warnings = m_warnings;
  return true;
}
// The XML after a workspace file's first line, without a copy; false with
// the error text when the first line is not a workspace's.
bool workspaceBody(const QByteArray& bytes, QByteArray& xml, QString& error)
{
  const int lineEnd = bytes.indexOf('\n');
  QByteArray firstLine = lineEnd < 0 ? bytes : bytes.left(lineEnd);
  if (firstLine.endsWith('\r'))
    firstLine.chop(1);
  if (firstLine != DovWorkspaceXml::kFirstLine || lineEnd < 0) {
    error = QStringLiteral("Not a workspace file");
    return false;
  }
  xml = QByteArray::fromRawData(bytes.constData() + lineEnd + 1, bytes.size() - lineEnd - 1);
  return true;
}

// Checked before anything is built: a file beyond the limits is refused
// in one pass over its bytes.
bool withinLimits(const QByteArray& xml, QString& error, const std::function<void()>& pause = {})
{
  QString reason;
  if (DovLoadLimits::check(xml, reason, 2, pause))
    return true;
  error = QStringLiteral("The workspace file is beyond the load limits: %1").arg(reason);
  return false;
}

// The reader's own text for wrongly encoded content, whatever its language.
QString encodingErrorText()
{
  static const QString text = [] {
    QXmlStreamReader r(QByteArray("<a>\xff</a>"));
    while (!r.atEnd())
      r.readNext();
    return r.errorString();
  }();
  return text;
}

// The line (from 1) of the first byte sequence that is not UTF-8; 0 when
// the text is all UTF-8.
qint64 firstNonUtf8Line(const QByteArray& text)
{
  const auto* p = reinterpret_cast<const unsigned char*>(text.constData());
  const qsizetype size = text.size();
  qint64 line = 1;
  for (qsizetype i = 0; i < size;) {
    const unsigned char c = p[i];
    int continuation = -1;
    if (c < 0x80)
      continuation = 0;
    else if (c >= 0xC2 && c <= 0xDF)
      continuation = 1;
    else if (c >= 0xE0 && c <= 0xEF)
      continuation = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      continuation = 3;
    // An unknown lead byte, or a sequence cut short by the end of the text.
    if (continuation < 0 || continuation >= size - i)
      return line;
    for (int k = 1; k <= continuation; ++k)
      if ((p[i + k] & 0xC0) != 0x80)
        return line;
    if (c == '\n')
      ++line;
    i += continuation + 1;
  }
  return 0;
}

template <class Source>
bool loadFrom(Source& source, DovSuperDoc& superDoc, bool notify,
              const DovWorkspaceXml::LoadQuestions& questions, DovWorkspaceXml::LoadResult& result,
              QString& error)
{
  StreamLoad<Source> load(superDoc, source, notify, questions);
  if (!load.run(result, error)) {
    load.rollback();
    return false;
  }
  load.commit();
  return true;
}

} // namespace

bool DovWorkspaceXml::load(DovSuperDoc& superDoc, const QByteArray& bytes, bool notify,
                           const LoadQuestions& questions, LoadResult& result, QString& error)
{
  QByteArray xml;
  if (!workspaceBody(bytes, xml, error))
    return false;
  // Each check is a pass over the whole file, before anything is changed:
  // the caller's window paints between them, and a save asked for meanwhile
  // is refused as during the rest of the read.
  bool& reading = DovSuperDocFileAccess::side(superDoc).reading;
  const bool wasReading = std::exchange(reading, true);
  auto endChecks = qScopeGuard([&reading, wasReading] { reading = wasReading; });
  // Within the passes, the window paints as often as between the objects
  // read afterwards.
  QElapsedTimer sincePaint;
  auto progress = [&questions, &sincePaint] {
    if (questions.inProgress)
      questions.inProgress();
    sincePaint.start();
  };
  std::function<void()> pause;
  if (questions.inProgress)
    pause = [&progress, &sincePaint] {
      if (sincePaint.elapsed() >= kProgressInterval)
        progress();
    };
  progress();
  if (!withinLimits(xml, error, pause))
    return false;
  progress();
  const bool fast = DovXmlTokenizer::accepts(xml, nullptr, pause);
  progress();
  endChecks.dismiss();
  reading = wasReading;
  if (fast) {
    DovXmlTokenizer tokenizer(xml);
    FastXmlSource source(tokenizer);
    return loadFrom(source, superDoc, notify, questions, result, error);
  }
  QXmlStreamReader reader(xml);
  // The form uses no namespaces; not resolving them saves time per element.
  reader.setNamespaceProcessing(false);
  QtXmlSource source(reader);
  if (loadFrom(source, superDoc, notify, questions, result, error))
    return true;
  // The reader decodes the text ahead of what it has parsed, so it reports
  // wrongly encoded bytes at a line before theirs: name the line of the
  // first byte that is not UTF-8 instead.
  if (reader.errorString() == encodingErrorText())
    if (const qint64 line = firstNonUtf8Line(xml); line > 0)
      error = QStringLiteral("The workspace file is damaged: %1 (line %2)")
                  .arg(reader.errorString())
                  .arg(line + kLinesBeforeXml);
  return false;
}

bool DovWorkspaceXml::readHeader(const QByteArray& bytes, StagedWorkspace& out, QString& error)
{
  QByteArray xml;
  if (!workspaceBody(bytes, xml, error))
    return false;
  if (!withinLimits(xml, error))
    return false;
  QXmlStreamReader r(xml);
  r.setNamespaceProcessing(false);
  if (!r.readNextStartElement() || r.name() != QLatin1String("WORKSPACE")) {
    error = QStringLiteral("Not a workspace file");
    return false;
  }
  StagedWorkspace staged;
  const QXmlStreamAttributes attributes = r.attributes();
  staged.formatVersion = attributes.value(QStringLiteral("FORMAT_VERSION")).toInt();
  staged.buildNumber = attributes.hasAttribute(QStringLiteral("VEX_BUILD_NUM"))
                           ? attributes.value(QStringLiteral("VEX_BUILD_NUM")).toInt()
                           : -1;
  staged.type = attributes.value(QStringLiteral("TYPE")).toInt();
  staged.isTemplate =
      attributes.value(QStringLiteral("IS_TEMPLATE")).compare(kTrue, Qt::CaseInsensitive) == 0;
  bool settingsSeen = false;
  bool cachesSeen = false;
  while (r.readNextStartElement()) {
    if (r.name() == QLatin1String("DOCUMENT_SETTINGS") && !settingsSeen) {
      settingsSeen = true;
      while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("PROPERTY")) {
          const QXmlStreamAttributes a = r.attributes();
          staged.settings.append(
              {a.value(QStringLiteral("NAME")).toString(), a.value(QStringLiteral("VALUE")).toString()});
        }
        r.skipCurrentElement();
      }
    } else if (r.name() == QLatin1String("CACHES") && !cachesSeen) {
      cachesSeen = true;
      DovXmlElement caches(QStringLiteral("CACHES"));
      for (const QXmlStreamAttribute& a : r.attributes())
        caches.set(a.name().toString(), a.value().toString());
      while (r.readNextStartElement()) {
        DovXmlElement* item = caches.add(r.name().toString());
        for (const QXmlStreamAttribute& a : r.attributes())
          item->set(a.name().toString(), a.value().toString());
        r.skipCurrentElement();
      }
      staged.caches = readCaches(caches);
    } else {
      r.skipCurrentElement();
    }
  }
  if (r.hasError()) {
    error = QStringLiteral("The workspace file is damaged: %1 (line %2)")
                .arg(r.errorString())
                .arg(r.lineNumber());
    return false;
  }
  out = staged;
  return true;
}
