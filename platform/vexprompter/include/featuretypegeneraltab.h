#pragma once
// The "General" tab of a feature type's property form: the feature type's
// name, its general properties (one read-only field each) and, when the
// caller gives one, the query view of its format parameters. A comparison
// styles its fields by property: the field takes the colour as its
// background, and each styling is kept (property name and colour) so that
// it can be read back.

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QFormLayout;
class QLineEdit;
class QVEXQueryView;

class FeatureTypeGeneralTab : public QWidget
{
  Q_OBJECT
public:
  explicit FeatureTypeGeneralTab(const QString& name, QWidget* parent = nullptr);

  QLineEdit* nameEdit() const { return m_name; }
  QVEXQueryView* currentQueryView() const { return m_queryView; }
  // Shows the view under the general fields; the tab owns it.
  void setQueryView(QVEXQueryView* view);
  void setReadOnly(bool readOnly);

  void styleFeatureTypeName(const QColor& colour);
  QList<QPair<QString, QColor>> styledProperties() const { return m_styled; }
  // The field of a general property (its object name is the property);
  // null for a property the tab does not show.
  QLineEdit* propertyField(const QString& property) const { return m_fields.value(property); }
  void setPropertyText(const QString& property, const QString& text);

protected:
  // Records the styling and paints the property's field with it.
  void record(const QString& property, const QColor& colour);
  void addPropertyRow(const QString& property, const QString& label);
  QFormLayout* formLayout() const { return m_form; }

private:
  QFormLayout* m_form = nullptr;
  QLineEdit* m_name = nullptr;
  QVEXQueryView* m_queryView = nullptr;
  QHash<QString, QLineEdit*> m_fields;
  QList<QPair<QString, QColor>> m_styled;
};
