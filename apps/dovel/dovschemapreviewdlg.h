#pragma once
// The page of the "Schema Preview" dock: follows the current canvas's
// selection and shows the schema of one port of the selected nodes through
// a preview item, rebuilt only when the selected items or the starting port
// change. It never edits anything.

#include "dovobject.h"

#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

class DovCanvas;
class DovDoc;
class DovMainWindow;
class DovSchemaPreviewDetailsItem;
class QGraphicsItem;
class QStackedWidget;

class DovSchemaPreviewDlg : public QWidget
{
  Q_OBJECT
public:
  explicit DovSchemaPreviewDlg(DovMainWindow* window);
  ~DovSchemaPreviewDlg() override;

  DovSchemaPreviewDetailsItem* currentItem() const { return m_item; }
  QWidget* placeholderPage() const { return m_placeholder; }
  DovCanvas* canvas() const;

  // The feature type the scene's focus item designates: the focused feature
  // type, a port's or an attribute's; INVALID_ID otherwise.
  static DovObjectID focusFeatureTypeId(DovCanvas* canvas);
  // The feature type node, transformer or bookmark an object belongs to.
  static DovObjectID schemaPreviewTopLevelNodeId(DovObjectID id, DovDoc* document);

public slots:
  void selectionChanged();
  void onCanvasChanged(DovCanvas* canvas);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void dropItem();
  void clear();
  void scheduleSelectionChanged();

  QPointer<DovCanvas> m_canvas;
  QList<QMetaObject::Connection> m_connections;
  QStackedWidget* m_pages = nullptr;
  QWidget* m_placeholder = nullptr;
  DovSchemaPreviewDetailsItem* m_item = nullptr;
  DovMainWindow* m_window;
  DovObjectID m_startPort = DovObject::INVALID_ID;
  QSet<QGraphicsItem*> m_selection;
  bool m_pending = false;
};
