#pragma once
// The "General" tab of a feature type's property form: the feature type's
// name and, when the caller gives one, the query view of its format
// parameters. A comparison styles its fields by property; each styling is
// kept (property name and colour) so that it can be read back.

#include <QColor>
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

protected:
  void record(const QString& property, const QColor& colour);
  QFormLayout* formLayout() const { return m_form; }

private:
  QFormLayout* m_form = nullptr;
  QLineEdit* m_name = nullptr;
  QVEXQueryView* m_queryView = nullptr;
  QList<QPair<QString, QColor>> m_styled;
};
