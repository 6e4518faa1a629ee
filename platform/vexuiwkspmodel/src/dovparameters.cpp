#include "dovparameters.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include <QRegularExpression>

namespace {
// "$(NAME)" references; NAME is a parameter identifier.
const QRegularExpression& referencePattern()
{
  static const QRegularExpression re(QStringLiteral(R"(\$\(([A-Za-z0-9_]+)\))"));
  return re;
}
// The two other forms getGlobalParameterReferences recognises.
const QRegularExpression& macroValuesPattern()
{
  static const QRegularExpression re(
      QStringLiteral(R"(VEX_MacroValues(?:\['([A-Za-z0-9_]+)'\]|\(([A-Za-z0-9_]+)\)))"));
  return re;
}
constexpr int kMaxDepth = 16;
} // namespace

bool GlobalParameterRecord::operator==(const GlobalParameterRecord& o) const
{
  return name == o.name && kind == o.kind && scope == o.scope && group == o.group && isGroup == o.isGroup &&
         guiLine == o.guiLine && defaultValue == o.defaultValue && value == o.value &&
         localOverride == o.localOverride && uid == o.uid && condition == o.condition;
}

GlobalParameterMgr::GlobalParameterMgr(DovDoc* document) : m_document(document) {}
GlobalParameterMgr::~GlobalParameterMgr() = default;

DovDoc* GlobalParameterMgr::document() const { return m_document; }
DovObjectID GlobalParameterMgr::id() const { return 0; }

int GlobalParameterMgr::indexOf(const QString& name) const
{
  for (int i = 0; i < m_records.size(); ++i)
    if (m_records[i].name == name)
      return i;
  return -1;
}

QStringList GlobalParameterMgr::getParameters(int kind) const
{
  QStringList names;
  for (const GlobalParameterRecord& r : m_records)
    if (!r.isGroup && r.kind == kind)
      names << r.name;
  return names;
}

QStringList GlobalParameterMgr::getGroupParameters() const
{
  QStringList names;
  for (const GlobalParameterRecord& r : m_records)
    if (r.isGroup)
      names << r.name;
  return names;
}

bool GlobalParameterMgr::getIsGroupParameter(const QString& name) const
{
  const int i = indexOf(name);
  return i >= 0 && m_records[i].isGroup;
}

bool GlobalParameterMgr::getIsParameter(const QString& name) const
{
  const int i = indexOf(name);
  return i >= 0 && !m_records[i].isGroup;
}

int GlobalParameterMgr::getParameterKind(const QString& name) const
{
  const int i = indexOf(name);
  return i >= 0 ? m_records[i].kind : -1;
}

int GlobalParameterMgr::getScope(const QString& name) const
{
  const int i = indexOf(name);
  return i >= 0 ? m_records[i].scope : -1;
}

bool GlobalParameterMgr::getParameterGroupLocation(const QString& name, QString& group, QString& after) const
{
  const int i = indexOf(name);
  if (i < 0)
    return false;
  group = m_records[i].group;
  after.clear();
  for (int j = i - 1; j >= 0; --j) {
    if (m_records[j].group == group) {
      after = m_records[j].name;
      break;
    }
  }
  return true;
}

QString GlobalParameterMgr::parameterValue(const QString& name, int level) const
{
  const int i = indexOf(name);
  if (i < 0)
    return QString();
  const GlobalParameterRecord& r = m_records[i];
  QString value = r.localOverride ? *r.localOverride : r.value;
  if (level >= UnpackShown && value.isEmpty())
    value = r.defaultValue;
  if (level >= UnpackResolved)
    value = resolve(value, 1);
  return value;
}

void GlobalParameterMgr::setParameterValue(const QString& name, const QString& value, bool notify)
{
  const int i = indexOf(name);
  if (i < 0 || m_records[i].value == value)
    return;
  m_records[i].value = value;
  if (notify && m_records[i].kind == DeploymentParameterKind && m_document && m_document->parent() &&
      m_document->parent()->delegate())
    m_document->parent()->delegate()->notifyDeploymentParametersUpdated(m_document);
}

void GlobalParameterMgr::deleteParameter(const QString& name)
{
  const int i = indexOf(name);
  if (i < 0)
    return;
  const bool deployment = m_records[i].kind == DeploymentParameterKind;
  m_records.removeAt(i);
  if (deployment && m_document && m_document->parent() && m_document->parent()->delegate())
    m_document->parent()->delegate()->notifyDeploymentParametersUpdated(m_document);
}

QString GlobalParameterMgr::getParameterReference(const QString& name) const
{
  return QStringLiteral("$(") + name + QLatin1Char(')');
}

bool GlobalParameterMgr::getIsParameterReference(const QString& value, QString* name) const
{
  const QRegularExpressionMatch m = referencePattern().match(value);
  if (!m.hasMatch() || m.capturedStart() != 0 || m.capturedLength() != value.size())
    return false;
  if (!getIsParameter(m.captured(1)))
    return false;
  if (name)
    *name = m.captured(1);
  return true;
}

QString GlobalParameterMgr::getParameterName(const QString& value) const
{
  QString name;
  return getIsParameterReference(value, &name) ? name : QString();
}

QStringList GlobalParameterMgr::getGlobalParameterReferences(const QString& value, bool, bool) const
{
  QStringList names;
  auto add = [&](const QString& n) {
    if (!n.isEmpty() && !names.contains(n))
      names << n;
  };
  for (auto it = referencePattern().globalMatch(value); it.hasNext();)
    add(it.next().captured(1));
  for (auto it = macroValuesPattern().globalMatch(value); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    add(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
  }
  return names;
}

bool GlobalParameterMgr::getContainsParameterReference(const QString& value, bool a, bool b) const
{
  return !getGlobalParameterReferences(value, a, b).isEmpty();
}

QString GlobalParameterMgr::resolveParameterReferences(const QString& value, bool) const
{
  return resolve(value, 1);
}

QString GlobalParameterMgr::resolve(const QString& value, int depth) const
{
  if (depth > kMaxDepth || !value.contains(QLatin1String("$(")))
    return value;
  QString out;
  int last = 0;
  for (auto it = referencePattern().globalMatch(value); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += value.mid(last, m.capturedStart() - last);
    const QString name = m.captured(1);
    if (getIsParameter(name)) {
      const int i = indexOf(name);
      const GlobalParameterRecord& r = m_records[i];
      QString v = r.localOverride ? *r.localOverride : r.value;
      if (v.isEmpty())
        v = r.defaultValue;
      out += resolve(v, depth + 1);
    } else {
      out += m.captured(0);  // unknown names stay as written
    }
    last = m.capturedEnd();
  }
  out += value.mid(last);
  return out;
}

QList<GlobalParameterRecord> GlobalParameterMgr::records() const { return m_records; }
void GlobalParameterMgr::setRecords(const QList<GlobalParameterRecord>& records) { m_records = records; }

bool GlobalParameterMgr::addRecord(const GlobalParameterRecord& record)
{
  if (record.name.isEmpty() || indexOf(record.name) >= 0)
    return false;
  m_records.append(record);
  return true;
}
