#pragma once
// The property form of one feature type, seen through its schema: a
// "General" tab with the name and a "User Attributes" tab with the user
// attributes (name and type per row). applyChanges writes the edits into
// the schema and records which schemas it touched.

#include "ui/param/model/validatefields.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class FeatureTypeGeneralTab;
class QColor;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class UserAttributesTab;
class VEXSchema;
struct FeatureTypeChangeInfo;

namespace ui::param::def {
class IUIContext;
struct Form;
} // namespace ui::param::def

namespace vex::v1_1 {
class ISession;
}

class FeatureTypeProperties : public QWidget
{
  Q_OBJECT
public:
  // One feature type to change: its schema, the published parameters the
  // edit introduces, and the edit as a record for an undoable operation
  // (the caller owns both pointers).
  struct ChangeRecord
  {
    VEXSchema* schema = nullptr;
    ui::param::def::Form* createdParameters = nullptr;
    FeatureTypeChangeInfo* info = nullptr;
  };

  FeatureTypeProperties(VEXSchema* schema, const QList<VEXSchema*>& others, const QStringList& keywordFormats,
                        const QStringList& readerFormats, bool isReader,
                        const ui::param::def::IUIContext* context, vex::v1_1::ISession* session, bool flag,
                        QWidget* parent = nullptr);
  FeatureTypeProperties(VEXSchema* schema, const QString& format, bool isSource,
                        const ui::param::def::IUIContext* context, vex::v1_1::ISession* session, bool flag,
                        QWidget* parent = nullptr);

  void conserveHorizontalSpace() {}
  void setIndex(int index);
  int currentTabIndex() const;
  void setReadOnly(bool readOnly);
  ui::param::model::ValidateFields& validatedFields() { return m_validated; }
  // Records the edits for the schema (and, with applyToAll, for the
  // others); one record per schema. The schemas stay as they are: the
  // caller applies the records.
  void applyChanges();
  void applyToAll();
  // Selects the user attribute's row.
  void selectAttribute(const QString& name);

  // The general tab: a GeneralTabSource for a reader, a
  // GeneralTabDestination for a writer.
  FeatureTypeGeneralTab* currentGeneralTab() const { return m_general; }
  UserAttributesTab* userAttributesTab() const { return m_attributes; }
  // The third tab, the format attributes as a table.
  QTableWidget* formatAttributesTab() const { return m_formatAttributes; }
  QTabWidget* tabWidget() const { return m_tabs; }
  // A comparison's mark on a tab's header (0 general, 1 user attributes,
  // 2 format attributes); kept per tab.
  void styleFeatureTypePropertiesTab(const QColor& colour, int tab);
  QList<int> styledTabs() const { return m_styledTabs; }

  QList<ChangeRecord> changes;

signals:
  void parameterChanged();

private:
  void build();
  void apply(VEXSchema* schema, bool withName);
  QList<QString> wantedAttributes() const;

  VEXSchema* m_schema;
  QList<VEXSchema*> m_others;
  const ui::param::def::IUIContext* m_context;
  bool m_isReader = true;
  QTabWidget* m_tabs = nullptr;
  FeatureTypeGeneralTab* m_general = nullptr;
  QLineEdit* m_name = nullptr;
  UserAttributesTab* m_attributes = nullptr;
  QTableWidget* m_formatAttributes = nullptr;
  QList<int> m_styledTabs;
  ui::param::model::ValidateFields m_validated;
};
