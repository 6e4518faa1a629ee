/*
 * Declares the questions a parameter form can put to its surroundings, as an abstract class
 * without any behaviour of its own. Answers come back as return values or through non-const
 * reference arguments, and all operations are const, so a form can work with a const context. Some
 * build on others: the list from getInputFeatureCaches() has the type that getCacheFileLists() and
 * splitCacheFiles() take as input.
 */
#pragma once
// What a parameter form may ask about the object it edits. Implemented by
// the parameter contexts of the programs; the form engine and the views call
// the operations they need.

#include "ui/param/def/parameter.h"
#include "vxw/attributedef.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// These types appear below only behind pointers, so a declaration is enough and their headers stay
// out of the files that include this one.
class QWidget;
class VEXDataTypeMgr;
class AttributeType;
// getDatasetFormats() passes ownership of such objects to the caller in a list of raw pointers.
// Destroying the list does not delete them, and code that deletes them needs the full class
// definition in view.
class DovVEXFormat;

namespace ui::param::def {

// Returned only as a pointer to const, so callers can read the form but not edit it through this
// interface. Code that looks inside it has to include form.h itself.
struct Form;

// A plain record passed by value in vectors. It defines no comparison, so code that needs to find
// or match an entry has to compare the members itself.
struct InputFeatureCache
{
  int state = 0;
  QString name;
  QString cacheFile;
};

// A class can be instantiated only when it overrides all 42 operations. getAttributeList and
// getSourceAttributeNames are overloaded: a subclass that declares just one form hides the other
// from calls made through the subclass type. The numbers follow the order of declaration; adding
// or moving a virtual function changes the class's binary layout, so implementers and callers must
// be rebuilt together.
class IUIContext
{
public:
  // Virtual so that an implementation can be deleted through a pointer to IUIContext.
  virtual ~IUIContext() = default;

  /*1*/ virtual bool createUserParameter(QWidget* parent, Parameter& parameter,
                                         const QStringList& reservedNames) const = 0;
  /*2*/ virtual const Form* getUserParameterForm() const = 0;
  /*3*/ virtual QStringList getDeploymentParameterNames() const = 0;
  /*4*/ virtual int getContextFlags() const = 0;
  /*5*/ virtual int getSupportedValueTypes(const QString& parameterName) const = 0;
  /*6*/ virtual QString windowTitle() const = 0;
  /*7*/ virtual QString filename() const = 0;
  /*8*/ virtual QMap<QString, QStringList> getSqliteFeatureTypeSchemas() const = 0;
  /*9*/ virtual QList<vxw::AttributeDef> getAttributeList() const = 0;
  /*10*/ virtual QList<vxw::AttributeDef> getInputAttributeList(const QString& inputTag) const = 0;
  /*11*/ virtual std::vector<InputFeatureCache> getInputFeatureCaches() const = 0;
  /*12*/ virtual QPair<QStringList, QStringList> getInputCacheFileLists() const = 0;
  /*13*/ virtual QPair<QStringList, QStringList>
  getCacheFileLists(const std::vector<InputFeatureCache>& caches) const = 0;
  /*14*/ virtual std::array<QStringList, 4>
  splitCacheFiles(const std::vector<InputFeatureCache>& caches) const = 0;
  /*15*/ virtual QList<vxw::AttributeDef> getTypedAttributeList(VEXDataTypeMgr* target) const = 0;
  /*16*/ virtual QList<vxw::AttributeDef> getTypedInputAttributeList(const QString& inputTag,
                                                                     VEXDataTypeMgr* target) const = 0;
  /*17*/ virtual const AttributeType* getAttributeType(const QString& name) const = 0;
  /*18*/ virtual const AttributeType* getInputAttributeType(const QString& inputTag,
                                                            const QString& name) const = 0;
  /*19*/ virtual int queryTransformerParameter(const QString& name, int argument, bool flag) const = 0;
  /*20*/ virtual void getConnectionParameters(QString& first, QString& second, QString& third) const = 0;
  /*21*/ virtual bool getAttributeList(const QString& name, const Parameter& parameter,
                                       QList<vxw::AttributeDef>& out) const = 0;
  /*22*/ virtual QStringList getInputTags() const = 0;
  /*23*/ virtual void getSourceReaderInfo(QString& format, QString& dataset, QStringList& featureTypes,
                                          QStringList& parameters, bool& flag) const = 0;
  /*24*/ virtual bool reservedQuery() const = 0;
  /*25*/ virtual bool isTransformerContext() const = 0;
  /*26*/ virtual QString transformerName() const = 0;
  /*27*/ virtual QStringList getSourceAttributeNames() const = 0;
  /*28*/ virtual QStringList getSourceAttributeNames(bool userAttributes, bool formatAttributes) const = 0;
  /*29*/ virtual QHash<QString, QList<vxw::AttributeDef>> getSourceFeatureTypeAttributes() const = 0;
  /*30*/ virtual QStringList getAllAttributeNames(bool userAttributes, bool formatAttributes) const = 0;
  /*31*/ virtual QString unpackValue(const QString& value) const = 0;
  /*32*/ virtual int getVersion() const = 0;
  /*33*/ virtual QList<DovVEXFormat*> getDatasetFormats() const = 0; // caller owns
  /*34*/ virtual QString getTransformerChangeLog() const = 0;
  /*35*/ virtual bool supportsLocalization(const QString& parameterName) const = 0;
  /*36*/ virtual bool localizeWindowTitle() const = 0;
  /*37*/ virtual void logMessage(const QString& message, int severity) const = 0;
  /*38*/ virtual QString getNamesEncoding() const = 0;
  /*39*/ virtual QString getOmbrelmapCompatibility() const = 0;
  /*40*/ virtual bool usesOmbrelReprojectionEngine() const = 0;
  /*41*/ virtual QString getResolvedParameterValue(const QString& name,
                                                   ParamValueEncoding encoding) const = 0;
  /*42*/ virtual bool supportsWebSelectDisplayValue() const = 0;
};

} // namespace ui::param::def
