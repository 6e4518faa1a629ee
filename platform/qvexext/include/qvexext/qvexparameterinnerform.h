#pragma once
// A field made of a small form of its own, shown as a nested parameter view:
// the base of multi-parameters, authenticators and XML flattening options.
// The field's value holds the inner parameters' values as comma-separated
// name/value pairs ("NAME,value,NAME,value", quoted where needed), so an
// edit in the inner view is the parameter's value and a stored value shows
// again in the inner fields.

#include "qvexext/qvexparameter.h"

#include <QHash>
#include <QStringList>

class QVEXQueryView;

namespace ui::param::model {
class Form;
}

class QVEXParameterInnerForm : public QVEXParameter
{
  Q_OBJECT
public:
  // The inner form is read from `lines` (GUI and default lines).
  QVEXParameterInnerForm(ui::param::model::Parameter* parameter, const QStringList& lines,
                         QWidget* parent = nullptr);

  QVEXQueryView* innerView() const { return m_inner; }
  ui::param::model::Form* innerForm() const { return m_form; }
  // The inner parameters' values by name (groups and messages left out).
  QHash<QString, QString> innerValues() const;

  // The stored form of inner values, and back (pairs in `order` first).
  static QString joinValues(const QHash<QString, QString>& values, const QStringList& order);
  static QHash<QString, QString> splitValues(const QString& value);

protected:
  // Gives the inner view the height of its shown fields.
  void fitInnerView();
  QString editorValue() const override;
  void showValue(const QString& value) override;
  void applyReadOnly(bool readOnly) override;
  bool check(const QString& value, QString& message) const override;

private:
  ui::param::model::Form* m_form = nullptr;
  QVEXQueryView* m_inner = nullptr;
  QHash<QString, QString> m_defaults; // inner values before any stored value
};
