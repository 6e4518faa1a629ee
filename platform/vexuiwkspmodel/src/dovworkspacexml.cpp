#include "dovworkspacexml.h"

#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include "vexuicore/services.h"

#include <QBuffer>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

const QByteArray DovWorkspaceXml::kFirstLine = QByteArrayLiteral("VXW0001");

namespace {
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

QString boolText(bool value) { return value ? kTrue : kFalse; }

QString numberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

QString pointText(QPointF p) { return numberText(p.x()) + QLatin1Char(' ') + numberText(p.y()); }

QPointF parsePoint(const QString& text)
{
  const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.size() != 2)
    return {};
  return {parts[0].toDouble(), parts[1].toDouble()};
}

// Element text with carriage returns kept: a parser turns a raw CR LF into
// LF, so every CR is written as a character reference.
void writeTextElement(QXmlStreamWriter& w, const QString& name, const QString& text)
{
  w.writeStartElement(name);
  const QStringList parts = text.split(QLatin1Char('\r'));
  for (int i = 0; i < parts.size(); ++i) {
    if (i > 0)
      w.writeEntityReference(QStringLiteral("#13"));
    if (!parts[i].isEmpty())
      w.writeCharacters(parts[i]);
  }
  w.writeEndElement();
}

void writeProperty(QXmlStreamWriter& w, const QString& name, const QString& value)
{
  w.writeEmptyElement(QStringLiteral("PROPERTY"));
  w.writeAttribute(QStringLiteral("NAME"), name);
  w.writeAttribute(QStringLiteral("VALUE"), value);
}

void writeDocumentBody(QXmlStreamWriter& w, const DovDoc& doc)
{
  w.writeAttribute(QStringLiteral("TITLE"), doc.title());
  w.writeAttribute(QStringLiteral("GUID"), doc.guid());
  w.writeAttribute(QStringLiteral("IS_VISIBLE"), boolText(doc.isVisible()));
  w.writeAttribute(QStringLiteral("ZOOM_SCALE"), QString::number(doc.zoomScale()));
  w.writeAttribute(QStringLiteral("VIEW_POSITION"), pointText(doc.viewPosition()));
  w.writeAttribute(QStringLiteral("UID"), doc.persistentKey());
  if (auto* sub = dynamic_cast<const DovSubDoc*>(&doc))
    w.writeAttribute(QStringLiteral("KIND"), QString::number(sub->subDocKind()));

  const QList<DovDocumentSetting> settings = doc.settings();
  if (!settings.isEmpty()) {
    w.writeStartElement(QStringLiteral("PROPERTIES"));
    for (const DovDocumentSetting& s : settings) {
      w.writeEmptyElement(QStringLiteral("PROPERTY"));
      w.writeAttribute(QStringLiteral("NAME"), s.name);
      w.writeAttribute(QStringLiteral("VALUE"), s.value);
      if (!s.guiLine.isEmpty())
        w.writeAttribute(QStringLiteral("GUI_LINE"), s.guiLine);
      if (!s.defaultValue.isEmpty())
        w.writeAttribute(QStringLiteral("DEFAULT_VALUE"), s.defaultValue);
    }
    w.writeEndElement();
  }

  const QList<GlobalParameterRecord> parameters = doc.globalParameterMgr()->records();
  if (!parameters.isEmpty()) {
    w.writeStartElement(QStringLiteral("GLOBAL_PARAMETERS"));
    for (const GlobalParameterRecord& p : parameters) {
      w.writeStartElement(QStringLiteral("GLOBAL_PARAMETER"));
      w.writeAttribute(QStringLiteral("NAME"), p.name);
      w.writeAttribute(QStringLiteral("KIND"), QString::number(p.kind));
      w.writeAttribute(QStringLiteral("SCOPE"), QString::number(p.scope));
      if (!p.group.isEmpty())
        w.writeAttribute(QStringLiteral("GROUP"), p.group);
      if (p.isGroup)
        w.writeAttribute(QStringLiteral("IS_GROUP"), kTrue);
      if (!p.guiLine.isEmpty())
        w.writeAttribute(QStringLiteral("GUI_LINE"), p.guiLine);
      if (!p.defaultValue.isEmpty())
        w.writeAttribute(QStringLiteral("DEFAULT_VALUE"), p.defaultValue);
      w.writeAttribute(QStringLiteral("VALUE"), p.value);
      if (p.localOverride)
        w.writeAttribute(QStringLiteral("LOCAL_OVERRIDE"), *p.localOverride);
      if (!p.uid.isEmpty())
        w.writeAttribute(QStringLiteral("UID"), p.uid);
      if (!p.condition.isEmpty())
        writeTextElement(w, QStringLiteral("CONDITION"), p.condition);
      w.writeEndElement();
    }
    w.writeEndElement();
  }
}

bool isTrue(const QXmlStreamAttributes& a, const QString& name, bool fallback)
{
  if (!a.hasAttribute(name))
    return fallback;
  return a.value(name).compare(kTrue, Qt::CaseInsensitive) == 0;
}

int intAttribute(const QXmlStreamAttributes& a, const QString& name, int fallback)
{
  bool ok = false;
  const int v = a.value(name).toInt(&ok);
  return ok ? v : fallback;
}

void readProperties(QXmlStreamReader& r, QList<DovDocumentSetting>& out)
{
  while (r.readNextStartElement()) {
    if (r.name() == QLatin1String("PROPERTY")) {
      const QXmlStreamAttributes a = r.attributes();
      out.append({a.value(QStringLiteral("NAME")).toString(), a.value(QStringLiteral("VALUE")).toString(),
                  a.value(QStringLiteral("GUI_LINE")).toString(),
                  a.value(QStringLiteral("DEFAULT_VALUE")).toString()});
    }
    r.skipCurrentElement();
  }
}

void readGlobalParameters(QXmlStreamReader& r, QList<GlobalParameterRecord>& out)
{
  while (r.readNextStartElement()) {
    if (r.name() != QLatin1String("GLOBAL_PARAMETER")) {
      r.skipCurrentElement();
      continue;
    }
    const QXmlStreamAttributes a = r.attributes();
    GlobalParameterRecord p;
    p.name = a.value(QStringLiteral("NAME")).toString();
    p.kind = intAttribute(a, QStringLiteral("KIND"), UserParameterKind);
    p.scope = intAttribute(a, QStringLiteral("SCOPE"), PublishedScope);
    p.group = a.value(QStringLiteral("GROUP")).toString();
    p.isGroup = isTrue(a, QStringLiteral("IS_GROUP"), false);
    p.guiLine = a.value(QStringLiteral("GUI_LINE")).toString();
    p.defaultValue = a.value(QStringLiteral("DEFAULT_VALUE")).toString();
    p.value = a.value(QStringLiteral("VALUE")).toString();
    if (a.hasAttribute(QStringLiteral("LOCAL_OVERRIDE")))
      p.localOverride = a.value(QStringLiteral("LOCAL_OVERRIDE")).toString();
    p.uid = a.value(QStringLiteral("UID")).toString();
    while (r.readNextStartElement()) {
      if (r.name() == QLatin1String("CONDITION"))
        p.condition = r.readElementText();
      else
        r.skipCurrentElement();
    }
    out.append(p);
  }
}

void readDocument(QXmlStreamReader& r, DovWorkspaceXml::StagedDocument& doc)
{
  const QXmlStreamAttributes a = r.attributes();
  doc.title = a.value(QStringLiteral("TITLE")).toString();
  doc.guid = a.value(QStringLiteral("GUID")).toString();
  doc.uid = a.value(QStringLiteral("UID")).toString();
  doc.visible = isTrue(a, QStringLiteral("IS_VISIBLE"), true);
  doc.zoomScale = intAttribute(a, QStringLiteral("ZOOM_SCALE"), 100);
  doc.viewPosition = parsePoint(a.value(QStringLiteral("VIEW_POSITION")).toString());
  doc.kind = intAttribute(a, QStringLiteral("KIND"), 2);
  while (r.readNextStartElement()) {
    if (r.name() == QLatin1String("PROPERTIES"))
      readProperties(r, doc.settings);
    else if (r.name() == QLatin1String("GLOBAL_PARAMETERS"))
      readGlobalParameters(r, doc.parameters);
    else
      r.skipCurrentElement();  // objects of later model steps, unknown elements
  }
}

void applyDocument(DovDoc& doc, const DovWorkspaceXml::StagedDocument& staged)
{
  doc.setGuid(staged.guid);
  doc.setZoomScale(staged.zoomScale);
  doc.setViewPosition(staged.viewPosition);
  for (const DovDocumentSetting& s : staged.settings) {
    doc.setParameterValue(s.name, s.value, false);
    if (!s.guiLine.isEmpty() || !s.defaultValue.isEmpty())
      doc.setSettingDefinition(s.name, s.guiLine, s.defaultValue);
  }
  doc.globalParameterMgr()->setRecords(staged.parameters);
}
} // namespace

QString DovWorkspaceXml::StagedWorkspace::primarySetting(const QString& name) const
{
  const StagedDocument* primary = main ? &*main : (subDocuments.isEmpty() ? nullptr : &subDocuments.first());
  if (!primary)
    return QString();
  for (const DovDocumentSetting& s : primary->settings)
    if (s.name == name)
      return s.value;
  return QString();
}

QByteArray DovWorkspaceXml::write(const DovSuperDoc& superDoc, const WriteOptions& options)
{
  QByteArray bytes = kFirstLine + '\n';
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly | QIODevice::Append);
  QXmlStreamWriter w(&buffer);
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(2);
  w.writeStartDocument();
  if (superDoc.documentType() == DovSuperDoc::CustomFormatType) {
    // The two name lines an installer rewrites when it renames the format.
    w.writeComment(QStringLiteral(" # FORMAT 1 %1 ").arg(superDoc.vdsFormatName()));
    w.writeComment(QStringLiteral(" MACRO WORKSPACE_NAME %1 ").arg(superDoc.vdsFormatName()));
  }
  w.writeStartElement(QStringLiteral("WORKSPACE"));
  w.writeAttribute(QStringLiteral("FORMAT_VERSION"), QStringLiteral("1"));
  w.writeAttribute(QStringLiteral("VEX_BUILD_NUM"), QString::number(ui::core::programBuildNumber()));
  w.writeAttribute(QStringLiteral("TYPE"), QString::number(superDoc.documentType()));
  w.writeAttribute(QStringLiteral("NEXT_ID"), QString::number(superDoc.m_nextId));

  w.writeStartElement(QStringLiteral("DOCUMENT_SETTINGS"));
  writeProperty(w, QStringLiteral("EXPLICIT_BOOKMARK_ORDER"), boolText(superDoc.bookmarkDocumentOrder));
  writeProperty(w, QStringLiteral("STRICT_PARAMETER_VALIDATION"), boolText(superDoc.m_strictValidation));
  if (!superDoc.m_vdsFormatName.isEmpty())
    writeProperty(w, QStringLiteral("VDS_FORMAT_NAME"), superDoc.m_vdsFormatName);
  if (superDoc.mainDocument() && !superDoc.mainDocument()->primaryReader().isEmpty())
    writeProperty(w, QStringLiteral("PRIMARY_READER"), superDoc.mainDocument()->primaryReader());
  QList<int> kinds = superDoc.m_showHide.keys();
  std::sort(kinds.begin(), kinds.end());
  for (int kind : kinds)
    writeProperty(w, QStringLiteral("SHOW_KIND_%1").arg(kind), boolText(superDoc.m_showHide.value(kind)));
  for (const auto& setting : superDoc.m_otherSettings)
    writeProperty(w, setting.first, setting.second);
  w.writeEndElement();

  if (const DovMainDoc* main = superDoc.mainDocument()) {
    w.writeStartElement(QStringLiteral("DOCUMENT"));
    writeDocumentBody(w, *main);
    w.writeEndElement();
  }
  const QList<DovSubDoc*> subs = superDoc.subDocuments();
  if (!subs.isEmpty()) {
    w.writeStartElement(QStringLiteral("SUBDOCUMENTS"));
    for (const DovSubDoc* sub : subs) {
      w.writeStartElement(QStringLiteral("SUBDOCUMENT"));
      writeDocumentBody(w, *sub);
      w.writeEndElement();
    }
    w.writeEndElement();
  }
  if (options.forTranslation) {
    w.writeEmptyElement(QStringLiteral("RUN"));
    w.writeAttribute(QStringLiteral("FEATURE_COUNTS"), boolText(superDoc.recordFeatureCounts));
    if (!options.inspectorFolder.isEmpty())
      w.writeAttribute(QStringLiteral("INSPECTOR_FOLDER"), options.inspectorFolder);
  }
  w.writeEndElement();
  w.writeEndDocument();
  buffer.close();
  return bytes;
}

bool DovWorkspaceXml::writeFile(const DovSuperDoc& superDoc, const QString& path, const WriteOptions& options,
                                QString& error)
{
  QString reason;
  if (DovModelTestHooks::takeSaveFailure(path, reason)) {
    error = reason;
    return false;
  }
  const QByteArray bytes = write(superDoc, options);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = QStringLiteral("Cannot save %1: %2").arg(path, file.errorString());
    return false;
  }
  if (file.write(bytes) != bytes.size()) {
    error = QStringLiteral("Cannot save %1: %2").arg(path, file.errorString());
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = QStringLiteral("Cannot save %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

bool DovWorkspaceXml::read(const QByteArray& bytes, StagedWorkspace& out, QString& error)
{
  const int lineEnd = bytes.indexOf('\n');
  QByteArray firstLine = lineEnd < 0 ? bytes : bytes.left(lineEnd);
  if (firstLine.endsWith('\r'))
    firstLine.chop(1);
  if (firstLine != kFirstLine || lineEnd < 0) {
    error = QStringLiteral("Not a workspace file");
    return false;
  }

  StagedWorkspace staged;
  QXmlStreamReader r(bytes.mid(lineEnd + 1));
  if (!r.readNextStartElement()) {
    error = r.hasError() ? QStringLiteral("The workspace file is damaged: %1 (line %2)")
                               .arg(r.errorString())
                               .arg(r.lineNumber() + 1)
                         : QStringLiteral("Not a workspace file");
    return false;
  }
  if (r.name() != QLatin1String("WORKSPACE")) {
    error = QStringLiteral("Not a workspace file");
    return false;
  }
  const QXmlStreamAttributes root = r.attributes();
  staged.formatVersion = intAttribute(root, QStringLiteral("FORMAT_VERSION"), 1);
  if (staged.formatVersion > 1) {
    error = QStringLiteral("Workspace written by a newer format version");
    return false;
  }
  staged.buildNumber = intAttribute(root, QStringLiteral("VEX_BUILD_NUM"), -1);
  staged.type = intAttribute(root, QStringLiteral("TYPE"), 0);
  bool ok = false;
  staged.nextId = root.value(QStringLiteral("NEXT_ID")).toULongLong(&ok);
  if (!ok || staged.nextId == 0)
    staged.nextId = 1;

  while (r.readNextStartElement()) {
    if (r.name() == QLatin1String("DOCUMENT_SETTINGS")) {
      QList<DovDocumentSetting> settings;
      readProperties(r, settings);
      for (const DovDocumentSetting& s : settings)
        staged.settings.append({s.name, s.value});
    } else if (r.name() == QLatin1String("DOCUMENT")) {
      StagedDocument doc;
      readDocument(r, doc);
      doc.title = QStringLiteral("Main");  // the main document's title never changes
      staged.main = doc;
    } else if (r.name() == QLatin1String("SUBDOCUMENTS")) {
      while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("SUBDOCUMENT")) {
          StagedDocument doc;
          readDocument(r, doc);
          staged.subDocuments.append(doc);
        } else {
          r.skipCurrentElement();
        }
      }
    } else {
      r.skipCurrentElement();
    }
  }
  // Anything after the root element must still be well-formed.
  while (!r.atEnd() && !r.hasError())
    r.readNext();
  if (r.hasError()) {
    error = QStringLiteral("The workspace file is damaged: %1 (line %2)")
                .arg(r.errorString())
                .arg(r.lineNumber() + 1);
    return false;
  }
  if (staged.type != DovSuperDoc::CustomTransformerType && !staged.main) {
    error = QStringLiteral("The workspace file has no main document");
    return false;
  }
  if (!staged.main && staged.subDocuments.isEmpty()) {
    error = QStringLiteral("The custom transformer file has no definition");
    return false;
  }
  out = staged;
  return true;
}

void DovWorkspaceXml::apply(DovSuperDoc& superDoc, const StagedWorkspace& staged, bool notify)
{
  superDoc.removeAllDocuments();
  superDoc.m_documentType = staged.type;
  superDoc.buildNumber = staged.buildNumber;
  superDoc.m_nextId = staged.nextId;
  superDoc.bookmarkDocumentOrder = false;
  superDoc.m_strictValidation = true;
  superDoc.m_vdsFormatName.clear();
  superDoc.m_showHide.clear();
  superDoc.m_otherSettings.clear();
  QString primaryReader;
  for (const auto& setting : staged.settings) {
    const QString& name = setting.first;
    const QString& value = setting.second;
    if (name == QLatin1String("EXPLICIT_BOOKMARK_ORDER"))
      superDoc.bookmarkDocumentOrder = value == kTrue;
    else if (name == QLatin1String("STRICT_PARAMETER_VALIDATION"))
      superDoc.m_strictValidation = value != kFalse;
    else if (name == QLatin1String("VDS_FORMAT_NAME"))
      superDoc.m_vdsFormatName = value;
    else if (name == QLatin1String("PRIMARY_READER"))
      primaryReader = value;
    else if (name.startsWith(QLatin1String("SHOW_KIND_")) && name.mid(10).toInt() != 0)
      superDoc.m_showHide.insert(name.mid(10).toInt(), value == kTrue);
    else
      superDoc.m_otherSettings.append(setting);
  }

  auto finish = [&](DovDoc* doc, const StagedDocument& s) {
    if (!s.uid.isEmpty())
      doc->m_key = s.uid;
    doc->m_visible = s.visible;
    applyDocument(*doc, s);
  };
  if (staged.main) {
    auto* main = new DovMainDoc(&superDoc);
    finish(main, *staged.main);
    main->setPrimaryReader(primaryReader);
    superDoc.addDocument(main, notify);
  }
  for (const StagedDocument& s : staged.subDocuments) {
    auto* sub = new DovSubDoc(&superDoc, s.title);
    sub->setSubDocKind(s.kind);
    finish(sub, s);
    superDoc.addDocument(sub, notify);
  }
}
