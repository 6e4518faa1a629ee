#pragma once
// The content of the "Schema Preview" dock for one evaluation of the canvas
// selection: a "Viewing:" list of the selected nodes' ports with back and
// forward buttons, and the chosen port's attributes and geometry in a
// filterable tree (or a message when it has neither). The panel makes a new
// item whenever the selection changes.

#include "dovobject.h"
#include "dovschemapreviewmodel.h"

#include <QList>
#include <QObject>
#include <QPointer>

class CustomFilterProxyModel;
class DovDoc;
class DovFeatureType;
class DovNetworkNode;
class QLineEdit;
class QVEXComboBox;
class QVEXPushButton;
class SchemaPreviewTreeView;

class DovSchemaPreviewDetailsItem : public QObject
{
  Q_OBJECT
public:
  DovSchemaPreviewDetailsItem(const QList<DovNetworkNode*>& nodes, DovDoc* document, QWidget* parent,
                              quint64 startPort, quint64 focusNode);
  ~DovSchemaPreviewDetailsItem() override;

  QWidget* widget() const { return m_page; }
  // The port of the list's current entry; INVALID_ID when none.
  quint64 currentPortId() const;
  DovSchemaPreviewModel* schemaModel() const { return m_schemaModel; }
  CustomFilterProxyModel* filterModel() const { return m_filter; }
  SchemaPreviewTreeView* treeView() const { return m_treeView; }
  QVEXComboBox* portList() const { return m_portList; }
  QVEXPushButton* forwardButton() const { return m_forward; }
  QVEXPushButton* backButton() const { return m_back; }
  QLineEdit* filterLine() const { return m_filterLine; }

  static SchemaRows attributeRows(const DovFeatureType* featureType);
  static SchemaRows geometryRows(const DovFeatureType* featureType);

public slots:
  void goToNextNode();
  void goToPrevNode();
  void goToNodeAtIdx(int index);

private:
  bool isOutputFeatureType(quint64 id) const;
  void fillPortList();
  void createTree();
  void showCurrentPort();
  void selectPortAt(int index);

  QList<DovNetworkNode*> m_nodes;
  quint64 m_currentPort = DovObject::INVALID_ID;
  quint64 m_focusNode = DovObject::INVALID_ID;
  SchemaPreviewTreeView* m_treeView = nullptr;
  DovSchemaPreviewModel* m_schemaModel = nullptr;
  CustomFilterProxyModel* m_filter = nullptr;
  QVEXComboBox* m_portList = nullptr;
  QVEXPushButton* m_forward = nullptr;
  QVEXPushButton* m_back = nullptr;
  QLineEdit* m_filterLine = nullptr;
  DovDoc* m_document;
  QPointer<QWidget> m_page;
};
