/*
 * Builds a workspace document in memory and saves it in one step, or saves the bytes of an
 * existing workspace under another path. write() first settles the main dataset's role, the
 * keywords and which writer feature type each reader feature type feeds; the datasets, feature
 * types and links written afterwards all follow from these values. Feature types and links share
 * one run of IDs, so the loops that write them must agree on the same offsets. On failure both
 * public methods return false and fill *error, which they dereference without a null check.
 */
#include "workspacegenerator.h"

#include "vexobj/formatregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSaveFile>
#include <QUuid>
#include <QXmlStreamWriter>

namespace {

QString newUid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Adds one PROPERTY to whatever element is open in xml, so the caller must have started the parent
// first.
void property(QXmlStreamWriter& xml, const QString& name, const QString& value)
{
  // An empty element stays open for attributes until the next element is written, so its
  // attributes must follow at once. The same holds for every writeEmptyElement() below.
  xml.writeEmptyElement(QStringLiteral("PROPERTY"));
  xml.writeAttribute(QStringLiteral("NAME"), name);
  xml.writeAttribute(QStringLiteral("VALUE"), value);
}

// A setting's line of the format's settings box under the dataset's own
// name ("GUI LOOKUP_CHOICE CSV_SEPARATOR_CSV_1 ..."), as the authoring
// program defines a reader's settings: with it the setting is one of the
// reader's parameters there, shown and kept. Empty when the box has none.
QString settingLine(const QString& format, bool reader, const QString& setting, const QString& name)
{
  // A format the registry does not know gives an empty line, and the setting is then written
  // without a GUI_LINE.
  const std::optional<vex::FormatInfo> info = vex::FormatRegistry::instance().find(format);
  if (!info)
    return {};
  // The box for the dataset's own role wins as soon as the key is present, even if its list is
  // empty; the shared settingsBox is read just when that key is absent.
  const QString own = reader ? QStringLiteral("readerSettingsBox") : QStringLiteral("writerSettingsBox");
  const QJsonValue lines = info->json.contains(own) ? info->json.value(own) : info->json.value("settingsBox");
  for (const QJsonValue& line : lines.toArray()) {
    QStringList words = line.toString().split(QLatin1Char(' '));
    if (words.value(0) != QLatin1String("GUI"))
      continue;
    // The search starts at word 1 to skip the leading GUI, and matches whole words, so a setting
    // whose name is merely part of a longer word is not taken for it.
    const qsizetype at = words.indexOf(setting, 1);
    if (at < 0)
      continue;
    // With setting CSV_SEPARATOR and name CSV_SEPARATOR_CSV_1, "GUI LOOKUP_CHOICE CSV_SEPARATOR
    // ..." becomes "GUI LOOKUP_CHOICE CSV_SEPARATOR_CSV_1 ...". The first line that names the
    // setting ends the search.
    words[at] = name;
    return words.join(QLatin1Char(' '));
  }
  return {};
}

} // namespace

bool WorkspaceGenerator::write(const QString& path, const QString& sourceFormat,
                               const QString& destinationFormat, const QString& dataset,
                               const QList<FeatureType>& featureTypes, QString* error,
                               const QHash<QString, QString>& settings, const QString& destinationDataset)
{
  // "NULL" in any letter case means there is no source; the main dataset then becomes a writer of
  // destinationFormat, and dataset is its destination.
  const bool reader = sourceFormat.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0;
  const QString format = reader ? sourceFormat : destinationFormat;
  // The keyword ties things together: feature types name their dataset by it, and the parameter
  // names end in it. A CSV source gives CSV_1.
  const QString keyword = format + QStringLiteral("_1");
  const QString build = QStringLiteral("24627");
  // A translation needs a real source, a real destination format and a destination path. If one is
  // missing, just the main dataset is written and no links are made.
  const bool translation = reader && !destinationDataset.isEmpty() &&
                           destinationFormat.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0;
  // Keywords must differ within the document. CSV to CSV gives CSV_1 for the reader and CSV_2 for
  // the writer, while CSV to FEATJSON gives CSV_1 and FEATJSON_1.
  const QString writerKeyword =
      destinationFormat + (destinationFormat == format ? QStringLiteral("_2") : QStringLiteral("_1"));
  // The writer's feature types, and for each reader feature type the one it feeds.
  QStringList writerTypes;
  // Holds indexes into writerTypes, in the order of featureTypes. It stays empty unless this is a
  // translation.
  QList<int> feeds;
  if (translation) {
    // These formats put all features into one feature type, so every reader type maps to the
    // destination's base name: /out/roads.csv gives "roads".
    const bool oneType = destinationFormat == QLatin1String("CSV") ||
                         destinationFormat == QLatin1String("FEATJSON") ||
                         destinationFormat == QLatin1String("LINEFILE");
    for (const FeatureType& ft : featureTypes) {
      const QString name = oneType ? QFileInfo(destinationDataset).completeBaseName() : ft.name;
      // Reader types that end up with the same name share one writer type. Names A, B, A give
      // writerTypes A, B and feeds 0, 1, 0.
      if (!writerTypes.contains(name))
        writerTypes << name;
      feeds << int(writerTypes.indexOf(name));
    }
  }

  // The XML is collected in memory, so the target file is not touched until the document is
  // complete.
  QByteArray document;
  QXmlStreamWriter xml(&document);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("WORKSPACE"));
  xml.writeAttribute(QStringLiteral("FORMAT_VERSION"), QStringLiteral("1"));
  xml.writeAttribute(QStringLiteral("VEX_BUILD_NUM"), build);
  xml.writeAttribute(QStringLiteral("TYPE"), QStringLiteral("0"));
  // The first ID still free after the reader types, the writer types and one link per reader type.
  // Three reader types into one CSV type use 1 to 3, 4 and 5 to 7, so NEXT_ID is 3 * 2 + 1 + 1 =
  // 8. Anything new that takes an ID must be added to this sum.
  xml.writeAttribute(QStringLiteral("NEXT_ID"),
                     QString::number(featureTypes.size() * 2 + writerTypes.size() + 1));
  xml.writeStartElement(QStringLiteral("DOCUMENT_SETTINGS"));
  property(xml, QStringLiteral("EXPLICIT_BOOKMARK_ORDER"), QStringLiteral("false"));
  property(xml, QStringLiteral("STRICT_PARAMETER_VALIDATION"), QStringLiteral("true"));
  if (reader)
    property(xml, QStringLiteral("PRIMARY_READER"), keyword);
  xml.writeEndElement();

  xml.writeStartElement(QStringLiteral("DOCUMENT"));
  xml.writeAttribute(QStringLiteral("TITLE"), QStringLiteral("Main"));
  xml.writeAttribute(QStringLiteral("GUID"), QString());
  xml.writeAttribute(QStringLiteral("IS_VISIBLE"), QStringLiteral("true"));
  xml.writeAttribute(QStringLiteral("ZOOM_SCALE"), QStringLiteral("100"));
  xml.writeAttribute(QStringLiteral("VIEW_POSITION"), QStringLiteral("0 0"));
  xml.writeAttribute(QStringLiteral("UID"), newUid());
  xml.writeStartElement(QStringLiteral("PROPERTIES"));
  property(xml, QStringLiteral("VEX_DOCUMENT_GUID"), newUid());
  xml.writeEndElement();

  xml.writeStartElement(QStringLiteral("DATASETS"));
  xml.writeStartElement(QStringLiteral("DATASET"));
  xml.writeAttribute(QStringLiteral("KEYWORD"), keyword);
  xml.writeAttribute(QStringLiteral("ROLE"), reader ? QStringLiteral("READER") : QStringLiteral("WRITER"));
  xml.writeAttribute(QStringLiteral("FORMAT"), format);
  xml.writeAttribute(QStringLiteral("NAME"), QFileInfo(dataset).completeBaseName());
  xml.writeAttribute(QStringLiteral("ENABLED"), QStringLiteral("true"));
  xml.writeAttribute(QStringLiteral("GENERATE_VEX_BUILD_NUM"), build);
  if (reader)
    xml.writeAttribute(QStringLiteral("FEATURE_TYPES_MODE"), QStringLiteral("static"));
  xml.writeAttribute(QStringLiteral("UID"), newUid());
  // The parameter that carries the dataset path, such as SourceDataset_CSV_1 for a reader or
  // DestDataset_CSV_1 for a writer. Its GUI_LINE must repeat the same name.
  const QString parameter =
      (reader ? QStringLiteral("SourceDataset_") : QStringLiteral("DestDataset_")) + keyword;
  xml.writeEmptyElement(QStringLiteral("DATASET_PARM"));
  xml.writeAttribute(QStringLiteral("NAME"), parameter);
  xml.writeAttribute(QStringLiteral("VALUE"), dataset);
  xml.writeAttribute(QStringLiteral("GUI_LINE"), QStringLiteral("GUI TEXT %1 Dataset:").arg(parameter));
  // QHash gives its keys in no fixed order; sorting them keeps the parameters in the same order
  // from one run to the next.
  QStringList names = settings.keys();
  names.sort();
  for (const QString& name : std::as_const(names)) {
    // The keyword is appended to the setting's name, so CSV_SEPARATOR on CSV_1 becomes
    // CSV_SEPARATOR_CSV_1. The plain name is still needed to look up the value and the GUI line.
    const QString own = name + QLatin1Char('_') + keyword;
    xml.writeEmptyElement(QStringLiteral("DATASET_PARM"));
    xml.writeAttribute(QStringLiteral("NAME"), own);
    xml.writeAttribute(QStringLiteral("VALUE"), settings.value(name));
    if (const QString line = settingLine(format, reader, name, own); !line.isEmpty())
      xml.writeAttribute(QStringLiteral("GUI_LINE"), line);
  }
  xml.writeEndElement(); // DATASET
  // The second dataset is the translation's writer. The settings were all given to the first one,
  // so this one carries its destination path alone.
  if (translation) {
    const QString destinationParameter = QStringLiteral("DestDataset_") + writerKeyword;
    xml.writeStartElement(QStringLiteral("DATASET"));
    xml.writeAttribute(QStringLiteral("KEYWORD"), writerKeyword);
    xml.writeAttribute(QStringLiteral("ROLE"), QStringLiteral("WRITER"));
    xml.writeAttribute(QStringLiteral("FORMAT"), destinationFormat);
    xml.writeAttribute(QStringLiteral("NAME"), QFileInfo(destinationDataset).completeBaseName());
    xml.writeAttribute(QStringLiteral("ENABLED"), QStringLiteral("true"));
    xml.writeAttribute(QStringLiteral("GENERATE_VEX_BUILD_NUM"), build);
    xml.writeAttribute(QStringLiteral("UID"), newUid());
    xml.writeEmptyElement(QStringLiteral("DATASET_PARM"));
    xml.writeAttribute(QStringLiteral("NAME"), destinationParameter);
    xml.writeAttribute(QStringLiteral("VALUE"), destinationDataset);
    xml.writeAttribute(QStringLiteral("GUI_LINE"),
                       QStringLiteral("GUI TEXT %1 Destination Dataset:").arg(destinationParameter));
    xml.writeEndElement(); // DATASET
  }
  xml.writeEndElement(); // DATASETS

  // Without feature types the whole element is left out. Nothing is lost for the writer, as
  // writerTypes is filled from featureTypes and is empty too.
  if (!featureTypes.isEmpty()) {
    xml.writeStartElement(QStringLiteral("FEATURE_TYPES"));
    for (int i = 0; i < featureTypes.size(); ++i) {
      const FeatureType& ft = featureTypes.at(i);
      // IDs start at 1, so the reader type at index i has ID i + 1; the links below count on this.
      const QString id = QString::number(i + 1);
      xml.writeStartElement(QStringLiteral("FEATURE_TYPE"));
      xml.writeAttribute(QStringLiteral("ID"), id);
      xml.writeAttribute(QStringLiteral("UID"), newUid());
      xml.writeAttribute(QStringLiteral("KEYWORD"), keyword);
      xml.writeAttribute(QStringLiteral("IS_SOURCE"),
                         reader ? QStringLiteral("true") : QStringLiteral("false"));
      xml.writeAttribute(QStringLiteral("FEATURE_TYPE_NAME"), ft.name);
      // Stacks the types 150 units apart along the second coordinate: "0 0", "0 -150", "0 -300".
      xml.writeAttribute(QStringLiteral("POSITION"), QStringLiteral("0 %1").arg(-150 * i));
      xml.writeAttribute(QStringLiteral("SIZE"), QStringLiteral("-1 -1"));
      xml.writeAttribute(QStringLiteral("ENABLED"), QStringLiteral("true"));
      xml.writeAttribute(QStringLiteral("IS_EDITABLE"), QStringLiteral("true"));
      xml.writeAttribute(QStringLiteral("ATTR_MODE"), QStringLiteral("0"));
      // Child 1 is the held feature type; attributes follow from 2.
      xml.writeAttribute(QStringLiteral("NEXT_CHILD"), QString::number(ft.attributes.size() + 2));
      for (int a = 0; a < ft.attributes.size(); ++a) {
        xml.writeEmptyElement(QStringLiteral("FEAT_ATTRIBUTE"));
        // The ID is the parent's ID and the child number: the second attribute (a = 1) of feature
        // type 2 gets "2.3". With two attributes the last child is 3, which is why NEXT_CHILD
        // above is the count plus 2.
        xml.writeAttribute(QStringLiteral("ID"), QStringLiteral("%1.%2").arg(id).arg(a + 2));
        xml.writeAttribute(QStringLiteral("ATTR_NAME"), ft.attributes.at(a).first);
        xml.writeAttribute(QStringLiteral("ATTR_TYPE"), ft.attributes.at(a).second);
        xml.writeAttribute(QStringLiteral("FORMAT"), format);
        xml.writeAttribute(QStringLiteral("FORMAT_TYPE"), ft.attributes.at(a).second);
        xml.writeAttribute(QStringLiteral("ATTR_HAS_PORT"), QStringLiteral("true"));
        xml.writeAttribute(QStringLiteral("ATTR_IS_ENABLED"), QStringLiteral("true"));
        xml.writeAttribute(QStringLiteral("IS_USER_CREATED"), QStringLiteral("false"));
        xml.writeAttribute(QStringLiteral("SCHEMA_ATTRIBUTE_SOURCE"), QStringLiteral("2"));
      }
      xml.writeEndElement();
    }
    // Runs just for a translation, as writerTypes is empty otherwise.
    for (int w = 0; w < writerTypes.size(); ++w) {
      xml.writeEmptyElement(QStringLiteral("FEATURE_TYPE"));
      // Writer IDs go on where the reader IDs stop: after three reader types the first writer type
      // gets 4.
      xml.writeAttribute(QStringLiteral("ID"), QString::number(featureTypes.size() + w + 1));
      xml.writeAttribute(QStringLiteral("UID"), newUid());
      xml.writeAttribute(QStringLiteral("KEYWORD"), writerKeyword);
      xml.writeAttribute(QStringLiteral("IS_SOURCE"), QStringLiteral("false"));
      xml.writeAttribute(QStringLiteral("FEATURE_TYPE_NAME"), writerTypes.at(w));
      // The first coordinate, 600, puts the writer types in a column apart from the reader types
      // at 0.
      xml.writeAttribute(QStringLiteral("POSITION"), QStringLiteral("600 %1").arg(-150 * w));
      xml.writeAttribute(QStringLiteral("SIZE"), QStringLiteral("-1 -1"));
      xml.writeAttribute(QStringLiteral("ENABLED"), QStringLiteral("true"));
      xml.writeAttribute(QStringLiteral("IS_EDITABLE"), QStringLiteral("true"));
      xml.writeAttribute(QStringLiteral("ATTR_MODE"), QStringLiteral("0"));
      // The same count as for the reader types, with no attributes: 0 + 2.
      xml.writeAttribute(QStringLiteral("NEXT_CHILD"), QStringLiteral("2"));
    }
    xml.writeEndElement(); // FEATURE_TYPES
  }
  if (!feeds.isEmpty()) {
    xml.writeStartElement(QStringLiteral("FEAT_LINKS"));
    // One link per reader type. Several links may end at the same writer type, as they do for the
    // formats with one type a file.
    for (int i = 0; i < feeds.size(); ++i) {
      xml.writeEmptyElement(QStringLiteral("FEAT_LINK"));
      // Link IDs follow all feature types: with three reader types and one writer type the links
      // get 5, 6 and 7.
      xml.writeAttribute(QStringLiteral("ID"),
                         QString::number(featureTypes.size() + writerTypes.size() + i + 1));
      // Must equal the ID given to the reader type at index i above.
      xml.writeAttribute(QStringLiteral("SOURCE_NODE"), QString::number(i + 1));
      xml.writeAttribute(QStringLiteral("SOURCE_PORT_DESC"),
                         QStringLiteral("out:") + featureTypes.at(i).name);
      // feeds holds an index from 0, so the number of reader types and 1 are added to get the
      // writer type's ID: index 0 after three reader types is node 4.
      xml.writeAttribute(QStringLiteral("TARGET_NODE"),
                         QString::number(featureTypes.size() + feeds.at(i) + 1));
      xml.writeAttribute(QStringLiteral("TARGET_PORT_DESC"),
                         QStringLiteral("in:") + writerTypes.at(feeds.at(i)));
      xml.writeAttribute(QStringLiteral("ENABLED"), QStringLiteral("true"));
    }
    xml.writeEndElement(); // FEAT_LINKS
  }
  xml.writeEndElement(); // DOCUMENT
  xml.writeEndElement(); // WORKSPACE
  xml.writeEndDocument();
  // The signature line is no part of the XML, so it is put in front once the document is closed.
  const QByteArray bytes = "VXW0001\n" + document;

  // The result of mkpath() is not looked at: if the folder could not be made, open() fails below
  // and reports it.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed or short
  // write leaves a file already at path as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    *error = QStringLiteral("Cannot write the generated workspace %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

// Copies the bytes unchanged, without parsing them or looking for the signature line. An
// unreadable fixture is reported before anything is created at the destination.
bool WorkspaceGenerator::copy(const QString& fixture, const QString& path, QString* error)
{
  QFile source(fixture);
  if (!source.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("Cannot read the workspace %1 to copy: %2").arg(fixture, source.errorString());
    return false;
  }
  // The fixture is read completely before the target is opened for writing.
  const QByteArray bytes = source.readAll();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    *error = QStringLiteral("Cannot write the generated workspace %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}
