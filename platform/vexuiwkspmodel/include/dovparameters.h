#pragma once
// Global parameters of one document: user (published) parameters, server
// product parameters and deployment parameters, in manager order.

#include "dovmodeltypes.h"
#include "dovobjprops.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class DovDoc;

// One global parameter or group as it is stored and written.
struct GlobalParameterRecord {
  QString name;
  int kind = UserParameterKind;
  int scope = PublishedScope;
  QString group;          // parent group name; empty = top level
  bool isGroup = false;
  QString guiLine;
  QString defaultValue;
  QString value;
  std::optional<QString> localOverride;  // deployment parameters only
  QString uid;
  QString condition;      // visibility rule text
  bool operator==(const GlobalParameterRecord& o) const;
};

class GlobalParameterMgr
{
public:
  explicit GlobalParameterMgr(DovDoc* document);
  ~GlobalParameterMgr();

  DovDoc* document() const;
  DovObjectID id() const;

  QStringList getParameters(int kind) const;
  QStringList getGroupParameters() const;
  bool getIsGroupParameter(const QString& name) const;
  bool getIsParameter(const QString& name) const;
  int getParameterKind(const QString& name) const;  // -1 when unknown
  int getScope(const QString& name) const;          // -1 when unknown
  bool getParameterGroupLocation(const QString& name, QString& group, QString& after) const;

  // Values (unpack levels: 0 stored, 1 default when empty, 2 references resolved).
  QString parameterValue(const QString& name, int level) const;
  void setParameterValue(const QString& name, const QString& value, bool notify);
  void deleteParameter(const QString& name);

  // References "$(NAME)".
  QString getParameterReference(const QString& name) const;
  bool getIsParameterReference(const QString& value, QString* name = nullptr) const;
  QString getParameterName(const QString& value) const;
  QStringList getGlobalParameterReferences(const QString& value, bool = false, bool = false) const;
  bool getContainsParameterReference(const QString& value, bool = false, bool = false) const;
  QString resolveParameterReferences(const QString& value, bool encoded = false) const;

  // Whole records, in manager order (readers, writers and test builders).
  QList<GlobalParameterRecord> records() const;
  void setRecords(const QList<GlobalParameterRecord>& records);
  // Appends a record; false (nothing changed) when its name is taken.
  bool addRecord(const GlobalParameterRecord& record);

private:
  QString resolve(const QString& value, int depth) const;
  int indexOf(const QString& name) const;

  DovDoc* m_document;
  QList<GlobalParameterRecord> m_records;
};
