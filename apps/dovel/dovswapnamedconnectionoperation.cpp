#include "dovswapnamedconnectionoperation.h"

#include "qvexstring.h"
#include "vexobj/vexobj.h"

namespace {
const QString kDest = QStringLiteral("DestDataset_");
const QString kSource = QStringLiteral("SourceDataset_");
const QString kSealed = QStringLiteral("vexsealed:");

int parameterIndex(const DatasetMgr* m, const QString& name)
{
  for (int i = 0; i < m->parameters.size(); ++i)
    if (m->parameters[i].name == name)
      return i;
  return -1;
}

ui::param::def::guitype::Type parameterType(const DatasetMgr* m, const QString& name)
{
  const int i = parameterIndex(m, name);
  return i < 0 ? ui::param::def::guitype::Type()
               : ui::param::def::guitype::Type::fromGuiLine(m->parameters[i].guiLine, true);
}
} // namespace

DovSwapNamedConnectionOperation::DovSwapNamedConnectionOperation(DovMainDoc* doc, const QString& keyword,
                                                                 const QString& namePrefix,
                                                                 const QString& connectionParameter,
                                                                 const QStringList& guiLines,
                                                                 const QHash<QString, QString>& values)
    : DovDocOperation<DovMainDoc>(doc), m_keyword(keyword), m_prefix(namePrefix), m_embed(true)
{
  DatasetMgr* m = doc ? doc->datasetMgr(keyword) : nullptr;
  if (m) {
    m_connectionType = parameterType(m, connectionParameter);
    m_connectionValue = m->parameterValue(connectionParameter, UnpackResolved);
    m_position = parameterIndex(m, connectionParameter);
  }
  if (m_connectionType.getName().isEmpty())
    m_connectionType.setName(connectionParameter);
  const QString datasetName = m ? m->getKeywordSpecificParameterName(QStringLiteral("DATASET")) : QString();
  for (const QString& line : guiLines) {
    Type type = Type::fromGuiLine(line, true);
    QString name = type.getName();
    if (name.isEmpty())
      continue;
    const QString value = values.value(name);
    if (name == datasetName && isDatasetParameterName(connectionParameter)) {
      name = connectionParameter;
      type.setName(connectionParameter);
    }
    m_names << name;
    m_types.insert(name, type);
    m_values.insert(name, isSecretType(type) ? protectedValue(value) : value);
  }
  m_cleanupA = std::make_unique<DeleteUnreferencedPublishedParametersOperation>(doc);
  m_cleanupB = std::make_unique<DeleteUnreferencedPublishedParametersOperation>(doc);
}

DovSwapNamedConnectionOperation::DovSwapNamedConnectionOperation(DovMainDoc* doc, const QString& keyword,
                                                                 const QString& namePrefix,
                                                                 const QStringList& embeddedNames,
                                                                 const QString& connectionGuiLine,
                                                                 const QString& connectionValue)
    : DovDocOperation<DovMainDoc>(doc), m_keyword(keyword), m_prefix(namePrefix),
      m_connectionType(Type::fromGuiLine(connectionGuiLine, true)), m_connectionValue(connectionValue),
      m_embed(false)
{
  DatasetMgr* m = doc ? doc->datasetMgr(keyword) : nullptr;
  if (m) {
    m_position = embeddedNames.isEmpty() ? -1 : parameterIndex(m, embeddedNames.first());
    for (const QString& name : embeddedNames) {
      const Type type = parameterType(m, name);
      if (type.getType().isEmpty())
        continue;
      m_names << name;
      m_types.insert(name, type);
      m_values.insert(name, m->parameterValue(name, UnpackResolved));
    }
  }
  m_cleanupA = std::make_unique<DeleteUnreferencedPublishedParametersOperation>(doc);
  m_cleanupB = std::make_unique<DeleteUnreferencedPublishedParametersOperation>(doc);
}

DovSwapNamedConnectionOperation::~DovSwapNamedConnectionOperation() = default;

bool DovSwapNamedConnectionOperation::isSecretType(const Type& type)
{
  const int code = type.typeCode();
  if (code == Type::kPassword || code == Type::kPasswordConfirm)
    return true;
  const QString text = type.getType().toUpper();
  return text.contains(QLatin1String("PASSWORD")) || text.contains(QLatin1String("TOKEN")) ||
         type.getName().toUpper().contains(QLatin1String("TOKEN"));
}

QString DovSwapNamedConnectionOperation::protectedValue(const QString& value)
{
  if (value.isEmpty() || value.startsWith(kSealed))
    return value;
  const QString empty;
  QVEXString in(value), in2(empty), out(empty), out2(empty);
  if (VEXRSAEncrypt(in, in2, out, out2) != 0)
    return QString();
  const QString sealed = out.toQString();
  return sealed.startsWith(kSealed) ? sealed : QString();
}

QString DovSwapNamedConnectionOperation::macroLine(const QString& macro, const QString& name)
{
  return macro + QStringLiteral(" \"$(") + name + QStringLiteral(")\"");
}

bool DovSwapNamedConnectionOperation::isDatasetParameterName(const QString& name)
{
  return name.startsWith(kDest) || name.startsWith(kSource);
}

QString DovSwapNamedConnectionOperation::strippedName(const QString& name) const
{
  QString stripped = name;
  stripped.remove(QLatin1Char('_') + m_keyword);
  if (!m_prefix.isEmpty())
    stripped.remove(m_prefix);
  return stripped;
}

DovSwapNamedConnectionOperation::State DovSwapNamedConnectionOperation::state(DovMainDoc* doc) const
{
  State s;
  if (DatasetMgr* m = doc->datasetMgr(m_keyword))
    s.datasetParameters = m->parameters;
  s.globalParameters = doc->globalParameterMgr()->records();
  s.headerLines = doc->headerMgr()->lines(m_keyword);
  return s;
}

void DovSwapNamedConnectionOperation::setState(DovMainDoc* doc, const State& s) const
{
  if (DatasetMgr* m = doc->datasetMgr(m_keyword))
    m->parameters = s.datasetParameters;
  doc->globalParameterMgr()->setRecords(s.globalParameters);
  doc->headerMgr()->setLines(m_keyword, s.headerLines);
}

void DovSwapNamedConnectionOperation::embed(DovMainDoc* doc)
{
  DatasetMgr* m = doc->datasetMgr(m_keyword);
  if (!m)
    return;
  GlobalParameterMgr* g = doc->globalParameterMgr();
  const QString c = m_connectionType.getName();
  m->removeFormatParameter(c);
  int p = m_position;
  for (const QString& n : std::as_const(m_names)) {
    const Type type = m_types.value(n);
    const QString value = m_values.value(n);
    if (!isDatasetParameterName(n)) {
      m->addFormatParameter(type.getAsString(), n, value, p);
    } else {
      const QString published =
          g->addParameterToDefaultLocation(type.getName(), type.getAsString(), value, 1);
      m->addFormatParameter(type.getAsString(), n, g->getParameterReference(published), p);
    }
    // An unknown position appends: the parameters keep their order.
    if (p >= 0)
      ++p;
  }
  QString r = c;
  r.remove(QLatin1Char('_') + m_keyword);
  doc->headerMgr()->removeLinesContaining(m_keyword, r);
  QStringList lines;
  for (const QString& n : std::as_const(m_names)) {
    const QString macro = (n.contains(kDest) || n.contains(kSource))
                              ? m_keyword + QStringLiteral("_DATASET")
                              : m_keyword + QLatin1Char('_') + strippedName(n);
    lines << macroLine(macro, n) << parameterType(m, n).getAsString();
  }
  doc->headerMgr()->addLines(m_keyword, lines, 0);
}

void DovSwapNamedConnectionOperation::useConnection(DovMainDoc* doc)
{
  DatasetMgr* m = doc->datasetMgr(m_keyword);
  if (!m)
    return;
  GlobalParameterMgr* g = doc->globalParameterMgr();
  for (const QString& n : std::as_const(m_names))
    m->removeFormatParameter(n);
  const QString c = m_connectionType.getName();
  const QString typeText = m_connectionType.getAsString();
  const QString published = g->addParameterToDefaultLocation(c, typeText, m_connectionValue, 1);
  m->addFormatParameter(typeText, c, g->getParameterReference(published), m_position);
  for (const QString& n : std::as_const(m_names)) {
    QString r = n;
    r.remove(QLatin1Char('_') + m_keyword);
    doc->headerMgr()->removeLinesContaining(m_keyword, r);
  }
  QStringList lines;
  if (c.contains(kDest) || c.contains(kSource))
    lines << typeText << macroLine(m_keyword + QStringLiteral("_DATASET"), c);
  else
    lines << macroLine(m_keyword + QLatin1Char('_') + strippedName(c), c) << typeText;
  // No empty line after them: the header gets exactly these two.
  doc->headerMgr()->addLines(m_keyword, lines, 0);
}

void DovSwapNamedConnectionOperation::doIt(DovMainDoc* doc)
{
  if (m_after) {
    setState(doc, *m_after);
    return;
  }
  m_before = state(doc);
  m_cleanupB->undo();
  if (m_embed)
    embed(doc);
  else
    useConnection(doc);
  m_cleanupA->redo();
  m_after = state(doc);
}

void DovSwapNamedConnectionOperation::undoIt(DovMainDoc* doc)
{
  // Undo sets exactly what was there: the other direction would publish the
  // connection again under a new name.
  if (m_before)
    setState(doc, *m_before);
}
