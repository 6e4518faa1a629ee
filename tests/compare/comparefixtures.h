#pragma once
// Workspaces for the compare-mode tests, made from the sample by text edits
// so that every change is known: the right side changes the user parameter
// SOURCE_DIR, the Logger's prefix, and adds a second Logger connected to
// the first.

#include <QDir>
#include <QFile>
#include <QString>

namespace comparefixtures {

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

inline QString write(const QDir& dir, const QString& name, const QByteArray& bytes)
{
  const QString path = dir.filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return QString();
  f.write(bytes);
  return QDir::toNativeSeparators(path);
}

} // namespace comparefixtures
