/*
 * Keeps a list of named connection records, read from a JSON file on first use, and answers
 * lookups from that list. The manager is a single shared object whose methods call ensureLoaded()
 * before they take the mutex, copy or change records under it, and emit their signals after
 * releasing it. Lookups hand out FixtureConnection objects built from a copy of a record, so
 * changes reach the list only through updateNamedConnection(). The free functions at the end build
 * or convert the forms that ask for a connection and find the connections another one refers to.
 */
#include "ui/param/model/namedconnectionmgr.h"

#include "seams/folders.h"
#include "seams/reset.h"
#include "ui/param/model/form.h"
#include "ui/param/model/formatutil.h"
#include "ui/param/model/parameter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {

// The first record of that name wins. An empty object means not found, which getNamedConnection()
// tests with isEmpty().
QJsonObject readRecord(const QList<QJsonObject>& records, const QString& name)
{
  for (const QJsonObject& r : records)
    if (r.value("name").toString() == name)
      return r;
  return {};
}

// A file that cannot be opened, or whose top level is not an array, gives an empty list. Elements
// without a non-empty "name" string are dropped, since the name is the key for every lookup.
QList<QJsonObject> readFixture()
{
  QList<QJsonObject> records;
  // The file name is appended without a separator, so the root must end with one.
  QFile file(platform::seams::Folders::fixtureRoot() + QStringLiteral("connections.json"));
  if (!file.open(QIODevice::ReadOnly))
    return records;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
  for (const QJsonValue& v : doc.array())
    if (v.isObject() && !v.toObject().value("name").toString().isEmpty())
      records << v.toObject();
  return records;
}

// One connection object answers every interface; callers cast to the one
// its type names.
class FixtureConnection : public IVEXDatabaseConnection,
                          public IVEXTokenConnection,
                          public IVEXOAuthV2Connection,
                          public IVEXOAuthV2WebService
{
public:
  // Both members are copies: values_ is taken out of the record once, and later changes to the
  // manager's list do not show here.
  explicit FixtureConnection(const QJsonObject& record)
      : record_(record), values_(record.value("values").toObject())
  {}

  QString name() const override { return record_.value("name").toString(); }
  QString description() const override { return record_.value("description").toString(); }
  QString type() const override { return record_.value("type").toString(); }
  QString service() const override { return record_.value("service").toString(); }
  QVariantMap storedValues() const override { return values_.toVariantMap(); }

  // A stored "connection" text is used as it is. Otherwise the text is built from all values in
  // key order: {"user": "a", "port": 5} gives "port=5;user=a".
  QString connectionText() const override
  {
    if (values_.contains("connection"))
      return values_.value("connection").toString();
    QStringList pairs;
    for (auto it = values_.constBegin(); it != values_.constEnd(); ++it)
      pairs << it.key() + QLatin1Char('=') + it.value().toVariant().toString();
    return pairs.join(QLatin1Char(';'));
  }

  QStringList names() const override { return list("names"); }
  QStringList values() const override { return list("values"); }

  // The web service is this same object, so the pointer lives only as long as the connection.
  const IVEXOAuthV2WebService* webService() const override { return this; }
  QString refreshToken() const override { return values_.value("refreshToken").toString(); }
  QString accessToken() const override { return values_.value("accessToken").toString(); }

  bool usesBuiltInClient() const override { return values_.value("usesBuiltInClient").toBool(); }
  QString clientId() const override { return values_.value("clientId").toString(); }
  QString clientSecret() const override { return values_.value("clientSecret").toString(); }
  QString redirectUri() const override { return values_.value("redirectUri").toString(); }

  // Changes this object's copy alone; the manager sees the text once the connection is passed to
  // updateNamedConnection().
  void setDescription(const QString& d) { record_.insert("description", d); }
  QJsonObject record() const { return record_; }

private:
  // A missing key or a value that is not an array gives an empty list; an element that is not a
  // string becomes an empty string, so positions are kept.
  QStringList list(const char* key) const
  {
    QStringList out;
    for (const QJsonValue& v : values_.value(QLatin1String(key)).toArray())
      out << v.toString();
    return out;
  }

  QJsonObject record_;
  QJsonObject values_;
};

} // namespace

NcThread::NcThread(QObject* parent) : QThread(parent) {}

// Works from its own reading of the file and never touches the manager's list or mutex, so edits
// made in memory do not appear in these names.
void NcThread::run()
{
  const QList<QJsonObject> records = readFixture();
  allNames.clear();
  serverNames.clear();
  for (const QJsonObject& r : records) {
    allNames << r.value("name").toString();
    if (r.value("service").toString().compare(QLatin1String("VEX Server"), Qt::CaseInsensitive) == 0)
      serverNames << r.value("name").toString();
  }
  // Tells whether the file exists, not whether it held records: an empty array gives ok with two
  // empty lists.
  ok = QFile::exists(platform::seams::Folders::fixtureRoot() + QStringLiteral("connections.json"));
}

NamedConnectionMgr::NamedConnectionMgr() = default;

NamedConnectionMgr* NamedConnectionMgr::instance()
{
  // The initializer runs once, even with several threads calling. The object is never deleted,
  // which keeps the pointer captured by the reset callback valid.
  static NamedConnectionMgr* mgr = [] {
    auto* created = new NamedConnectionMgr;
    platform::seams::onReset([created] {
      QMutexLocker lock(&created->mutex_);
      // Clearing the flag makes the next access read the file again.
      created->loaded_ = false;
      created->records_.clear();
      created->vessenConnections_.clear();
    });
    return created;
  }();
  return mgr;
}

// Takes the mutex itself, so callers must not hold it yet.
void NamedConnectionMgr::ensureLoaded() const
{
  QMutexLocker lock(&mutex_);
  if (!loaded_) {
    records_ = readFixture();
    loaded_ = true;
  }
}

// Reading again replaces the whole list, so updates, renames and removals made in memory are lost.
void NamedConnectionMgr::reload()
{
  {
    // The inner scope releases the mutex before ensureLoaded() locks it again.
    QMutexLocker lock(&mutex_);
    loaded_ = false;
  }
  ensureLoaded();
  emit dbChanged();
}

// The caller owns the result and has two failures to handle: null for an unknown name, and an
// exception for a record whose "fails" value is true.
std::unique_ptr<IVEXNamedConnection> NamedConnectionMgr::getNamedConnection(const QString& name,
                                                                            QWidget* parent)
{
  Q_UNUSED(parent);
  const QJsonObject r = record(name);
  if (r.isEmpty())
    return nullptr;
  if (r.value("fails").toBool())
    throw WebServiceException(QStringLiteral("The named connection \"%1\" could not be read.").arg(name));
  return std::make_unique<FixtureConnection>(r);
}

QJsonObject NamedConnectionMgr::record(const QString& name) const
{
  ensureLoaded();
  QMutexLocker lock(&mutex_);
  return readRecord(records_, name);
}

QStringList NamedConnectionMgr::getNamedConnections() const
{
  ensureLoaded();
  QMutexLocker lock(&mutex_);
  QStringList names;
  // The member can be modified even in this const method, so as_const keeps the loop from
  // detaching the list.
  for (const QJsonObject& r : std::as_const(records_))
    names << r.value("name").toString();
  return names;
}

// The service is compared without regard to case, the category exactly against the record's type.
// No category means no filter, while an empty one matches only records whose type is empty or
// absent.
QStringList NamedConnectionMgr::getNamedConnectionsByService(const QString& service,
                                                             std::optional<QString> category)
{
  ensureLoaded();
  QMutexLocker lock(&mutex_);
  QStringList names;
  for (const QJsonObject& r : std::as_const(records_)) {
    if (r.value("service").toString().compare(service, Qt::CaseInsensitive) != 0)
      continue;
    if (category && r.value("type").toString() != *category)
      continue;
    names << r.value("name").toString();
  }
  return names;
}

// A known name gets a new description and new values but keeps its type and service; an unknown
// name is appended as a full record taken from the connection.
void NamedConnectionMgr::updateNamedConnection(IVEXNamedConnection& connection, const QString& description)
{
  ensureLoaded();
  const QString name = connection.name();
  // An empty text keeps the connection's own description.
  const QString stored = description.isEmpty() ? connection.description() : description;
  {
    QMutexLocker lock(&mutex_);
    bool found = false;
    for (QJsonObject& r : records_) {
      if (r.value("name").toString() == name) {
        r.insert("description", stored);
        r.insert("values", QJsonObject::fromVariantMap(connection.storedValues()));
        found = true;
      }
    }
    if (!found)
      records_ << QJsonObject{{"name", name},
                              {"type", connection.type()},
                              {"description", stored},
                              {"service", connection.service()},
                              {"values", QJsonObject::fromVariantMap(connection.storedValues())}};
  }
  // The signals go out after the mutex is released, so a directly connected slot may call back
  // into the manager.
  emit connectionChanged(name);
  emit dbChanged();
}

void NamedConnectionMgr::removeNamedConnection(const QString& name)
{
  ensureLoaded();
  int removed = 0;
  {
    QMutexLocker lock(&mutex_);
    // Running backwards keeps the remaining indexes right after removeAt().
    for (int i = records_.size() - 1; i >= 0; --i)
      if (records_[i].value("name").toString() == name) {
        records_.removeAt(i);
        ++removed;
      }
  }
  // An unknown name changes nothing and emits nothing.
  if (removed) {
    emit connectionDeleted(name);
    emit dbChanged();
  }
}

// Names must stay unique without regard to case, but a record may change its own case: "Prod" to
// "PROD" works, while "Prod" to "test" fails if "Test" exists. The new name is trimmed first.
// False means a clash, an unknown source or an empty new name.
bool NamedConnectionMgr::renameNamedConnection(const QString& from, const QString& to)
{
  ensureLoaded();
  const QString name = to.trimmed();
  {
    QMutexLocker lock(&mutex_);
    // Points into the list, so it is valid only while the mutex is held and no record is added or
    // removed.
    QJsonObject* record = nullptr;
    for (QJsonObject& r : records_) {
      const QString existing = r.value("name").toString();
      if (existing.compare(name, Qt::CaseInsensitive) == 0 && existing != from)
        return false;
      if (existing == from)
        record = &r;
    }
    if (!record || name.isEmpty())
      return false;
    // Nothing to change counts as success, without signals.
    if (name == from)
      return true;
    record->insert("name", name);
  }
  emit connectionChanged(name);
  emit dbChanged();
  return true;
}

// This list is separate from the records. Even an empty one marks the lists as known, and no
// signal is sent.
void NamedConnectionMgr::setVessenConnections(const QStringList& names)
{
  QMutexLocker lock(&mutex_);
  vessenConnections_ = names;
  connectionListsKnown = true;
}

QStringList NamedConnectionMgr::vessenConnections() const
{
  QMutexLocker lock(&mutex_);
  return vessenConnections_;
}

// The thread has no parent and is not started; the caller does both starting and deleting.
NcThread* NamedConnectionMgr::getNcThread() { return new NcThread; }

QString getNamedConnectionParameterName(const QString& format, bool reader)
{
  Q_UNUSED(format);
  Q_UNUSED(reader);
  return QStringLiteral("NAMED_CONNECTION");
}

bool namedConnectionShouldBeDataset(const QString& format)
{
  return ui::param::model::getFormatProperty(format, QStringLiteral("FORMAT_TYPE"), QString()) ==
         QLatin1String("DATABASE");
}

ui::param::model::Form* getNamedConnectionQuery(const QString& format, QObject* parent)
{
  // An empty format is written as a pair of quotes so that the line keeps its field count. The
  // two-argument arg() fills both places at once, so a "%1" inside the format is not replaced
  // again.
  const QString line = QStringLiteral("GUI NAMED_DB_CONNECTION %1 %2 Connection:")
                           .arg(getNamedConnectionParameterName(format, true),
                                format.isEmpty() ? QStringLiteral("\"\"") : format);
  return new ui::param::model::Form(QStringList{line}, nullptr, parent);
}

void convertNamedConnectionDataset(ui::param::model::Form& form, bool reader)
{
  // The dataset parameter becomes the connection parameter; the value (a
  // connection name) is kept.
  const QString connectionName = getNamedConnectionParameterName(QString(), reader);
  // Only the first dataset parameter is converted, for example "SourceDataset_X"; a second would
  // get the same connection name.
  for (const QString& name : form.parameterNames()) {
    if (name != QLatin1String("DATASET") && !name.startsWith(QLatin1String("SourceDataset_")) &&
        !name.startsWith(QLatin1String("DestDataset_")))
      continue;
    ui::param::model::Parameter* p = form.parameterByName(name);
    // The value, and below it the location, are read before the parameter is removed, because
    // afterwards the form can no longer supply them.
    const QString value = p ? p->value() : QString();
    ui::param::def::guitype::Type t(QStringLiteral("NAMED_DB_CONNECTION"), {}, connectionName, QString(),
                                    QStringLiteral("Connection:"), false);
    ui::param::def::Parameter definition = ui::param::def::Parameter::fromGuiType(t, QVariant(value));
    QString group, predecessor;
    form.parameterGroupLocation(name, group, predecessor);
    form.removeParameter(name);
    if (!group.isEmpty())
      form.insertParameter(definition, group, 0, true);
    else
      form.insertParameter(definition, predecessor, predecessor.isEmpty() ? 0 : -1, false);
    return;
  }
}

// Returns null for an unknown format; case does not matter in that check.
ui::param::model::Form* VEXSettingsBoxUtils::getSettingsBoxQuery(const QString& format, bool reader,
                                                                 QObject* parent)
{
  if (!ui::param::model::FormatUtil::instance()->formatNames().contains(format, Qt::CaseInsensitive))
    return nullptr;
  ui::param::model::Form* form = nullptr;
  if (namedConnectionShouldBeDataset(format)) {
    form = getNamedConnectionQuery(format, parent);
  } else {
    // A file is read without a connection: the box's OK must not wait for one.
    form = new ui::param::model::Form(
        QStringList{QStringLiteral("GUI OPTIONAL NAMED_DB_CONNECTION %1 %2 Connection:")
                        .arg(getNamedConnectionParameterName(format, reader), format)},
        nullptr, parent);
  }
  // Added after the connection line, so the format's own settings follow the connection.
  for (const QString& line : ui::param::model::FormatUtil::instance()->settingsBoxLines(format, reader))
    form->parseGuiLine(line);
  return form;
}

// Finds direct references only. Each value counts as a whole and through every "$(name)" inside
// it: "$(Prod)/x" yields the candidates "$(Prod)/x" and "Prod". Candidates that are unknown,
// already listed or the connection's own name are left out.
QStringList QVEXDependentConnections(const IVEXNamedConnection& connection)
{
  const QStringList known = NamedConnectionMgr::instance()->getNamedConnections();
  QStringList result;
  static const QRegularExpression reference(QStringLiteral("\\$\\(([^)]+)\\)"));
  const QVariantMap values = connection.storedValues();
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    const QString text = it.value().toString();
    QStringList candidates{text};
    auto matches = reference.globalMatch(text);
    while (matches.hasNext())
      candidates << matches.next().captured(1);
    for (const QString& c : candidates)
      if (c != connection.name() && known.contains(c) && !result.contains(c))
        result << c;
  }
  return result;
}
