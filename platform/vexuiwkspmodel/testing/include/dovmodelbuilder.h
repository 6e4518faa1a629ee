#pragma once
// Builds a super document in code for tests and sample files: datasets with
// feature types, transformers from the catalogue, connections, breakpoints,
// bookmarks, annotations, parameters and custom transformers. Object calls
// answer the new object's id (0 when the model refused it).

#include "dovobjprops.h"

#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <memory>

class DovSuperDoc;
class DovSubDoc;
class RecordingDelegate;

class DovModelBuilder
{
public:
  using Attributes = QList<QPair<QString, QString>>; // (name, type)
  using Values = QList<QPair<QString, QString>>;     // (name, value)

  DovModelBuilder();
  ~DovModelBuilder();

  // Registers the catalogue definitions the builder uses when they are missing
  // (FeatureWriter with a dynamic input, Renamer in two versions).
  static void ensureCatalogue();

  DovModelBuilder& workspace() { return *this; }
  // A reader dataset (created on first use of its keyword) with one feature type.
  DovObjectID reader(const QString& format, const QString& featureType, const Attributes& attributes,
                     const QString& keyword = {}, QPointF position = {}, const QString& datasetPath = {});
  DovObjectID writer(const QString& format, const QString& featureType, const Attributes& attributes,
                     const QString& keyword = {}, QPointF position = {}, const QString& datasetPath = {});
  DovObjectID schemaReader(const QString& format, const QString& featureType, const Attributes& attributes,
                           const QString& keyword = {});
  DovObjectID transformer(const QString& type, const QString& name, QPointF position,
                          const Values& parameters = {}, const QString& document = {});
  // Ports by their node-local keys ("out:Output", "in:Input").
  DovObjectID link(DovObjectID fromId, const QString& fromPort, DovObjectID toId, const QString& toPort,
                   const QString& document = {});
  // Ports by "out:<feature type>:<attribute>" keys; the attributes are exposed.
  DovObjectID attributeLink(DovObjectID fromId, const QString& fromPort, DovObjectID toId,
                            const QString& toPort);
  DovObjectID breakpoint(DovObjectID linkId, const Values& values);
  DovObjectID bookmark(const QList<DovObjectID>& ids, bool sticky,
                       const QString& name = QStringLiteral("Bookmark"));
  DovObjectID annotation(DovObjectID anchorId, const QString& html);
  DovObjectID summaryAnnotation(DovObjectID anchorId);
  DovModelBuilder& userParameter(const QString& name, const QString& guiLine, const QString& value,
                                 const QString& group = {});
  DovModelBuilder& deploymentParameter(const QString& name, const QString& value, bool localOverride);

  // A custom transformer definition; input/output/loop add IO nodes.
  class SubDocument
  {
  public:
    SubDocument& input(const QString& name);
    SubDocument& output(const QString& name);
    SubDocument& loop();
    DovSubDoc* document() const { return m_doc; }

  private:
    friend class DovModelBuilder;
    explicit SubDocument(DovSubDoc* doc) : m_doc(doc) {}
    DovSubDoc* m_doc;
    double m_x = 0;
  };
  SubDocument subDocument(const QString& title);
  DovObjectID instance(const QString& title, const QString& name, QPointF position = {});

  DovModelBuilder& setting(const QString& name, const QString& value);
  DovModelBuilder& documentType(int type);

  DovSuperDoc* superDoc() const { return m_superDoc.get(); }
  RecordingDelegate* delegate() const { return m_delegate; }
  // Hands the super document over (its delegate is a child of it).
  std::unique_ptr<DovSuperDoc> build();

private:
  DovObjectID featureTypeNode(const QString& role, const QString& format, const QString& featureType,
                              const Attributes& attributes, const QString& keyword, QPointF position,
                              const QString& datasetPath);

  RecordingDelegate* m_delegate;
  std::unique_ptr<DovSuperDoc> m_superDoc;
};
