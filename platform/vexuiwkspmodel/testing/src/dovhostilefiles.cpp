/*
 * Generates workspace files that are well formed but extreme in one dimension, scaled by a count
 * n, to load a reader with. dovHostileWorkspace() builds the content of one document for the
 * chosen shape from the small element helpers, and dovWorkspaceAround() puts the file header,
 * settings and document element around it. The helpers paste their arguments in unescaped, so
 * callers must pass text that is already valid XML. IDs are numbered by hand, and the next-ID
 * counters have to stay above the IDs in use.
 */
#include "dovhostilefiles.h"

namespace {
// QByteArray::number() ignores the locale, so no group separators can slip into IDs or
// coordinates.
QByteArray num(qint64 v) { return QByteArray::number(v); }

// A node's position on a grid of 100 columns.
QByteArray gridPosition(int i) { return num((i % 100) * 300) + ' ' + num(-(i / 100) * 200); }

// extraAttributes follows directly on the closing quote of NEXT_CHILD, so it has to start with a
// space when it isn't empty. children must bring its own indentation and line ends. nextChild is
// one above the highest child number: ports 1 and 2 go with 3.
QByteArray transformer(int id, const QByteArray& type, const QByteArray& name, const QByteArray& position,
                       const QByteArray& extraAttributes, const QByteArray& children, int nextChild)
{
  // The start tag carries 13 attributes, a number that the XmlAttributes shape subtracts from n.
  // Adding or removing one here means changing it there. The XFORMER_NAME parameter written below
  // counts likewise in the Parameters shape.
  return "      <TRANSFORMER ID=\"" + num(id) + "\" UID=\"t-" + num(id) + "\" TYPE=\"" + type +
         "\" VERSION=\"1\" NAME=\"" + name + "\" POSITION=\"" + position +
         "\" SIZE=\"-1 -1\" ENABLED=\"true\" COLLAPSED=\"false\" PARMS_EDITED=\"false\" "
         "LAST_PARM_EDIT=\"24000\" EXECUTION_IDX=\"0\" NEXT_CHILD=\"" +
         num(nextChild) + '"' + extraAttributes +
         ">\n        <XFORM_PARM PARM_NAME=\"XFORMER_NAME\" PARM_VALUE=\"" + name + "\"/>\n" + children +
         "      </TRANSFORMER>\n";
}

// The ID joins the node's number and the child's number with a dot, so port(2, 3, "in", "In3")
// gives ID="2.3".
QByteArray port(int top, int child, const char* dir, const QByteArray& name)
{
  return "        <PORT ID=\"" + num(top) + '.' + num(child) + "\" DIR=\"" + dir + "\" NAME=\"" + name +
         "\"/>\n";
}

// content must end with a line break, or the closing tag lands on its last line.
QByteArray group(const char* tag, const QByteArray& content)
{
  return QByteArray("    <") + tag + ">\n" + content + "    </" + tag + ">\n";
}
} // namespace

// Written out by hand, as C++ can't list the values of an enum. A shape missing here is passed
// over by whoever loops over the list, even when the switches below handle it.
QList<DovHostileShape> dovHostileShapes()
{
  return {DovHostileShape::Transformers,  DovHostileShape::Bookmarks,   DovHostileShape::Ports,
          DovHostileShape::Parameters,    DovHostileShape::HeaderLines, DovHostileShape::FeatureAttributes,
          DovHostileShape::XmlAttributes, DovHostileShape::LongText,    DovHostileShape::DeepNesting,
          DovHostileShape::StackedNodes};
}

QString dovHostileShapeName(DovHostileShape shape)
{
  // There is no default branch, so a compiler can warn when an enum value has no case. A value
  // outside the enum falls through to the null string at the end.
  switch (shape) {
  case DovHostileShape::Transformers:
    return QStringLiteral("transformers");
  case DovHostileShape::Bookmarks:
    return QStringLiteral("bookmarks");
  case DovHostileShape::Ports:
    return QStringLiteral("ports");
  case DovHostileShape::Parameters:
    return QStringLiteral("parameters");
  case DovHostileShape::HeaderLines:
    return QStringLiteral("header lines");
  case DovHostileShape::FeatureAttributes:
    return QStringLiteral("feature attributes");
  case DovHostileShape::XmlAttributes:
    return QStringLiteral("xml attributes");
  case DovHostileShape::LongText:
    return QStringLiteral("long text");
  case DovHostileShape::DeepNesting:
    return QStringLiteral("deep nesting");
  case DovHostileShape::StackedNodes:
    return QStringLiteral("stacked nodes");
  }
  return QString();
}

// nextId must be greater than any top-level ID inside documentContent, since it becomes the file's
// NEXT_ID. documentContent goes in unchanged, between the DOCUMENT tags.
QByteArray dovWorkspaceAround(const QByteArray& documentContent, int nextId)
{
  QByteArray out;
  // 1024 bytes are more than the fixed text needs, so the buffer is not reallocated while a large
  // content is copied in.
  out.reserve(documentContent.size() + 1024);
  out += "VXW0001\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<WORKSPACE FORMAT_VERSION=\"1\" VEX_BUILD_NUM=\"24627\" TYPE=\"0\" NEXT_ID=\"" +
         num(nextId) +
         "\">\n"
         "  <DOCUMENT_SETTINGS>\n"
         "    <PROPERTY NAME=\"EXPLICIT_BOOKMARK_ORDER\" VALUE=\"false\"/>\n"
         "  </DOCUMENT_SETTINGS>\n"
         "  <DOCUMENT TITLE=\"Main\" GUID=\"\" IS_VISIBLE=\"true\" ZOOM_SCALE=\"100\" VIEW_POSITION=\"0 0\" "
         "UID=\"doc-Main\">\n";
  out += documentContent;
  out += "  </DOCUMENT>\n</WORKSPACE>\n";
  return out;
}

QByteArray dovHostileWorkspace(DovHostileShape shape, int n)
{
  QByteArray content;
  // Enough for the shapes whose one top-level object has ID 1, and for HeaderLines, which has
  // none. The shapes with more objects set their own value.
  int nextId = 2;
  switch (shape) {
  case DovHostileShape::Transformers:
  case DovHostileShape::StackedNodes: {
    // Both shapes write the same nodes and differ in position alone. Stacked nodes all sit at "0
    // 0", while the others spread over the grid: node 250 is in column 50 and row 2, which gives
    // "15000 -400".
    const bool stacked = shape == DovHostileShape::StackedNodes;
    QByteArray all;
    // n is widened before the multiplication, because an int product would overflow for counts of
    // a few million.
    all.reserve(qsizetype(n) * 560);
    for (int i = 1; i <= n; ++i)
      all += transformer(i, "Logger", "Logger_" + num(i), stacked ? QByteArray("0 0") : gridPosition(i), {},
                         port(i, 1, "in", "Input") + port(i, 2, "out", "Logged"), 3);
    content = group("TRANSFORMERS", all);
    nextId = n + 1;
    break;
  }
  case DovHostileShape::Bookmarks: {
    QByteArray all;
    all.reserve(qsizetype(n) * 260);
    for (int i = 1; i <= n; ++i)
      all += "      <BOOKMARK ID=\"" + num(i) + "\" UID=\"b-" + num(i) + "\" NAME=\"Bookmark " + num(i) +
             "\" POSITION=\"" + gridPosition(i) +
             "\" SIZE=\"200 120\" COLOUR=\"255,204,102,255\" STICKY=\"false\" NAV_BEHAVIOR=\"0\" "
             "COLLAPSED=\"false\" ENABLED=\"true\" CONTENTS=\"\"/>\n";
    content = group("BOOKMARKS", all);
    nextId = n + 1;
    break;
  }
  // With n = 4, node 2 gets inputs 2.1 to 2.3 and output 2.4, so its NEXT_CHILD is 5. The three
  // links run from the one output of node 1 to an input each. They take IDs 3 to 5, since 1 and 2
  // belong to the nodes, and NEXT_ID becomes 7.
  case DovHostileShape::Ports: {
    // n PORT elements: n - 1 inputs and the output.
    const int inputs = n - 1;
    QByteArray ports;
    ports.reserve(qsizetype(n) * 60);
    for (int i = 1; i <= inputs; ++i)
      ports += port(2, i, "in", "In" + num(i));
    ports += port(2, n, "out", "Result");
    content = group("TRANSFORMERS",
                    transformer(1, "Creator", "Creator", "0 0", {}, port(1, 1, "out", "Output"), 2) +
                        transformer(2, "InlineQuerier", "InlineQuerier", "600 0", {}, ports, n + 1));
    QByteArray links;
    links.reserve(qsizetype(n) * 230);
    for (int i = 1; i <= inputs; ++i)
      links +=
          "      <FEAT_LINK ID=\"" + num(i + 2) + "\" UID=\"l-" + num(i + 2) +
          "\" SOURCE_NODE=\"1\" SOURCE_PORT_DESC=\"out:Output\" TARGET_NODE=\"2\" TARGET_PORT_DESC=\"in:In" +
          num(i) + "\" ENABLED=\"true\" HIDDEN=\"false\" EXECUTION_IDX=\"" + num(i - 1) +
          "\" NEXT_CHILD=\"1\"/>\n";
    content += group("FEAT_LINKS", links);
    nextId = n + 3;
    break;
  }
  case DovHostileShape::Parameters: {
    // n XFORM_PARM elements, XFORMER_NAME included.
    QByteArray parameters;
    parameters.reserve(qsizetype(n) * 60);
    // Stops before n because transformer() adds XFORMER_NAME itself: n = 3 writes P1 and P2 as the
    // other two.
    for (int i = 1; i < n; ++i)
      parameters +=
          "        <XFORM_PARM PARM_NAME=\"P" + num(i) + "\" PARM_VALUE=\"value " + num(i) + "\"/>\n";
    content = group("TRANSFORMERS",
                    transformer(1, "Logger", "Logger", "0 0", {},
                                parameters + port(1, 1, "in", "Input") + port(1, 2, "out", "Logged"), 3));
    break;
  }
  case DovHostileShape::HeaderLines: {
    // Built without group(), as the header is plain text in which line breaks separate the
    // entries. The first entry therefore follows the tag directly.
    QByteArray header = "    <HEADER>";
    header.reserve(qsizetype(n) * 40 + 100);
    for (int i = 1; i <= n; ++i)
      header += "DEFAULT_MACRO MACRO_" + num(i) + " value " + num(i) + '\n';
    header += "</HEADER>\n";
    content = header;
    break;
  }
  case DovHostileShape::FeatureAttributes: {
    QByteArray attributes;
    attributes.reserve(qsizetype(n) * 200);
    // Attribute IDs start at 1.2, so n attributes end at 1.(n + 1) and NEXT_CHILD has to be n + 2.
    // With n = 3 they are 1.2, 1.3 and 1.4, followed by 5.
    for (int i = 1; i <= n; ++i)
      attributes += "        <FEAT_ATTRIBUTE ID=\"1." + num(i + 1) + "\" ATTR_NAME=\"A" + num(i) +
                    "\" ATTR_TYPE=\"vex_int32\" FORMAT=\"\" FORMAT_TYPE=\"\" ATTR_HAS_PORT=\"false\" "
                    "ATTR_IS_ENABLED=\"true\" IS_USER_CREATED=\"false\" SCHEMA_ATTRIBUTE_SOURCE=\"1\"/>\n";
    content = group("FEATURE_TYPES",
                    "      <FEATURE_TYPE ID=\"1\" UID=\"f-1\" KEYWORD=\"CSV_1\" IS_SOURCE=\"true\" "
                    "FEATURE_TYPE_NAME=\"wide\" POSITION=\"0 0\" SIZE=\"-1 -1\" ENABLED=\"true\" "
                    "COLLAPSED=\"false\" NEXT_CHILD=\"" +
                        num(n + 2) + "\">\n" + attributes + "      </FEATURE_TYPE>\n");
    break;
  }
  case DovHostileShape::XmlAttributes: {
    // n XML attributes in all, the 13 of every transformer included.
    QByteArray extra;
    extra.reserve(qsizetype(n) * 16);
    // n = 1000 adds X1 to X987. Up to n = 13 nothing is added and the tag keeps its 13 attributes.
    // The names are numbered because XML forbids the same attribute twice in one tag.
    for (int i = 1; i <= n - 13; ++i)
      extra += " X" + num(i) + "=\"" + num(i) + '"';
    content = group("TRANSFORMERS", transformer(1, "Logger", "Logger", "0 0", extra,
                                                port(1, 1, "in", "Input") + port(1, 2, "out", "Logged"), 3));
    break;
  }
  case DovHostileShape::LongText: {
    QByteArray text;
    text.reserve(qsizetype(n) * 48);
    // The angle brackets are escaped, so a parser sees one long text value here and not n child
    // elements.
    for (int i = 1; i <= n; ++i)
      text += "&lt;p&gt;Line " + num(i) + " of a long note.&lt;/p&gt;\n";
    content = group("COMMENTS", "      <COMMENT ID=\"1\" UID=\"c-1\" INFO_NODE=\"false\" POSITION=\"0 0\" "
                                "SIZE=\"200 60\" SIZE_POLICY=\"10\" CUSTOM_USER_COLOR=\"false\">\n"
                                "        <COMMENT_VALUE>" +
                                    text + "</COMMENT_VALUE>\n      </COMMENT>\n");
    break;
  }
  case DovHostileShape::DeepNesting: {
    QByteArray nested;
    nested.reserve(qsizetype(n) * 8);
    // Opening all tags before closing them gives the depth: n = 2 yields <X><X></X></X>, where a
    // single loop would yield siblings.
    for (int i = 0; i < n; ++i)
      nested += "<X>";
    for (int i = 0; i < n; ++i)
      nested += "</X>";
    content = group("BOOKMARKS", "      <BOOKMARK ID=\"1\" UID=\"b-1\" NAME=\"Deep\" POSITION=\"0 0\" "
                                 "SIZE=\"200 120\" CONTENTS=\"\">" +
                                     nested + "</BOOKMARK>\n");
    break;
  }
  }
  return dovWorkspaceAround(content, nextId);
}
