#pragma once
// The "Feature Type Connections" panel: a document's feature connections
// edited from three lists instead of the canvas. Sources are every output
// port of the document, destinations every input port, and the third list
// every feature connection. Connect joins the selected sources to the
// selected destinations, Auto Connect joins each selected source to the
// destination whose owner's name matches best, Disconnect removes the
// selected connections; each is one history entry. Works on a main
// workspace and on a custom transformer's canvas alike.
//
// Items keep object ids, never pointers into the workspace: every use finds
// the port or connection again in the current document.

#include "dovobject.h"

#include "qvexext/qvexdialog.h"

#include <QSet>
#include <QString>

class DovCanvas;
class DovDoc;
class DovDocTracker;
class DovFeatPort;
class QAbstractItemView;
class QLabel;
class QShowEvent;
class QStandardItem;
class QStandardItemModel;
class QVEXListView;
class QVEXPushButton;

class QVEXFeatureTypeConnectionsDialog : public QVEXDialog
{
  Q_OBJECT
public:
  // Roles of the items: the sort key of port items, the object id of the
  // port or connection, the name of the port's owner.
  static constexpr int kSortRole = Qt::UserRole + 3;
  static constexpr int kObjectRole = Qt::UserRole + 26;
  static constexpr int kOwnerRole = Qt::UserRole + 27;

  // `follow`: a canvas, a document view or the main window.
  QVEXFeatureTypeConnectionsDialog(QWidget* parent, QObject* follow);
  ~QVEXFeatureTypeConnectionsDialog() override;

  QVEXListView* sourcesView() const { return m_sourcesView; }
  QVEXListView* destinationsView() const { return m_destinationsView; }
  QVEXListView* connectionsView() const { return m_connectionsView; }
  QStandardItemModel* sourcesModel() const { return m_sources; }
  QStandardItemModel* destinationsModel() const { return m_destinations; }
  QStandardItemModel* connectionsModel() const { return m_connections; }
  QVEXPushButton* connectButton() const { return m_connect; }
  QVEXPushButton* disconnectButton() const { return m_disconnect; }
  QVEXPushButton* autoConnectButton() const { return m_autoConnect; }
  QLabel* hintLabel() const { return m_hint; }

  // The row of the destinations model that Auto Connect pairs with a
  // source owned by `sourceOwner`, or -1: five rules, strictest first, each
  // tried over every row before the next.
  static int matchingDestinationRow(const QStandardItemModel* destinations, const QString& sourceOwner);

  // A key over what the lists show of the document (ports with their nodes
  // and names, connections with their ends): equal keys, equal lists.
  static size_t contentKey(const DovDoc* doc);

public slots:
  // Rebuilds the lists when what they show of the document changed.
  void refresh();
  // Rebuilds them whatever changed.
  void rebuild();
  void updateButtonStatuses();

private slots:
  void onDisconnectClicked();
  void onConnectClicked();
  void onAutoConnectClicked();
  void followCanvas(DovCanvas* canvas);
  void onCanvasSelectionChanged();

protected:
  void showEvent(QShowEvent* event) override;
  // A panel, not a window: Escape must not close it.
  void keyPressEvent(QKeyEvent* event) override;

private:
  DovDoc* currentDocument() const;
  // The main window's refresh of the document panels, unless the history
  // moved away from `historyBefore` (which refreshed them already).
  void refreshDocumentPanels(int historyBefore);
  static int historyIndex();
  void updateHint();

  QVEXListView* m_sourcesView = nullptr;
  QVEXListView* m_destinationsView = nullptr;
  QVEXListView* m_connectionsView = nullptr;
  QStandardItemModel* m_sources = nullptr;
  QStandardItemModel* m_destinations = nullptr;
  QStandardItemModel* m_connections = nullptr;
  QVEXPushButton* m_disconnect = nullptr;
  QVEXPushButton* m_connect = nullptr;
  QVEXPushButton* m_autoConnect = nullptr;
  QLabel* m_hint = nullptr;
  DovDocTracker* m_tracker = nullptr;
  QMetaObject::Connection m_selectionConnection;
  // What the lists were last filled from.
  size_t m_contentKey = 0;
  bool m_filled = false;
};
