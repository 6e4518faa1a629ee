#pragma once
// The parts of a translation file (a workspace file with a RUN element)
// that the engine stand-in runs: the main document's datasets, feature
// types, transformers and feature connections, the custom transformer
// definitions it embeds, and the RUN element. Read with QXmlStreamReader;
// the model library is not linked.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtGlobal>

class TranslationFile
{
public:
  struct Port
  {
    QString key; // "in:<name>" / "out:<name>", as connections name their ends
    QString name;
    bool output = false;
    quint64 portId = 0; // PORT_ID, else the owner's id with bit 31 of its child serial set
    QString cacheFile;  // CACHE_FILE, else the port's unique identifier + ".vxs"
    QList<QPair<QString, QString>> attributes; // (name, type)
  };
  struct Node
  {
    QString id;
    QString uid;
    QString name;
    QString type;    // transformer type; "" for feature types
    int version = 0; // a transformer's definition version
    QString keyword; // feature types: their dataset's keyword
    bool featureType = false;
    bool source = false; // a reader feature type
    bool enabled = true;
    QList<Port> ports;
    QHash<QString, QString> parameters; // transformer parameters, resolved values
    // The values as written where they name a parameter ("$(NAME)"): inside
    // a custom transformer they take the instance's values.
    QHash<QString, QString> unresolved;
    QString subDocument; // a custom transformer's instance: its definition's name
    // Inside a custom transformer definition: 1 an input node (an output
    // port of its name), 2 an output node (an input port of its name).
    int io = 0;
    // Set when the run replaces a custom transformer's instance by its
    // inner nodes: the instance then only passes on what its output nodes
    // give it.
    bool custom = false;
    QString owner;   // an inner node: the main document's instance it runs in
    QString relayTo; // an output node: the instance whose output port it feeds
  };
  struct Link
  {
    QString id;
    QString sourceNode;
    QString sourcePort;
    QString targetNode;
    QString targetPort;
    bool enabled = true;
    // Its breakpoint, when it has one; the breakpoint's id in the protocol
    // is the connection's id.
    bool hasBreakpoint = false;
    bool breakpointEnabled = false;
    QHash<QString, QString> breakpointProperties;
  };
  struct Dataset
  {
    QString keyword;
    QString role;
    QString format;
    QString name;
    bool enabled = true;
    QHash<QString, QString> parameters; // RESOLVED_VALUE, else VALUE
    QHash<QString, QString> unresolved; // the values as written where they name a parameter
  };

  // A custom transformer's definition: its transformers, its input and
  // output nodes and their connections, and its published parameters.
  struct Definition
  {
    QString title;
    QList<Node> nodes;
    QList<Link> links;
    QHash<QString, QString> parameters; // name -> default value
  };

  // False when the file is not a workspace file or its XML is damaged;
  // error then says where.
  bool read(const QString& path, QString* error);
  // The same over a workspace's bytes; origin names them in messages.
  bool readData(const QByteArray& bytes, const QString& origin, QString* error);

  // A port's count identifier computed from its owner's id text ("12.3").
  static quint64 portIdFor(const QString& ownerId);
  // The cache file name the model gives a port of the node with this UID.
  static QString cacheFileFor(const QString& nodeUid, const QString& portKey);

  QString title;                    // the main document's TITLE
  QString documentGuid;             // its "VEX_DOCUMENT_GUID" setting
  QHash<QString, QString> settings; // the main document's PROPERTIES: name -> value
  QList<Dataset> datasets;
  QList<Node> nodes; // feature types first, then transformers, in file order
  QList<Link> links;
  bool hasRun = false;
  QJsonObject run;                          // the RUN element's attributes, as strings
  QHash<QString, QString> globalParameters; // user parameters: name -> value
  QHash<QString, Definition> definitions;   // the embedded custom transformers, by title

  // "$(NAME)" replaced by the user parameter's value, where one is named.
  QString resolve(const QString& value) const;

  // The longest a parameter's value may grow to as it expands, in characters.
  static constexpr qint64 kExpansionBound = 16'000'000;

  // The values a run is given (user parameters or dataset parameters by
  // name) take the place of the stored ones, and every value that names a
  // given user parameter is resolved again with it. False, naming it, when
  // a name is neither; nothing is changed then.
  bool setParameters(const QList<QPair<QString, QString>>& given, QString* error);
  // True when the name is a user parameter or a dataset parameter.
  bool isParameter(const QString& name) const;

  const Dataset* dataset(const QString& keyword) const;

private:
  // One pass of resolve(); false when the result would pass the bound.
  bool expandOnce(const QString& value, qint64 bound, QString* out) const;
  // Every level of parameters naming parameters, within the bound on size
  // and a pass for each user parameter; false naming the parameter.
  bool expandFully(const QString& name, QString* value, QString* error) const;
};
