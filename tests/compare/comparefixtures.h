#pragma once
// Workspaces for the compare-mode tests, made from the sample by text edits
// so that every change is known: the right side changes the user parameter
// SOURCE_DIR, the Logger's prefix, and adds a second Logger connected to
// the first.

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QString>

namespace comparefixtures {

// Opens a navigator's group of all transformers, closed at first, as a
// user does to see the entries listed. A tree view of any kind: the
// process tests link no widgets.
template <class TreeView>
void openTransformersGroup(TreeView* tree)
{
  QAbstractItemModel* model = tree->model();
  for (int row = 0; row < model->rowCount(); ++row)
    if (const QModelIndex index = model->index(row, 0); index.data().toString().startsWith("Transformers"))
      tree->expand(index);
}

inline QByteArray sampleBytes()
{
  QFile f(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw");
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray changedBytes()
{
  QByteArray bytes = sampleBytes();
  bytes.replace("DEFAULT_VALUE=\"data\" VALUE=\"data\"/>", "DEFAULT_VALUE=\"data\" VALUE=\"data2\"/>");
  bytes.replace("PARM_VALUE=\"outside zone\"", "PARM_VALUE=\"outside\"");
  bytes.replace("NEXT_ID=\"21\"", "NEXT_ID=\"32\"");
  const QByteArray added = "      <TRANSFORMER ID=\"30\" UID=\"64-30\" TYPE=\"Logger\" VERSION=\"1\" "
                           "NAME=\"Logger_2\" POSITION=\"2600 "
                           "-220\" SIZE=\"-1 -1\" ENABLED=\"true\" COLLAPSED=\"false\" "
                           "PARMS_EDITED=\"false\" LAST_PARM_EDIT=\"24000\" "
                           "EXECUTION_IDX=\"0\" NEXT_CHILD=\"3\">\n"
                           "        <XFORM_PARM PARM_NAME=\"XFORMER_NAME\" PARM_VALUE=\"Logger_2\"/>\n"
                           "        <XFORM_PARM PARM_NAME=\"LOG_PREFIX\" PARM_VALUE=\"second\"/>\n"
                           "        <PORT ID=\"30.1\" DIR=\"in\" NAME=\"Input\"/>\n"
                           "        <PORT ID=\"30.2\" DIR=\"out\" NAME=\"Logged\"/>\n"
                           "      </TRANSFORMER>\n"
                           "    </TRANSFORMERS>";
  const int transformersEnd = bytes.indexOf("    </TRANSFORMERS>");
  bytes.replace(transformersEnd, int(qstrlen("    </TRANSFORMERS>")), added);
  const QByteArray link = "    <FEAT_LINKS>\n      <FEAT_LINK ID=\"31\" UID=\"256-31\" SOURCE_NODE=\"5\" "
                          "SOURCE_PORT_DESC=\"out:Logged\" "
                          "TARGET_NODE=\"30\" TARGET_PORT_DESC=\"in:Input\" ENABLED=\"true\" "
                          "HIDDEN=\"false\" EXECUTION_IDX=\"0\" "
                          "NEXT_CHILD=\"1\"/>";
  const int linksStart = bytes.indexOf("    <FEAT_LINKS>");
  bytes.replace(linksStart, int(qstrlen("    <FEAT_LINKS>")), link);
  return bytes;
}

// The sample as a colleague might change it: the Logger deleted and a
// Logger_2 added, the connection that led to the Logger moved to Logger_2,
// the Clipper's Merge Attributes switched off, the user parameter
// SOURCE_DIR changed and the custom transformer's test edited.
inline QByteArray colleagueBytes()
{
  QByteArray bytes = sampleBytes();
  const int logger = bytes.indexOf("      <TRANSFORMER ID=\"5\"");
  const QByteArray end = "</TRANSFORMER>\n";
  const int loggerEnd = bytes.indexOf(end, logger) + int(end.size());
  bytes.remove(logger, loggerEnd - logger);
  const QByteArray added = "      <TRANSFORMER ID=\"30\" UID=\"64-30\" TYPE=\"Logger\" VERSION=\"1\" "
                           "NAME=\"Logger_2\" POSITION=\"2600 -220\" SIZE=\"-1 -1\" ENABLED=\"true\" "
                           "COLLAPSED=\"false\" PARMS_EDITED=\"false\" LAST_PARM_EDIT=\"24000\" "
                           "EXECUTION_IDX=\"0\" NEXT_CHILD=\"3\">\n"
                           "        <XFORM_PARM PARM_NAME=\"XFORMER_NAME\" PARM_VALUE=\"Logger_2\"/>\n"
                           "        <XFORM_PARM PARM_NAME=\"LOG_PREFIX\" PARM_VALUE=\"second\"/>\n"
                           "        <PORT ID=\"30.1\" DIR=\"in\" NAME=\"Input\"/>\n"
                           "        <PORT ID=\"30.2\" DIR=\"out\" NAME=\"Logged\"/>\n"
                           "      </TRANSFORMER>\n"
                           "    </TRANSFORMERS>";
  const int transformersEnd = bytes.indexOf("    </TRANSFORMERS>");
  bytes.replace(transformersEnd, int(qstrlen("    </TRANSFORMERS>")), added);
  bytes.replace("SOURCE_PORT_DESC=\"out:Outside\" TARGET_NODE=\"5\"",
                "SOURCE_PORT_DESC=\"out:Outside\" TARGET_NODE=\"30\"");
  bytes.replace("PARM_NAME=\"MERGE_ATTRIBUTES\" PARM_VALUE=\"YES\"",
                "PARM_NAME=\"MERGE_ATTRIBUTES\" PARM_VALUE=\"NO\"");
  bytes.replace("DEFAULT_VALUE=\"data\" VALUE=\"data\"/>", "DEFAULT_VALUE=\"data\" VALUE=\"data2\"/>");
  bytes.replace("PARM_VALUE=\"@Value(ZONE) = A\"", "PARM_VALUE=\"@Value(ZONE) = B\"");
  bytes.replace("NEXT_ID=\"21\"", "NEXT_ID=\"32\"");
  return bytes;
}

// The changed workspace with its Logger re-created under the same name:
// the two sides hold a Logger each under different keys.
inline QByteArray rekeyedBytes()
{
  QByteArray bytes = changedBytes();
  bytes.replace("UID=\"64-5\"", "UID=\"64-95\"");
  return bytes;
}

inline QString write(const QDir& dir, const QString& name, const QByteArray& bytes)
{
  const QString path = dir.filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return QString();
  f.write(bytes);
  return QDir::toNativeSeparators(path);
}

// candidateAttributeBytes() with one connection more between nodes both sides hold (the
// roads into the Clipper's candidates), carrying everything a connection
// can: a breakpoint with a condition, a test clause and a hit count, a
// style, two route points and an attribute connection.
// The sample with the attribute NAME exposed at the Clipper's candidates,
// the left side of connectionBytes().
inline QByteArray candidateAttributeBytes()
{
  QByteArray bytes = sampleBytes();
  const int clipper = bytes.indexOf("<TRANSFORMER ID=\"4\"");
  const int serial = bytes.indexOf("NEXT_CHILD=\"6\"", clipper);
  bytes.replace(serial, int(qstrlen("NEXT_CHILD=\"6\"")), "NEXT_CHILD=\"7\"");
  bytes.replace("        <PORT ID=\"4.5\" DIR=\"out\" NAME=\"&lt;Rejected&gt;\"/>\n",
                "        <PORT ID=\"4.5\" DIR=\"out\" NAME=\"&lt;Rejected&gt;\"/>\n"
                "        <XFORM_ATTR ID=\"4.6\" PORT=\"4.2\" ATTR_NAME=\"NAME\" ATTR_TYPE=\"vex_char(80)\" "
                "FORMAT_TYPE=\"\" ATTR_HAS_PORT=\"true\" UID=\"64-4.6\"/>\n");
  return bytes;
}

inline QByteArray connectionBytes()
{
  QByteArray bytes = candidateAttributeBytes();
  bytes.replace("NEXT_ID=\"21\"", "NEXT_ID=\"32\"");
  const QByteArray link =
      "      <FEAT_LINK ID=\"30\" UID=\"256-30\" SOURCE_NODE=\"1\" SOURCE_PORT_DESC=\"out:roads\" "
      "TARGET_NODE=\"4\" TARGET_PORT_DESC=\"in:Candidate\" ENABLED=\"true\" HIDDEN=\"false\" "
      "LINK_STYLE_NAME=\"Dashed red\" COLOUR=\"200,30,40,255\" PEN_WIDTH=\"3\" PEN_STYLE=\"2\" "
      "EXECUTION_IDX=\"1\" EXTRA_POINTS=\"400 80;900 80\" NEXT_CHILD=\"4\">\n"
      "        <BREAKPOINT ID=\"30.3\" ENABLED=\"false\">\n"
      "          <PROPERTY NAME=\"NAME\" VALUE=\"Long roads\"/>\n"
      "          <PROPERTY NAME=\"ACTION\" VALUE=\"PAUSE\"/>\n"
      "          <PROPERTY NAME=\"CONDITION\" VALUE=\"TEST\"/>\n"
      "          <PROPERTY NAME=\"TEST_CLAUSE\" VALUE=\"@Value(ROAD_ID) &gt; 100\"/>\n"
      "          <PROPERTY NAME=\"HITCOUNT\" VALUE=\"HITCOUNT &gt;= 3\"/>\n"
      "        </BREAKPOINT>\n"
      "      </FEAT_LINK>\n"
      "    </FEAT_LINKS>";
  const int linksEnd = bytes.indexOf("    </FEAT_LINKS>");
  bytes.replace(linksEnd, int(qstrlen("    </FEAT_LINKS>")), link);
  const QByteArray attribute =
      "      <ATTR_LINK ID=\"31\" UID=\"512-31\" FEAT_LINK=\"30\" SOURCE_NODE=\"1\" "
      "SOURCE_PORT_DESC=\"out:roads:NAME\" TARGET_NODE=\"4\" TARGET_PORT_DESC=\"in:Candidate:NAME\"/>\n"
      "    </ATTR_LINKS>";
  const int attributesEnd = bytes.indexOf("    </ATTR_LINKS>");
  bytes.replace(attributesEnd, int(qstrlen("    </ATTR_LINKS>")), attribute);
  return bytes;
}

} // namespace comparefixtures
