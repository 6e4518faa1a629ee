/*
 * Loads a workspace file into datasets, nodes, links, settings and custom definitions, and applies
 * the parameter values given to a run. read passes the file's bytes to readData, which checks the
 * signature line and then walks the XML that follows. While it walks, a value that contains "$("
 * is also kept raw beside its resolved form. setParameters needs that raw text, so it must come
 * after reading: it finds what depends on a changed user parameter, expands it through expandFully
 * and expandOnce, and writes the results back at the end.
 */
#include "vexengine/translationfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// Set in the ids that portIdFor makes from owner ids, so a derived id is at least 2^63.
constexpr quint64 kPortBit = quint64(1) << 63;

// Only the exact text "false" turns something off. A missing attribute arrives here as an empty
// view and so counts as true.
bool isTrue(const QStringView value) { return value != QLatin1String("false"); }

// A missing attribute and an empty one both give an empty string; callers that must tell them
// apart ask hasAttribute instead.
QString attr(const QXmlStreamReader& xml, const char* name)
{
  return xml.attributes().value(QLatin1String(name)).toString();
}

// A CACHE_FILE names one file inside the run's cache folder: its last
// name only, and the model's own name for the port when that is no name.
QString cacheFileName(const QString& given, const QString& nodeUid, const QString& portKey)
{
  QString name = given;
  // Backslashes become slashes first, so that "C:\tmp\a.vxs" is cut down to "a.vxs" on every
  // platform.
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  name = name.section(QLatin1Char('/'), -1);
  const bool control = std::any_of(name.cbegin(), name.cend(),
                                   [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
  // A path that ends in a slash leaves an empty last name and falls back too. Length is counted in
  // UTF-8 bytes, not characters: 200 letters of two bytes each make 400 and are refused.
  if (given.isEmpty() || name.trimmed().isEmpty() || name == QLatin1String(".") ||
      name == QLatin1String("..") || control || name.toUtf8().size() > 255)
    return TranslationFile::cacheFileFor(nodeUid, portKey);
  return name;
}

} // namespace

// Packs an owner id "top.child" into one number: the child in the upper half, the top in the lower
// half, and the port bit over both. "12.3" gives 0x800000030000000C. Without a dot the child is 0,
// and a part that is no number also counts as 0.
quint64 TranslationFile::portIdFor(const QString& ownerId)
{
  const qsizetype dot = ownerId.indexOf(QLatin1Char('.'));
  const quint64 top = ownerId.left(dot < 0 ? ownerId.size() : dot).toULongLong() & 0xFFFFFFFFull;
  const quint64 child = dot < 0 ? 0 : ownerId.mid(dot + 1).toULongLong() & 0xFFFFFFFFull;
  return (child << 32) | top | kPortBit;
}

// The name is the first 16 hex digits of a SHA-1 over "uid/key", so it is the same on each run and
// safe to look up again later. Changing the text that is hashed changes the name of every derived
// cache file.
QString TranslationFile::cacheFileFor(const QString& nodeUid, const QString& portKey)
{
  const QByteArray text = (nodeUid + QLatin1Char('/') + portKey).toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(16)) +
         QStringLiteral(".vxs");
}

// Expands one level only. With the largest possible bound the size check cannot fail, so the
// result of expandOnce is not looked at.
QString TranslationFile::resolve(const QString& value) const
{
  QString out;
  expandOnce(value, std::numeric_limits<qint64>::max(), &out);
  return out;
}

// Returns false, with out left unwritten, when the expansion would grow past bound, which is
// counted in UTF-16 units as QString::size does.
bool TranslationFile::expandOnce(const QString& value, qint64 bound, QString* out) const
{
  if (!value.contains(QLatin1String("$("))) {
    *out = value;
    return true;
  }
  // One pass over the value as written: what a parameter's value brings in
  // is not expanded again here, so a value that names a parameter again is
  // not expanded forever.
  static const QRegularExpression reference(QStringLiteral("\\$\\(([^)]*)\\)"));
  QString result;
  qsizetype last = 0;
  for (auto it = reference.globalMatch(value); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const auto found = globalParameters.constFind(m.captured(1));
    // An unknown name stays in the text: last is not moved, so the next piece copied includes it.
    // With only Y = "2" known, "a$(X)b$(Y)c" copies "a$(X)b", then "2", then "c".
    if (found == globalParameters.constEnd())
      continue;
    const qsizetype before = m.capturedStart() - last;
    // The size is checked before anything is appended, so a value that multiplies itself is
    // stopped before the memory is taken.
    if (qint64(result.size()) + before + found.value().size() > bound)
      return false;
    result += QStringView(value).mid(last, before);
    result += found.value();
    last = m.capturedEnd();
  }
  if (qint64(result.size()) + value.size() - last > bound)
    return false;
  result += QStringView(value).mid(last);
  *out = std::move(result);
  return true;
}

// Expands value in place until no reference is left. With B = "$(C)" and C = "x", the value "$(B)"
// becomes "$(C)" and then "x". On failure value may hold a half expanded text, so callers pass a
// local copy.
bool TranslationFile::expandFully(const QString& name, QString* value, QString* error) const
{
  // Each pass expands one level of parameters naming parameters; a value
  // still changing after a pass for every parameter names itself.
  for (int pass = 0; value->contains(QLatin1String("$(")); ++pass) {
    QString next;
    if (!expandOnce(*value, kExpansionBound, &next)) {
      *error = QStringLiteral("The parameter \"%1\" exceeds the bound of %2 MB on a parameter's value as it "
                              "expands (the parameters it names name others again and again)")
                   .arg(name)
                   .arg(kExpansionBound / 1'000'000);
      return false;
    }
    // A pass that changes nothing ends the work with success, for instance when the references
    // left name no user parameter; they stay as plain text.
    if (next == *value)
      break;
    // A chain without a loop is no longer than the number of user parameters. With the single
    // parameter A = "x$(A)", pass 0 gives "xx$(A)", and pass 1 still changes the text and reports
    // the error after 2 passes.
    if (pass >= globalParameters.size()) {
      *error = QStringLiteral("The parameter \"%1\" names itself: after %2 passes it still names a user "
                              "parameter to expand")
                   .arg(name)
                   .arg(pass + 1);
      return false;
    }
    *value = std::move(next);
  }
  return true;
}

// User parameters and dataset parameters can be set from outside; the parameters of transformers
// are not looked at.
bool TranslationFile::isParameter(const QString& name) const
{
  if (globalParameters.contains(name))
    return true;
  return std::any_of(datasets.cbegin(), datasets.cend(),
                     [&](const Dataset& d) { return d.parameters.contains(name); });
}

bool TranslationFile::setParameters(const QList<QPair<QString, QString>>& given, QString* error)
{
  // Every name is checked before the first value is stored, so one unknown name leaves the whole
  // workspace as it was.
  for (const auto& [name, value] : given)
    if (name.isEmpty() || !isParameter(name)) {
      *error = QStringLiteral("The parameter \"%1\" given to the run is not a published parameter of the "
                              "workspace")
                   .arg(name);
      return false;
    }
  QSet<QString> changed;
  for (const auto& [name, value] : given) {
    if (globalParameters.contains(name)) {
      // Stored before any expansion, because expandFully reads the new value from
      // globalParameters. A name given twice keeps its last value.
      globalParameters[name] = value;
      changed.insert(name);
      // A user parameter takes precedence: a dataset parameter of the same name is not set
      // directly.
      continue;
    }
    for (Dataset& d : datasets)
      if (d.parameters.contains(name)) {
        d.parameters[name] = value;
        // The raw text from the file must go, or the expansion further down would overwrite the
        // value just given.
        d.unresolved.remove(name);
      }
  }
  if (changed.isEmpty())
    return true;
  // A user parameter whose own value names a changed one changes too.
  const auto namesChanged = [&changed](const QString& raw) {
    if (!raw.contains(QLatin1String("$(")))
      return false;
    return std::any_of(changed.cbegin(), changed.cend(),
                       [&raw](const QString& n) { return raw.contains(QStringLiteral("$(%1)").arg(n)); });
  };
  // Repeats until a round adds nothing, because the hash has no useful order. If C is given, B =
  // "$(C)" and A = "$(B)/x", then A may be visited before B and is only caught in the next round.
  for (bool grew = true; grew;) {
    grew = false;
    for (auto it = globalParameters.cbegin(); it != globalParameters.cend(); ++it)
      if (!changed.contains(it.key()) && namesChanged(it.value())) {
        changed.insert(it.key());
        grew = true;
      }
  }
  // The user parameters themselves as the run sees them first, in the
  // order of their names, so that a failure names the same one each time;
  // then every value that names them. Nothing is changed unless all expand.
  QStringList names(changed.cbegin(), changed.cend());
  names.sort();
  // Results are kept apart from globalParameters while the loop runs, so each user parameter is
  // expanded from the same raw values whatever its place in the order.
  QHash<QString, QString> expanded;
  for (const QString& name : std::as_const(names)) {
    QString value = globalParameters.value(name);
    if (!expandFully(name, &value, error))
      return false;
    expanded.insert(name, value);
  }
  // Holds the target hash, the key and the new value of each pending write. The pointers stay
  // valid only while datasets and nodes are not resized, so nothing may be added to either list
  // before the writes are done.
  QList<std::tuple<QHash<QString, QString>*, QString, QString>> values;
  const auto expandEach = [&](QHash<QString, QString>& parameters, const QHash<QString, QString>& raw) {
    for (auto it = raw.cbegin(); it != raw.cend(); ++it) {
      // A value that names no changed parameter keeps the resolved form it was read with.
      if (!namesChanged(it.value()))
        continue;
      QString value = it.value();
      if (!expandFully(it.key(), &value, error))
        return false;
      values.append({&parameters, it.key(), value});
    }
    return true;
  };
  for (Dataset& d : datasets)
    if (!expandEach(d.parameters, d.unresolved))
      return false;
  for (Node& n : nodes)
    if (!expandEach(n.parameters, n.unresolved))
      return false;
  // No step can fail from here on, so the collected values are written without further checks.
  for (const auto& [parameters, name, value] : std::as_const(values))
    parameters->insert(name, value);
  // This replaces the raw text of the user parameters, so a later call can no longer see which
  // others they named. Pass all the values for a run in one call.
  for (auto it = expanded.cbegin(); it != expanded.cend(); ++it)
    globalParameters[it.key()] = it.value();
  return true;
}

// Gives the first dataset with the keyword, or null when there is none. The pointer leads into the
// datasets list and is lost when that list changes.
const TranslationFile::Dataset* TranslationFile::dataset(const QString& keyword) const
{
  for (const Dataset& d : datasets)
    if (d.keyword == keyword)
      return &d;
  return nullptr;
}

bool TranslationFile::read(const QString& path, QString* error)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("Cannot read the translation file %1: %2").arg(path, file.errorString());
    return false;
  }
  return readData(file.readAll(), path, error);
}

// Adds to the lists and hashes already in the object without clearing them, so it expects a fresh
// one. path is used only in messages.
bool TranslationFile::readData(const QByteArray& bytes, const QString& path, QString* error)
{
  const qsizetype firstEnd = bytes.indexOf('\n');
  // Trimming lets a signature line that ends in CR LF pass. Data without any line break is
  // refused.
  if (firstEnd < 0 || bytes.left(firstEnd).trimmed() != "VXW0001") {
    // The older control-file form is read by the editor only.
    static const QRegularExpression controlLine(QStringLiteral("^\\s*WORKSPACE_VERSION\\s"),
                                                QRegularExpression::MultilineOption);
    // This only chooses the message, so looking at the first 64 KB is enough and a large file is
    // not converted as a whole.
    if (controlLine.match(QString::fromUtf8(bytes.left(64 * 1024))).hasMatch())
      *error = QStringLiteral("The translation file %1 is a control file: control files are run after saving "
                              "them as \".vxw\" (open it in VEX Dovel and save it as a workspace)")
                   .arg(path);
    else
      *error = QStringLiteral("The translation file %1 is not a workspace file").arg(path);
    return false;
  }

  QXmlStreamReader xml(bytes.mid(firstEnd + 1));
  QList<Node> featureTypes;
  QList<Node> transformers;
  // XFORM_ATTR elements name their port by the port's owner id.
  QHash<QString, QList<QPair<QString, QString>>> transformerAttributes;

  // Needs node.uid to be set, since the fallback cache file name is made from it. It reads
  // attributes only and leaves the element for the caller to skip.
  const auto readPort = [&](Node& node) {
    Port port;
    const QString idText = attr(xml, "ID");
    port.name = attr(xml, "NAME");
    port.output = attr(xml, "DIR") == QLatin1String("out");
    // The prefix keeps an input and an output of the same name apart, as "in:Roads" and
    // "out:Roads".
    port.key = (port.output ? QStringLiteral("out:") : QStringLiteral("in:")) + port.name;
    const QString portId = attr(xml, "PORT_ID");
    port.portId = portId.isEmpty() ? portIdFor(idText) : portId.toULongLong();
    port.cacheFile = cacheFileName(attr(xml, "CACHE_FILE"), node.uid, port.key);
    node.ports.append(port);
    return idText; // the XFORM_ATTR elements that follow name the port by it
  };

  // A custom transformer definition (def) or the main document (def null).
  const auto readDocument = [&](Definition* def) {
    if (def)
      def->title = attr(xml, "TITLE");
    else
      title = attr(xml, "TITLE");
    QList<Node>& nodeList = def ? def->nodes : transformers;
    QList<Link>& linkList = def ? def->links : links;
    // readNextStartElement returns false at the end of the enclosing element. Each branch must
    // therefore consume its own element to the end, or the loops would carry on at the wrong
    // depth.
    while (xml.readNextStartElement()) {
      const QStringView section = xml.name();
      if (section == QLatin1String("PROPERTIES")) {
        while (xml.readNextStartElement()) {
          // Settings are taken from the main document only; the properties of a definition are
          // passed over.
          if (!def)
            settings.insert(attr(xml, "NAME"), attr(xml, "VALUE"));
          if (!def && attr(xml, "NAME") == QLatin1String("VEX_DOCUMENT_GUID"))
            documentGuid = attr(xml, "VALUE");
          xml.skipCurrentElement();
        }
      } else if (section == QLatin1String("GLOBAL_PARAMETERS")) {
        while (xml.readNextStartElement()) {
          (def ? def->parameters : globalParameters).insert(attr(xml, "NAME"), attr(xml, "VALUE"));
          xml.skipCurrentElement();
        }
      } else if (section == QLatin1String("DATASETS")) {
        while (xml.readNextStartElement()) {
          Dataset d;
          d.keyword = attr(xml, "KEYWORD");
          d.role = attr(xml, "ROLE");
          d.format = attr(xml, "FORMAT");
          d.name = attr(xml, "NAME");
          d.enabled = isTrue(xml.attributes().value(QLatin1String("ENABLED")));
          while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("DATASET_PARM")) {
              const QXmlStreamAttributes a = xml.attributes();
              const QString name = a.value(QLatin1String("NAME")).toString();
              const QString value = a.value(QLatin1String("VALUE")).toString();
              // The resolved value wins whenever the attribute is there, even when it is empty,
              // which is why hasAttribute is asked.
              d.parameters.insert(name, a.hasAttribute(QLatin1String("RESOLVED_VALUE"))
                                            ? a.value(QLatin1String("RESOLVED_VALUE")).toString()
                                            : value);
              if (value.contains(QLatin1String("$(")))
                d.unresolved.insert(name, value);
            }
            xml.skipCurrentElement();
          }
          datasets.append(d);
        }
      } else if (section == QLatin1String("FEATURE_TYPES")) {
        while (xml.readNextStartElement()) {
          Node node;
          node.featureType = true;
          node.id = attr(xml, "ID");
          node.uid = attr(xml, "UID");
          node.name = attr(xml, "FEATURE_TYPE_NAME");
          node.keyword = attr(xml, "KEYWORD");
          node.source = attr(xml, "IS_SOURCE") == QLatin1String("true");
          node.enabled = isTrue(xml.attributes().value(QLatin1String("ENABLED")));
          Port port;
          port.name = node.name;
          // A source feature type sends features into the workspace, so its single port is an
          // output; otherwise the port is an input.
          port.output = node.source;
          port.key = (node.source ? QStringLiteral("out:") : QStringLiteral("in:")) + node.name;
          // Without a PORT_ID, node "7" uses the owner id "7.1", which gives 0x8000000100000007.
          const QString portId = attr(xml, "PORT_ID");
          // The node's held feature type is its child 1.
          port.portId = portId.isEmpty() ? portIdFor(node.id + QStringLiteral(".1")) : portId.toULongLong();
          port.cacheFile = cacheFileName(attr(xml, "CACHE_FILE"), node.uid, port.key);
          while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("FEAT_ATTRIBUTE"))
              port.attributes.append({attr(xml, "ATTR_NAME"), attr(xml, "ATTR_TYPE")});
            xml.skipCurrentElement();
          }
          node.ports.append(port);
          featureTypes.append(node);
        }
      } else if (section == QLatin1String("TRANSFORMERS")) {
        while (xml.readNextStartElement()) {
          Node node;
          node.id = attr(xml, "ID");
          node.uid = attr(xml, "UID");
          node.name = attr(xml, "NAME");
          node.type = attr(xml, "TYPE");
          node.version = attr(xml, "VERSION").toInt();
          node.subDocument = attr(xml, "SUBDOCUMENT_ID");
          node.enabled = isTrue(xml.attributes().value(QLatin1String("ENABLED")));
          // Runs parallel to node.ports: entry i is the owner id of port i.
          QStringList portOwners;
          while (xml.readNextStartElement()) {
            const QStringView child = xml.name();
            if (child == QLatin1String("PORT")) {
              portOwners << readPort(node);
            } else if (child == QLatin1String("XFORM_PARM")) {
              const QXmlStreamAttributes a = xml.attributes();
              const QString name = a.value(QLatin1String("PARM_NAME")).toString();
              const QString value = a.value(QLatin1String("PARM_VALUE")).toString();
              node.parameters.insert(name, a.hasAttribute(QLatin1String("RESOLVED_VALUE"))
                                               ? a.value(QLatin1String("RESOLVED_VALUE")).toString()
                                               : value);
              if (value.contains(QLatin1String("$(")))
                node.unresolved.insert(name, value);
            } else if (child == QLatin1String("XFORM_ATTR")) {
              transformerAttributes[attr(xml, "PORT")].append(
                  {attr(xml, "ATTR_NAME"), attr(xml, "ATTR_TYPE")});
            }
            xml.skipCurrentElement();
          }
          // Done after all the children are read, so an XFORM_ATTR may stand before or after the
          // PORT it names.
          for (int i = 0; i < node.ports.size(); ++i)
            node.ports[i].attributes = transformerAttributes.value(portOwners.at(i));
          nodeList.append(node);
        }
      } else if (section == QLatin1String("SUBDOCUMENT_IOS")) {
        // An input node gives the instance's input port of its name to the
        // definition's connections; an output node takes them to the
        // instance's output port.
        while (xml.readNextStartElement()) {
          Node node;
          node.id = attr(xml, "ID");
          node.uid = attr(xml, "UID");
          node.name = attr(xml, "NAME");
          node.io = attr(xml, "IS_SOURCE") == QLatin1String("true") ? 1 : 2;
          Port port;
          port.name = node.name;
          // The direction is seen from inside the definition: an input node named "Points" has io
          // 1 and the port "out:Points", because it feeds the nodes there.
          port.output = node.io == 1;
          port.key = (port.output ? QStringLiteral("out:") : QStringLiteral("in:")) + node.name;
          node.ports.append(port);
          // Must be read before skipCurrentElement, which moves the reader on to the end tag,
          // where there are no attributes.
          const bool loop = attr(xml, "IS_LOOP") == QLatin1String("true");
          xml.skipCurrentElement();
          if (!loop)
            nodeList.append(node);
        }
      } else if (section == QLatin1String("FEAT_LINKS")) {
        while (xml.readNextStartElement()) {
          Link link;
          link.id = attr(xml, "ID");
          link.sourceNode = attr(xml, "SOURCE_NODE");
          link.sourcePort = attr(xml, "SOURCE_PORT_DESC");
          link.targetNode = attr(xml, "TARGET_NODE");
          link.targetPort = attr(xml, "TARGET_PORT_DESC");
          link.enabled = isTrue(xml.attributes().value(QLatin1String("ENABLED")));
          while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("BREAKPOINT")) {
              // Set even for a breakpoint that is switched off; breakpointEnabled tells the two
              // apart.
              link.hasBreakpoint = true;
              link.breakpointEnabled = isTrue(xml.attributes().value(QLatin1String("ENABLED")));
              // This loop runs to the end of the BREAKPOINT element, so no skip follows it, unlike
              // in the branch for other elements.
              while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("PROPERTY"))
                  link.breakpointProperties.insert(attr(xml, "NAME"), attr(xml, "VALUE"));
                xml.skipCurrentElement();
              }
            } else {
              xml.skipCurrentElement();
            }
          }
          linkList.append(link);
        }
      } else {
        // An unknown section is passed over rather than refused.
        xml.skipCurrentElement();
      }
    }
  };

  // A root of another name is raised as a reader error further down, so it leaves by the same
  // report as broken XML.
  if (xml.readNextStartElement() && xml.name() == QLatin1String("WORKSPACE")) {
    while (xml.readNextStartElement()) {
      if (xml.name() == QLatin1String("DOCUMENT")) {
        readDocument(nullptr);
      } else if (xml.name() == QLatin1String("SUBDOCUMENTS")) {
        while (xml.readNextStartElement()) {
          if (xml.name() != QLatin1String("SUBDOCUMENT")) {
            xml.skipCurrentElement();
            continue;
          }
          Definition def;
          readDocument(&def);
          // Definitions are keyed by title: one without a title is dropped, and of two with the
          // same title the first is kept.
          if (!def.title.isEmpty() && !definitions.contains(def.title))
            definitions.insert(def.title, def);
        }
      } else if (xml.name() == QLatin1String("RUN")) {
        // Set apart from the attributes, so a RUN element without any still counts as present.
        hasRun = true;
        for (const QXmlStreamAttribute& a : xml.attributes())
          run.insert(a.name().toString(), a.value().toString());
        xml.skipCurrentElement();
      } else {
        xml.skipCurrentElement();
      }
    }
  } else if (!xml.hasError()) {
    xml.raiseError(QStringLiteral("the root element is not WORKSPACE"));
  }
  if (xml.hasError()) {
    *error = QStringLiteral("The translation file %1 is damaged (line %2): %3")
                 .arg(path)
                 .arg(xml.lineNumber() + 1)
                 .arg(xml.errorString());
    return false;
  }
  // Feature types come before transformers whatever the order of their sections. On a failed read
  // nodes is not assigned, though other members may already be partly filled.
  nodes = featureTypes + transformers;
  return true;
}
