#pragma once
// How a writer feature type takes its schema dynamically from readers: the
// interface the schema editors use, and the record that implements it over
// the model's value type DynamicSchemaInfo (three (mode, name) pairs, the
// attributes to remove and an ordinal that tells a writer's dynamic feature
// types apart; no accessor touches the ordinal, copies carry it).

#include "dovmodeltypes.h"

#include <QString>
#include <QStringList>

class DovRecordNode;

class IDynamicSchemaInfo
{
public:
  virtual ~IDynamicSchemaInfo() = default;
  virtual int featureTypeNameMode() const = 0;
  virtual void setFeatureTypeNameMode(int mode) = 0;
  virtual QString featureTypeName() const = 0;
  virtual void setFeatureTypeName(const QString& name) = 0;
  virtual int definitionNameMode() const = 0;
  virtual void setDefinitionNameMode(int mode) = 0;
  virtual QString definitionName() const = 0;
  virtual void setDefinitionName(const QString& name) = 0;
  virtual int geometryNameMode() const = 0;
  virtual void setGeometryNameMode(int mode) = 0;
  virtual QString geometryName() const = 0;
  virtual void setGeometryName(const QString& name) = 0;
  virtual QStringList attributesToRemove() const = 0;
  virtual void setAttributesToRemove(const QStringList& names) = 0;
  // True exactly when the three modes are 0.
  virtual bool isDefault() const = 0;
};

class DovDynamicSchemaInfo : public IDynamicSchemaInfo
{
public:
  DovDynamicSchemaInfo() = default;
  explicit DovDynamicSchemaInfo(const DynamicSchemaInfo& value) : m_value(value) {}

  int featureTypeNameMode() const override { return m_value.featureType.first; }
  void setFeatureTypeNameMode(int mode) override { m_value.featureType.first = mode; }
  QString featureTypeName() const override { return m_value.featureType.second; }
  void setFeatureTypeName(const QString& name) override { m_value.featureType.second = name; }
  int definitionNameMode() const override { return m_value.definition.first; }
  void setDefinitionNameMode(int mode) override { m_value.definition.first = mode; }
  QString definitionName() const override { return m_value.definition.second; }
  void setDefinitionName(const QString& name) override { m_value.definition.second = name; }
  int geometryNameMode() const override { return m_value.geometry.first; }
  void setGeometryNameMode(int mode) override { m_value.geometry.first = mode; }
  QString geometryName() const override { return m_value.geometry.second; }
  void setGeometryName(const QString& name) override { m_value.geometry.second = name; }
  QStringList attributesToRemove() const override { return m_value.attributesToRemove; }
  void setAttributesToRemove(const QStringList& names) override { m_value.attributesToRemove = names; }
  bool isDefault() const override
  {
    return m_value.featureType.first == 0 && m_value.definition.first == 0 && m_value.geometry.first == 0;
  }

  int ordinal() const { return m_value.ordinal; }
  void setOrdinal(int ordinal) { m_value.ordinal = ordinal; }
  const DynamicSchemaInfo& value() const { return m_value; }

  // The feature type's own record, kept by the model on the node.
  static DovDynamicSchemaInfo of(const DovRecordNode* node);
  static void set(DovRecordNode* node, const DovDynamicSchemaInfo& info);

private:
  DynamicSchemaInfo m_value;
};
