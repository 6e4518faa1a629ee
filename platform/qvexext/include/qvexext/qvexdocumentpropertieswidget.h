#pragma once
// The form of a document's own properties (title, description, category,
// usage, history), shown by the authoring program when nothing is selected.
// `setData` fills it without reporting a change; the user's edits are
// reported through `dataChanged`. Its values take part in a defaults
// button (QVEXIDefaultsReceiver).

#include "qvexext/qvexdefaultsbutton.h"
#include "qvexext/qvexqueryview.h"

#include <QColor>
#include <QHash>
#include <QMap>

class QAbstractItemModel;
class QStandardItemModel;

class QVEXDocumentPropertiesWidget : public QVEXQueryView, public QVEXIDefaultsReceiver
{
  Q_OBJECT
public:
  // `kind`: 0 a workspace, 1 a custom transformer edited on its own, 2 a
  // custom transformer inside a workspace. `categories`: category to the
  // text the Category field completes to.
  QVEXDocumentPropertiesWidget(const QString& text, int kind, const QMap<QString, QString>& categories,
                               bool forWorkspace, QWidget* parent = nullptr);
  ~QVEXDocumentPropertiesWidget() override;

  // The property keys the widget edits, in form order.
  static QStringList propertyNames();

  void setData(const QHash<QString, QString>& values);
  // The values as the user left them (every key of `propertyNames`).
  QHash<QString, QString> values() const;
  void showVersion(bool show) { m_versionShown = show; }
  bool isVersionShown() const { return m_versionShown; }
  // The values a new document starts with.
  QHash<QString, QString> systemDefaults(bool forWorkspace) const;
  int kind() const { return m_kind; }
  // Shows the description from its first character, however long it is.
  void closeDescription();
  // What the Category field offers.
  QStringList offeredCategories() const;

  QHash<QString, QString> getDefaults() const override { return values(); }
  // Applied as the user's edit: the form reports `dataChanged`.
  void setDefaults(const QHash<QString, QString>& defaults) override;
  QString defaultsKey() const override;

  // Comparison styling: the value of one property; kept per name.
  void styleProperty(const QString& name, const QColor& colour);
  QHash<QString, QColor> styledProperties() const { return m_styled; }
  // The history, one row per entry (its line) and one column.
  QAbstractItemModel* historyTableModel() const;

signals:
  void dataChanged();

private:
  int m_kind = 0;
  QStandardItemModel* m_history = nullptr;
  QHash<QString, QColor> m_styled;
  bool m_versionShown = false;
  bool m_loading = false;
  QMap<QString, QString> m_categories;
};
