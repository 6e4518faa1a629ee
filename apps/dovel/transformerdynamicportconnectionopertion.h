#pragma once
// Gives a transformer with a dynamic input one more input port for a new
// connection: the port is named after the feature type at the other end
// (made unique among the transformer's inputs), described in the
// transformer's parameters for its kind of transformer, and made by the
// port rebuild. The id of the new port's feature type is read back by the
// connecting operation. Undo sets the old parameter values again (repeatably,
// the history may undo it a second time after the connecting operation did).

#include "dovdocoperation.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>

class VEXDataTypeMgr;

class DovTransformerNode;

class TransformerDynamicPortConnectionOpertion : public NodeOperation<DovTransformerNode>
{
public:
  // Kinds of transformer with a dynamic input, and the parameters each keeps
  // its inputs in.
  enum Kind
  {
    OtherKind = 0,
    InlineQuerierKind = 1,    // "TABLE_DEF"
    MapTextLabellerKind = 2,  // "LABELEZ_DEF", "INPUT_TAGS"
    MapnikRasterizerKind = 3, // "MAPNIK_CONFIG"
    PDFPageFormatterKind = 4, // "PAGE_OBJECTS"
    FeatureWriterKind = 5,    // "WRITER_FEATURE_TYPE_PARAMS", "OUTPUT_PORTS"
    RCallerKind = 6           // "TABLE_DEF"
  };

  struct AttributeRecord
  {
    QString name;
    QString type;
    QString nativeFormat;
    QString nativeType;
  };

  TransformerDynamicPortConnectionOpertion(DovTransformerNode* transformer, DovObjectID sourceFeatureTypeId);
  ~TransformerDynamicPortConnectionOpertion() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  // The feature type the last redo added (INVALID_ID until then).
  DovObjectID newFeatureTypeId() const { return m_newFeatureTypeId; }
  QString portName() const { return m_portName; }
  QString schemaQualifier() const { return m_schemaQualifier; }
  int kind() const { return m_kind; }
  QList<AttributeRecord> attributes() const { return m_attributes; }

  // Undoes the parameter change on the transformer (nothing without one);
  // the connecting operation calls it from its own undo.
  void revert(DovTransformerNode* transformer);

  static int kindOf(const QString& transformerType);

protected:
  void doOnNode(DovTransformerNode* node) override;
  void undoOnNode(DovTransformerNode* node) override { revert(node); }
  bool refreshesNode() const override { return true; }

private:
  void writeParameters(DovTransformerNode* node);
  void computeNewValues(DovTransformerNode* node);
  // The feature writer's description of the new feature type.
  void computeWriterValues(DovTransformerNode* node);
  // The style form of a map style kind, encoded.
  static QString styleText(const QString& style);
  static QSet<QString> inputNames(const DovTransformerNode* node);

  int m_applying = 1;
  QString m_portName;
  QString m_schemaQualifier;
  QList<AttributeRecord> m_attributes;
  DovObjectID m_newFeatureTypeId = DovObject::INVALID_ID;
  int m_kind = OtherKind;
  QHash<QString, QString> m_oldValues;
  QHash<QString, QString> m_newValues;
  // Parameters the transformer did not have before: undo takes them away
  // again rather than leaving them empty.
  QSet<QString> m_absentBefore;
  // The kind's attribute type system (null for a format the registry lacks).
  std::unique_ptr<VEXDataTypeMgr> m_typeMapper;
};
