#pragma once
// The modal feature type property dialog around FeatureTypeProperties.
// Scripted kind "featuretype": the answer's callback may edit the dialog's
// form or call setters on the schema; a true (or 1) answer accepts.

#include "featuretypeeditrecords.h"
#include "qvexext/qvexdialog.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class FeatureTypeProperties;
class QVEXQueryView;
class VEXSchema;

namespace ui::param::def {
class IUIContext;
}

namespace vex::v1_1 {
class ISession;
}

class FeatureTypePropertiesDlg : public QVEXDialog
{
  Q_OBJECT
public:
  FeatureTypePropertiesDlg(vex::v1_1::ISession* session, VEXSchema* schema, const QList<VEXSchema*>& others,
                           const QStringList& keywordFormats, const QStringList& readerFormats, bool source,
                           const ui::param::def::IUIContext* context, QWidget* parent);
  ~FeatureTypePropertiesDlg() override;

  FeatureTypeProperties* properties() const { return m_properties; }
  // Opens on the attribute's row.
  void editAttribute(const QString& name, bool = false);
  // Opens on the general tab with the parameter's field holding the focus.
  void editParameter(const QString& name);
  // The general tab's editable view of the schema's parameters (null when
  // the schema lists none).
  QVEXQueryView* parameterView() const { return m_parameterView; }
  int exec() override;
  // After acceptance: one record per touched schema (the caller owns them).
  QList<FeatureTypeChangeInfo*> getChanges();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildParameterView();
  void focusParameter();
  QList<FormatParameterEdit>* parameterEdits() const;

  FeatureTypeProperties* m_properties;
  QVEXQueryView* m_parameterView = nullptr;
  // The values the view showed first, to tell what the user changed.
  QHash<QString, QString> m_shownParameters;
  QString m_focusParameter;
  VEXSchema* m_schema;
  bool m_source = false;
  QList<FeatureTypeChangeInfo*> m_changes;
};
