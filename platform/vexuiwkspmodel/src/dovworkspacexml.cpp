#include "dovworkspacexml.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovmodelxml.h"
#include "dovobject.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include "vexuicore/services.h"

#include <QSaveFile>
#include <algorithm>
#include <cmath>

const QByteArray DovWorkspaceXml::kFirstLine = QByteArrayLiteral("VXW0001");

namespace {
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");
QString boolText(bool value) { return value ? kTrue : kFalse; }

void writeProperty(DovXmlElement* parent, const QString& name, const QString& value)
{
  DovXmlElement* p = parent->add(QStringLiteral("PROPERTY"));
  p->set(QStringLiteral("NAME"), name);
  p->set(QStringLiteral("VALUE"), value);
}
} // namespace

QString DovWorkspaceXml::StagedWorkspace::primarySetting(const QString& name) const
{
  const DovXmlElement* primary = main ? main : (subDocuments.isEmpty() ? nullptr : subDocuments.first());
  if (!primary)
    return QString();
  if (const DovXmlElement* pe = primary->child(QStringLiteral("PROPERTIES")))
    for (const DovXmlElement* p : pe->childrenNamed(QStringLiteral("PROPERTY")))
      if (p->attr(QStringLiteral("NAME")) == name)
        return p->attr(QStringLiteral("VALUE"));
  return QString();
}

std::unique_ptr<DovXmlElement> DovWorkspaceXml::buildTree(const DovSuperDoc& superDoc, const WriteOptions& options)
{
  auto root = std::make_unique<DovXmlElement>(QStringLiteral("WORKSPACE"));
  root->set(QStringLiteral("FORMAT_VERSION"), QStringLiteral("1"));
  root->set(QStringLiteral("VEX_BUILD_NUM"), QString::number(ui::core::programBuildNumber()));
  root->set(QStringLiteral("TYPE"), QString::number(superDoc.documentType()));
  root->set(QStringLiteral("NEXT_ID"), QString::number(superDoc.m_nextId));

  DovXmlElement* settings = root->add(QStringLiteral("DOCUMENT_SETTINGS"));
  writeProperty(settings, QStringLiteral("EXPLICIT_BOOKMARK_ORDER"), boolText(superDoc.bookmarkDocumentOrder));
  writeProperty(settings, QStringLiteral("STRICT_PARAMETER_VALIDATION"), boolText(superDoc.m_strictValidation));
  if (!superDoc.m_vdsFormatName.isEmpty())
    writeProperty(settings, QStringLiteral("VDS_FORMAT_NAME"), superDoc.m_vdsFormatName);
  if (superDoc.mainDocument() && !superDoc.mainDocument()->primaryReader().isEmpty())
    writeProperty(settings, QStringLiteral("PRIMARY_READER"), superDoc.mainDocument()->primaryReader());
  QList<int> kinds = superDoc.m_showHide.keys();
  std::sort(kinds.begin(), kinds.end());
  for (int kind : kinds)
    writeProperty(settings, QStringLiteral("SHOW_KIND_%1").arg(kind), boolText(superDoc.m_showHide.value(kind)));
  for (const auto& setting : superDoc.m_otherSettings)
    writeProperty(settings, setting.first, setting.second);

  const dovxml::WriteSelection all;
  if (const DovMainDoc* main = superDoc.mainDocument())
    dovxml::writeDocument(root->add(QStringLiteral("DOCUMENT")), *main, all);
  const QList<DovSubDoc*> subs = superDoc.subDocuments();
  if (!subs.isEmpty()) {
    DovXmlElement* se = root->add(QStringLiteral("SUBDOCUMENTS"));
    for (const DovSubDoc* sub : subs)
      dovxml::writeDocument(se->add(QStringLiteral("SUBDOCUMENT")), *sub, all);
  }
  if (options.forTranslation) {
    DovXmlElement* run = root->add(QStringLiteral("RUN"));
    QStringList ids;
    for (const DovObject* o : superDoc.objectsToRun)
      if (o)
        ids << dovxml::idText(o->id());
    if (!ids.isEmpty())
      run->set(QStringLiteral("OBJECTS"), ids.join(QLatin1Char(' ')));
    run->set(QStringLiteral("FEATURE_COUNTS"), boolText(superDoc.recordFeatureCounts));
    run->setIfNotEmpty(QStringLiteral("INSPECTOR_FOLDER"), options.inspectorFolder);
  }
  return root;
}

QByteArray DovWorkspaceXml::write(const DovSuperDoc& superDoc, const WriteOptions& options)
{
  QStringList comments;
  if (superDoc.documentType() == DovSuperDoc::CustomFormatType) {
    // The two name lines an installer rewrites when it renames the format.
    comments << QStringLiteral(" # FORMAT 1 %1 ").arg(superDoc.vdsFormatName())
             << QStringLiteral(" MACRO WORKSPACE_NAME %1 ").arg(superDoc.vdsFormatName());
  }
  return kFirstLine + '\n' + dovSerializeXml(*buildTree(superDoc, options), comments);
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
  QString parseError;
  std::shared_ptr<DovXmlElement> root(dovParseXml(bytes.mid(lineEnd + 1), parseError).release());
  if (!root) {
    error = parseError.replace(QStringLiteral("The file"), QStringLiteral("The workspace file"));
    return false;
  }
  return stage(root, out, error);
}

bool DovWorkspaceXml::stage(std::shared_ptr<DovXmlElement> root, StagedWorkspace& out, QString& error)
{
  if (!root || root->tag != QLatin1String("WORKSPACE")) {
    error = QStringLiteral("Not a workspace file");
    return false;
  }
  StagedWorkspace staged;
  staged.root = root;
  staged.formatVersion = root->intAttr(QStringLiteral("FORMAT_VERSION"), 1);
  if (staged.formatVersion > 1) {
    error = QStringLiteral("Workspace written by a newer format version");
    return false;
  }
  staged.buildNumber = root->intAttr(QStringLiteral("VEX_BUILD_NUM"), -1);
  staged.type = root->intAttr(QStringLiteral("TYPE"), 0);
  if (staged.type < 0 || staged.type > 5)
    staged.type = 0;
  bool ok = false;
  staged.nextId = root->attr(QStringLiteral("NEXT_ID")).toULongLong(&ok);
  if (!ok || staged.nextId == 0 || staged.nextId >= 50000000)
    staged.nextId = 1;
  if (const DovXmlElement* s = root->child(QStringLiteral("DOCUMENT_SETTINGS")))
    for (const DovXmlElement* p : s->childrenNamed(QStringLiteral("PROPERTY")))
      staged.settings.append({p->attr(QStringLiteral("NAME")), p->attr(QStringLiteral("VALUE"))});
  staged.main = root->child(QStringLiteral("DOCUMENT"));
  QSet<QString> titles;
  if (const DovXmlElement* subs = root->child(QStringLiteral("SUBDOCUMENTS")))
    for (const DovXmlElement* s : subs->childrenNamed(QStringLiteral("SUBDOCUMENT"))) {
      const QString title = s->attr(QStringLiteral("TITLE"));
      // Titles identify documents; an empty or repeated one cannot be used.
      if (title.isEmpty() || title == QLatin1String("Main") || titles.contains(title))
        continue;
      titles.insert(title);
      staged.subDocuments << s;
    }
  if (staged.type != 3 && !staged.main) {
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

void DovWorkspaceXml::applySuperDocSettings(DovSuperDoc& superDoc, const StagedWorkspace& staged)
{
  superDoc.m_documentType = staged.type;
  superDoc.buildNumber = staged.buildNumber;
  superDoc.m_nextId = std::max<qulonglong>(superDoc.m_nextId, staged.nextId);
  superDoc.bookmarkDocumentOrder = false;
  superDoc.m_strictValidation = true;
  superDoc.m_vdsFormatName.clear();
  superDoc.m_showHide.clear();
  superDoc.m_otherSettings.clear();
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
      ;  // applied with the main document
    else if (name.startsWith(QLatin1String("SHOW_KIND_")) && name.mid(10).toInt() != 0)
      superDoc.m_showHide.insert(name.mid(10).toInt(), value == kTrue);
    else if (!name.isEmpty())
      superDoc.m_otherSettings.append(setting);
  }
  if (superDoc.mainDocument())
    for (const auto& setting : staged.settings)
      if (setting.first == QLatin1String("PRIMARY_READER"))
        superDoc.mainDocument()->setPrimaryReader(setting.second);
}

namespace {
void fillDocument(DovDoc& doc, const DovXmlElement& e, QStringList* warnings)
{
  doc.setGuid(e.attr(QStringLiteral("GUID")));
  doc.setZoomScale(qBound(1, e.intAttr(QStringLiteral("ZOOM_SCALE"), 100), 100000));
  doc.setViewPosition(QPointF(0, 0));
  const QStringList view = e.attr(QStringLiteral("VIEW_POSITION")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (view.size() == 2) {
    const double x = view[0].toDouble(), y = view[1].toDouble();
    if (std::isfinite(x) && std::isfinite(y) && std::abs(x) < 1e9 && std::abs(y) < 1e9)
      doc.setViewPosition(QPointF(x, y));
  }
  dovxml::readDocumentSettings(e, doc);
  dovxml::ReadContext context;
  dovxml::readObjects(e, doc, context);
  if (warnings)
    *warnings << context.warnings;
}
} // namespace

void DovWorkspaceXml::apply(DovSuperDoc& superDoc, const StagedWorkspace& staged, bool notify, QStringList* warnings)
{
  superDoc.removeAllDocuments();
  superDoc.m_nextId = 1;
  applySuperDocSettings(superDoc, staged);
  superDoc.m_nextId = staged.nextId;

  QList<std::pair<DovDoc*, const DovXmlElement*>> filled;
  if (staged.main) {
    auto* main = new DovMainDoc(&superDoc);
    const QString uid = staged.main->attr(QStringLiteral("UID"));
    if (!uid.isEmpty())
      main->m_key = uid;
    main->m_visible = staged.main->boolAttr(QStringLiteral("IS_VISIBLE"), true);
    superDoc.addDocument(main, notify);
    filled.append({main, staged.main});
  }
  for (const DovXmlElement* s : staged.subDocuments) {
    auto* sub = new DovSubDoc(&superDoc, s->attr(QStringLiteral("TITLE")));
    sub->setSubDocKind(s->intAttr(QStringLiteral("KIND"), 2) == 3 ? 3 : 2);
    const QString uid = s->attr(QStringLiteral("UID"));
    if (!uid.isEmpty())
      sub->m_key = uid;
    sub->m_visible = s->boolAttr(QStringLiteral("IS_VISIBLE"), true);
    superDoc.addDocument(sub, notify);
    filled.append({sub, s});
  }
  // Definitions first, so that instances find their IO nodes.
  std::stable_sort(filled.begin(), filled.end(), [](const auto& a, const auto& b) {
    return dynamic_cast<DovSubDoc*>(a.first) && !dynamic_cast<DovSubDoc*>(b.first);
  });
  for (const auto& f : filled) {
    f.first->suspendReports(true);
    fillDocument(*f.first, *f.second, warnings);
    f.first->suspendReports(false);
  }
  if (superDoc.mainDocument())
    for (const auto& setting : staged.settings)
      if (setting.first == QLatin1String("PRIMARY_READER"))
        superDoc.mainDocument()->setPrimaryReader(setting.second);
  for (const auto& f : filled)
    f.first->reportReloaded();
}
