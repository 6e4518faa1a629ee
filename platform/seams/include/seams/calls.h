#pragma once
// A recorder to which stand-ins that only "record the call" append.

#include <QList>
#include <QString>
#include <QVariantList>

namespace platform::seams {

struct CallRecord
{
  QString component;
  QString member;
  QVariantList arguments;
};

class Calls
{
public:
  static void record(const QString& component, const QString& member, const QVariantList& arguments = {});
  static QList<CallRecord> entries();
  // The records of one component (and member, when given), in call order.
  static QList<CallRecord> entries(const QString& component, const QString& member = {});
  static int count(const QString& component, const QString& member);
  static void clear();
};

} // namespace platform::seams
