#pragma once
// The online-exchange client's cache. The client answers from the exchange
// fixture only; until a fixture is installed the service is unavailable and
// instance_ is null.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace vex::brelk_rest_api {

constexpr int kNewestVersion = -1;

class Cache : public QObject
{
  Q_OBJECT
public:
  enum DocumentType
  {
    Templates = 0,
    Transformers = 1,
    Formats = 2,
    Packages = 3,
    WebConnections = 4
  };

  // One exchange item, value-initialised.
  struct Document
  {
    QString name; // package-qualified
    QString identifier;
    QString identity;
    QString title;
    QString displayName;
    QString category;
    QString htmlDescription;
    QString markdownDescription;
    QString helpUrl;
    QString pageLink;
    QString downloadLink;
    QString authorName;
    QString authorLink;
    QString publisherName;
    int32_t downloadCount = 0;
    int8_t trust = 0;    // 5 official, 3-4 verified, 1-2 community, other none
    int kind = 0;        // 1 transformer, 2 format, 4 template
    QString packageName; // empty: not part of a package
    QString packageVersion;
    int32_t requiredBuild = 0;
    int version = 0;
    QString templateDetail;
    QString packageDetail;
    QString usage;
    QString history;
    QString lastSaveDate;
    QString lastSaveBuild;
    bool hidden = false;
    QHash<int, QStringList>
        contents; // 0 transformers, 1 formats, 2 Python packages, 3 web services, 4 web file systems
  };

  // Switches the cache on and off; every call is recorded
  // ("vexbrelkrestapi", "Cache::enable" / "Cache::disable").
  static void enable();
  static void disable();
  static bool isEnabled();

  // Null while the exchange is unavailable.
  static Cache* instance_;

  // Names of every exchange transformer, sorted.
  QStringList transformerNames() const;
  // Names whose name, title or description holds `text` (any case).
  QStringList searchTransformers(const QString& text) const;
  QStringList searchFormats(const QString& text) const;
  // Every document of one kind, in index order.
  QList<Document> definition(DocumentType type) const;

  bool available = false;

  // Built by the exchange when it is installed.
  explicit Cache(QObject* parent = nullptr);

signals:
  void documentsChanged();
};

} // namespace vex::brelk_rest_api
