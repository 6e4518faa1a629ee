/*
 * Makes attribute and feature type names valid and unique and, while tracking is on, records which
 * name became which under the current writer. The state is one process-wide record behind one
 * mutex, so threads share the same session and writer. The writer has to be set before names are
 * validated, and the tables stay readable after tracking ends.
 */
#include "vexformat.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
struct Tracking
{
  bool active = false;
  bool tracked = false;
  QString writer;
  VEXFormat::RenameTable attributes;
  VEXFormat::RenameTable featureTypes;
};

QMutex& mutex()
{
  static QMutex m;
  return m;
}

Tracking& tracking()
{
  static Tracking t;
  return t;
}

QString uniqueValidName(const QString& name, const QSet<QString>& namesInUse)
{
  // "a, b" becomes "a__b"; if that is in use, "a__b_2" is tried, then "a__b_3". The caller must
  // add the result to the set itself.
  QString valid = name;
  for (QChar& c : valid)
    if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char(' '))
      c = QLatin1Char('_');
  if (!namesInUse.contains(valid))
    return valid;
  for (int n = 2;; ++n) {
    const QString candidate = valid + QStringLiteral("_%1").arg(n);
    if (!namesInUse.contains(candidate))
      return candidate;
  }
}

void recordRename(VEXFormat::RenameTable Tracking::*table, const QString& from, const QString& to)
{
  // Callers must not hold the mutex already: it is not recursive and would deadlock.
  QMutexLocker lock(&mutex());
  Tracking& t = tracking();
  if (!t.active || from == to)
    return;
  (t.*table)[t.writer].insert(from, to);
  t.tracked = true;
}
} // namespace

void VEXFormat::beginItemRenameTracking()
{
  QMutexLocker lock(&mutex());
  Tracking& t = tracking();
  // The writer is not cleared, so one set earlier still applies.
  t.active = true;
  t.tracked = false;
  t.attributes.clear();
  t.featureTypes.clear();
}

void VEXFormat::endItemRenameTracking()
{
  QMutexLocker lock(&mutex());
  tracking().active = false;
}

void VEXFormat::setItemRenameWriter(const QString& writerKeyword)
{
  QMutexLocker lock(&mutex());
  tracking().writer = writerKeyword;
}

std::optional<VEXFormat::RenameTable> VEXFormat::renamedAttributes()
{
  QMutexLocker lock(&mutex());
  if (tracking().attributes.isEmpty())
    return std::nullopt;
  return tracking().attributes;
}

std::optional<VEXFormat::RenameTable> VEXFormat::renamedFeatureTypes()
{
  QMutexLocker lock(&mutex());
  if (tracking().featureTypes.isEmpty())
    return std::nullopt;
  return tracking().featureTypes;
}

QString VEXFormat::validateFeatTypeName(const QString& name, const QSet<QString>& namesInUse,
                                        vex::v1_1::ISession*)
{
  const QString valid = uniqueValidName(name, namesInUse);
  recordRename(&Tracking::featureTypes, name, valid);
  return valid;
}

QString VEXFormat::validateAttributeName(const QString& name, const QSet<QString>& namesInUse)
{
  const QString valid = uniqueValidName(name, namesInUse);
  recordRename(&Tracking::attributes, name, valid);
  return valid;
}

void VEXFormat::resetTracking()
{
  QMutexLocker lock(&mutex());
  // Unlike beginItemRenameTracking, this also forgets the writer and turns tracking off.
  tracking() = Tracking();
}
