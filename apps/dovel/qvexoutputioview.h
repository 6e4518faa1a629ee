#pragma once
// A custom transformer output node as a form: the output port's name and
// which attributes leave through it, all that arrive or only those ticked
// in the list below. The view changes nothing in the workspace: its users
// read outputName(), isSelectMode() and selectedAttributes() and rename the
// node and change its output as one step.

#include "qvexext/qvexqueryview.h"
#include "vxw/attributedef.h"

#include <QList>
#include <QPointer>
#include <memory>

class BasicDovelUIContext;
class DovSubDocIONode;
#include <QListWidget>

class QVEXOutputIOView : public QVEXQueryView
{
  Q_OBJECT
public:
  QVEXOutputIOView(DovSubDocIONode* node, QWidget* parent = nullptr);
  ~QVEXOutputIOView() override;

  void updateFromNode();
  QString outputName() const;
  bool isSelectMode() const;
  // The ticked attributes without the fixed ones; attributes the node sent
  // out before keep their types.
  QList<vxw::AttributeDef> selectedAttributes() const;
  void setReadOnly(bool readOnly) override;
  QListWidget* attributeList() const { return m_list; }

signals:
  void viewChanged();

public slots:
  void onCurrentChanged();

private:
  QVEXOutputIOView(DovSubDocIONode* node, QWidget* parent, std::unique_ptr<BasicDovelUIContext> context);
  QString value(const QString& name) const;
  void attachList();

  std::unique_ptr<BasicDovelUIContext> m_context;
  DovSubDocIONode* m_node;
  QPointer<QListWidget> m_list;
  QList<vxw::AttributeDef> m_fixed;
};
