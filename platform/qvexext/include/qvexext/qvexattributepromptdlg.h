#pragma once
// An attribute's whole definition in one dialog (name, type and value), as
// the authoring program offers it in the internal developer mode. The value
// field takes the given parameter context (its "Create User Parameter..."
// included). When dialogs are scripted (kind "dialog", class name in the
// record, the given name, type and value as texts) an answer of a map with
// "name", "type" and "value" accepts those; true accepts what is shown.
// The type is chosen from the attribute types of the definition's format
// (its third text, else its fourth); a typed type that is not one of them
// is refused.

#include "qvexext/qvexdialog.h"
#include "ui/param/def/parameter.h"
#include "vxw/attributedef.h"

#include <QList>
#include <QStringList>
#include <memory>

class QLineEdit;
class QVEXQueryView;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}
namespace vex::v1_1 {
class ISession;
}

class QVEXAttributePromptDlg : public QVEXDialog
{
  Q_OBJECT
public:
  // `fields` and `mode` choose what the outside dialog shows; this one
  // always shows name, type and value.
  QVEXAttributePromptDlg(const vxw::AttributeDef& attribute, const QString& value, const QList<int>& fields,
                         const ui::param::def::IUIContext* context, vex::v1_1::ISession* session, int mode,
                         QWidget* parent);
  ~QVEXAttributePromptDlg() override;

  // The definition and value as accepted (the given ones until then).
  vxw::AttributeDef attribute() const { return m_attribute; }
  QString value() const { return m_value; }
  // User parameters the dialog made; the value field makes them through
  // the context, which keeps them.
  QList<ui::param::def::Parameter> createdParameters() const { return {}; }
  QList<int> fields() const { return m_fields; }
  int mode() const { return m_mode; }

public slots:
  void done(int result) override;

protected:
  void describeScriptedCall(platform::seams::DialogRecord& record) const override;
  int scriptedResultCode(const QVariant& answer) override;

private:
  void readView();
  QString typedType() const;
  // True when the format lists the type, or lists none.
  bool isKnownType(const QString& type) const;

  std::unique_ptr<ui::param::model::Form> m_form;
  QVEXQueryView* m_view = nullptr;
  vxw::AttributeDef m_attribute;
  QString m_value;
  QList<int> m_fields;
  int m_mode = 0;
  bool m_answeredByScript = false;
  QStringList m_types;
};
