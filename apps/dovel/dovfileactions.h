#pragma once
// The File menu's commands. Each decides its visibility and enabled state
// when polled (its menu opens, or the idle poll for tool-bar and shortcut
// actions) and hands the work to the document controller, the main window
// or the application.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttriggeredaction.h"
#include "qvexext/qvexwidgetaction.h"

#include <QList>
#include <QPointer>
#include <QRectF>

class DovCanvas;
class DovDoc;
class DovMainWindow;
class QGraphicsItem;
class QPainter;
class QPrintPreviewWidget;
class QPrinter;
class QVEXPrintPreviewZoomAction;

// Turns "description|patterns|description|patterns" into a file dialog
// filter (entries joined by ";;").
QString pipeFilterToQtFilter(const QString& spec);

// Shared rules of the File actions' polling.
namespace dovfileactions {
// Sets the enabled state only when it differs from the current one.
void setEnabledIfChanged(QAction* action, bool enabled);
// The tab widget in use shows its start page.
bool isStartPageCurrent();
// A comparison with a common base document is shown.
bool isThreeWayComparison();
bool isTranslationRunning();
// Fills "%0" of a tool tip with the action's shortcut.
QString tipWithShortcut(const QString& tip, const QKeySequence& keys);
} // namespace dovfileactions

class DovFileNewAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovFileNewAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

class DovFileOpenAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovFileOpenAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
  // The filter of the Open dialog, built once.
  static QString openFilter();
};

class DovFileGenerateAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovFileGenerateAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

class DovFileTemplateAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovFileTemplateAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

class DovFileCloseAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovFileCloseAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

class DovFileSaveAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovFileSaveAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

class DovFileSaveAsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovFileSaveAsAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

class DovFileSaveAsTemplateAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovFileSaveAsTemplateAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

class DovFileExportCustomTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // The menu's action: works on the current document of the tab widget.
  explicit DovFileExportCustomTransformerAction(QObject* parent);
  // A tab menu's action: works on that tab's document.
  DovFileExportCustomTransformerAction(DovDoc* document, QObject* parent);
  void updateState() override;
  void onTriggered() override;

private:
  DovDoc* target() const;
  DovDoc* m_document = nullptr;
};

class DovFileExportCustomFormatAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovFileExportCustomFormatAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

class DovFileServerPublishAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovFileServerPublishAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

class DovFileServerRepublishAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovFileServerRepublishAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

class DovFileServerDownloadAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovFileServerDownloadAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

class DovFileDataVirtualizationAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovFileDataVirtualizationAction(QObject* parent);
  void updateState() override;
  void onTriggered() override;
};

// File > Print: a print preview of the current canvas cut into a grid of
// pages, each with a header line naming the workspace, the document and the
// page; zoom, fit to page and the selection only.
class DovFilePrintAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovFilePrintAction(QObject* parent);
  ~DovFilePrintAction() override;
  void updateState() override;
  void onTriggered() override;

  // The printer kept between prints (null before the first).
  QPrinter* printer() const { return m_printer; }
  // Pages painted by the last paint, and whether the user stopped it.
  int paintedPages() const { return m_paintedPages; }
  bool paintCancelled() const { return m_paintCancelled; }

signals:
  void printAccepted();
  void updatePreview();

public slots:
  void print(QPrinter* printer);
  void onPrint();
  void onSelectedOnlyToggle();
  void onFitToPage();
  void onZoomChanged(int zoom);

private:
  QRectF printedBounds() const;
  void paintPages(QPrinter* printer, QPainter& painter);

  QAction* m_selectedOnlyAction = nullptr;
  bool m_selectedOnly = false;
  QVEXPrintPreviewZoomAction* m_zoomAction = nullptr;
  QPrinter* m_printer = nullptr;
  QList<QGraphicsItem*> m_selectedItems;
  QList<QGraphicsItem*> m_allItems;
  QPointer<DovCanvas> m_canvas;
  QPrintPreviewWidget* m_previewWidget = nullptr;
  QString m_headerFormat;
  int m_headerHeight = 0;
  int m_paintedPages = 0;
  bool m_paintCancelled = false;
  bool m_painting = false;
};

class DovFileSendToAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovFileSendToAction(QObject* parent);
  void onTriggered() override;
};

class DovFileExitAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovFileExitAction(QObject* parent);
  void onTriggered() override;
};

// The server connection chooser on the tool bar; does nothing on trigger.
class DovFileVEXServerAction : public QVEXWidgetAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovFileVEXServerAction(QObject* parent);

protected:
  QWidget* createWidget(QWidget* parent) override;
};

// Stops the running translation.
class DovFileStopAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovFileStopAction(DovMainWindow* window);
  void updateState() override;
  void onTriggered() override;

private:
  DovMainWindow* m_window;
};
