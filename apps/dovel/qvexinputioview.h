#pragma once
// A custom transformer input node as a form: the input port's name, whether
// it is published, and the external attributes it exposes, ticked in a list
// of every attribute that arrives at any use of the custom transformer
// (more can be added by hand). Unlike the output form, the view applies its
// own result: apply() records "Edit Transformer Input". Used by the
// details panel, the input node's dialog and the "Expose External
// Attribute..." command of a custom transformer.

#include "qvexext/qvexqueryview.h"
#include "vxw/attributedef.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

class BasicDovelUIContext;
class DovSubDoc;
class DovSubDocIONode;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

class QVEXInputIOView : public QVEXQueryView
{
  Q_OBJECT
public:
  // `editsNode` false: only the exposed attributes (for the custom
  // transformer as a whole), the name and the published switch are hidden.
  QVEXInputIOView(DovSubDocIONode* node, bool editsNode, QWidget* parent = nullptr);
  ~QVEXInputIOView() override;

  void updateFromNode();
  // The form as one history entry "Edit Transformer Input".
  void apply();

  QString inputName() const;
  bool isPublishChecked() const;
  // The ticked names; none while the custom transformer takes no exposure.
  QStringList selectedAttributeNames() const;
  // Every name the list offers, in list order.
  QStringList knownAttributeNames() const;
  void highlightPublished(const QColor& colour);
  void highlightAttributes(const QColor& colour);
  void setReadOnly(bool readOnly) override;

  QListWidget* attributeList() const { return m_list; }
  QPushButton* addButton() const { return m_add; }
  // Whether the list is shown (the input is published) or the message in
  // its place.
  bool showsAttributeList() const;
  QLabel* unpublishedMessage() const { return m_message; }

signals:
  void viewChanged();

public slots:
  void setPublished(bool published);
  void onAddItem();

protected:
  // The list's room is known only once the view is laid out.
  void showEvent(QShowEvent* event) override;

private:
  QVEXInputIOView(DovSubDocIONode* node, bool editsNode, QWidget* parent,
                  std::unique_ptr<BasicDovelUIContext> context);
  QString value(const QString& name) const;
  void attachStack();
  void updateHeightLimit();
  void setItems(const QStringList& names, const QStringList& ticked);
  DovSubDoc* subDocument() const;
  bool exposureAllowed() const;
  QString typeOf(const QString& name) const;
  vxw::AttributeDef exposureOf(const QString& name) const;

  std::unique_ptr<BasicDovelUIContext> m_context;
  bool m_editsNode;
  DovSubDocIONode* m_node;
  QPointer<QStackedWidget> m_stack;
  QListWidget* m_list = nullptr;
  QPushButton* m_add = nullptr;
  QLabel* m_message = nullptr;
  QList<vxw::AttributeDef> m_known;
  QHash<QString, QString> m_types;
  QList<vxw::AttributeDef> m_loaded;
  bool m_switching = false;
};
