/*
 * Stands between a form and the caller's context for the length of one edit. editParms creates it
 * as a local object, the form asks it while the values are edited, and after acceptance the
 * recorded parameters are copied into the output. The overrides cover the virtual queries of
 * TransformerModelContext and UIContext, so the base answers only when the inner context cannot be
 * asked.
 */
#pragma once
// The context the parameter editor hands to its form: it answers every
// question through the caller's context and keeps the definitions of the
// user parameters the user created from the form's fields, which the
// editor reports in its output.

#include "ui/param/def/paramholder.h"
#include "ui/xform/view/uicontext.h"

#include <QList>

namespace ui::xform::view {

// Both constructor pointers are borrowed, so the caller must keep the context and the definition
// alive longer than this object. A virtual query added to a base class needs a forwarding override
// here too; without it the base would answer from the definition and the inner context would be
// passed over unnoticed.
class RecordingContext : public UIContext
{
public:
  // `inner` is not owned; `definition` answers when `inner` is no UIContext.
  RecordingContext(const ui::param::def::IUIContext* inner, const TransformerCfg* definition);
  ~RecordingContext() override;

  // Returned by value and in order of creation, so the list stays usable after the context is
  // gone. A dialog that is not accepted drops the records, because editParms reads them only at
  // its end.
  QList<ui::param::def::ParamHolder> createdParameters() const { return m_created; }

  // Const as in the interface, although a success adds an entry to m_created.
  bool createUserParameter(QWidget* parent, ui::param::def::Parameter& parameter,
                           const QStringList& reservedNames) const override;
  const ui::param::def::Form* getUserParameterForm() const override;
  QStringList getDeploymentParameterNames() const override;
  int getContextFlags() const override;
  int getSupportedValueTypes(const QString& parameterName) const override;
  QString windowTitle() const override;
  QString filename() const override;
  QMap<QString, QStringList> getSqliteFeatureTypeSchemas() const override;
  QList<vxw::AttributeDef> getAttributeList() const override;
  QList<vxw::AttributeDef> getInputAttributeList(const QString& inputTag) const override;
  std::vector<ui::param::def::InputFeatureCache> getInputFeatureCaches() const override;
  QPair<QStringList, QStringList> getInputCacheFileLists() const override;
  QPair<QStringList, QStringList>
  getCacheFileLists(const std::vector<ui::param::def::InputFeatureCache>& caches) const override;
  std::array<QStringList, 4>
  splitCacheFiles(const std::vector<ui::param::def::InputFeatureCache>& caches) const override;
  QList<vxw::AttributeDef> getTypedAttributeList(VEXDataTypeMgr* target) const override;
  QList<vxw::AttributeDef> getTypedInputAttributeList(const QString& inputTag,
                                                      VEXDataTypeMgr* target) const override;
  const AttributeType* getAttributeType(const QString& name) const override;
  const AttributeType* getInputAttributeType(const QString& inputTag, const QString& name) const override;
  int queryTransformerParameter(const QString& name, int argument, bool flag) const override;
  void getConnectionParameters(QString& first, QString& second, QString& third) const override;
  bool getAttributeList(const QString& name, const ui::param::def::Parameter& parameter,
                        QList<vxw::AttributeDef>& out) const override;
  QStringList getInputTags() const override;
  void getSourceReaderInfo(QString& format, QString& dataset, QStringList& featureTypes,
                           QStringList& parameters, bool& flag) const override;
  bool reservedQuery() const override;
  bool isTransformerContext() const override;
  QString transformerName() const override;
  QStringList getSourceAttributeNames() const override;
  QStringList getSourceAttributeNames(bool userAttributes, bool formatAttributes) const override;
  QHash<QString, QList<vxw::AttributeDef>> getSourceFeatureTypeAttributes() const override;
  QStringList getAllAttributeNames(bool userAttributes, bool formatAttributes) const override;
  QString unpackValue(const QString& value) const override;
  int getVersion() const override;
  QList<DovVEXFormat*> getDatasetFormats() const override;
  QString getTransformerChangeLog() const override;
  bool supportsLocalization(const QString& parameterName) const override;
  bool localizeWindowTitle() const override;
  void logMessage(const QString& message, int severity) const override;
  QString getNamesEncoding() const override;
  QString getOmbrelmapCompatibility() const override;
  bool usesOmbrelReprojectionEngine() const override;
  QString getResolvedParameterValue(const QString& name,
                                    ui::param::def::ParamValueEncoding encoding) const override;
  bool supportsWebSelectDisplayValue() const override;
  // Goes through m_innerTransformer, like isParameterReference below, because these two are asked
  // of a UIContext and not of the plain interface.
  const TransformerCfg* getTransformerCfg() const override;
  bool isParameterReference(const QString& parameterName, QString& referencedName) const override;

private:
  // May be null; the base class then answers, and no user parameter can be created.
  const ui::param::def::IUIContext* m_inner;
  // The same object as m_inner seen as a UIContext, or null when it is none. If this is set,
  // m_inner is set too, but not the other way round.
  const UIContext* m_innerTransformer;
  // Mutable because the const createUserParameter appends to it. Entries are never removed, and a
  // creation that returned false leaves none.
  mutable QList<ui::param::def::ParamHolder> m_created;
};

} // namespace ui::xform::view
