#pragma once
// The "Attribute Connections" panel: which attribute of a feature
// connection's source feeds which attribute of the writer feature type it
// ends at. The user picks the connection (or selects it on the canvas); the
// lists show the source's attributes, the destination attributes nothing
// feeds yet and the attribute connections made; Connect, Disconnect and Auto
// Connect each make one history entry. Only a main workspace's writer feature
// types are offered.
//
// Entries and items keep object ids, never pointers into the workspace: every
// use finds the object again in the current document, so an entry that
// outlived its object does nothing.

#include "dovobject.h"

#include "qvexext/qvexdialog.h"

#include <QSet>
#include <QString>

class DovCanvas;
class DovDoc;
class DovDocTracker;
class DovFeatLink;
class QLabel;
class QListWidget;
class QShowEvent;
class QVEXComboBox;
class QVEXListWidget;
class QVEXPushButton;

class QVEXAttributeConnectionsDialog : public QVEXDialog
{
  Q_OBJECT
public:
  // `follow`: a canvas, a document view or the main window.
  QVEXAttributeConnectionsDialog(QWidget* parent, QObject* follow);
  ~QVEXAttributeConnectionsDialog() override;

  QVEXComboBox* connectionBox() const { return m_box; }
  QVEXListWidget* sourceList() const { return m_sources; }
  QVEXListWidget* destinationList() const { return m_destinations; }
  QVEXListWidget* connectionList() const { return m_connections; }
  QVEXPushButton* connectButton() const { return m_connect; }
  QVEXPushButton* disconnectButton() const { return m_disconnect; }
  QVEXPushButton* autoConnectButton() const { return m_autoConnect; }
  // Explains an empty panel; hidden while there is something to edit.
  QLabel* hintLabel() const { return m_hint; }
  // The feature connection of the box's current entry, or invalid.
  DovObjectID currentLinkId() const;

public slots:
  void refresh();
  void onLinkSelected(DovFeatLink* link);
  void updateButtonStatuses();

private slots:
  void onDisconnectClicked();
  void onConnectClicked();
  void onAutoConnectClicked();
  void onComboBoxChanged();
  void followCanvas(DovCanvas* canvas);
  void onCanvasSelectionChanged();

protected:
  void showEvent(QShowEvent* event) override;
  // A panel, not a window: Escape must not close it.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void fillLists(bool keepSelection);
  static void collectSelectedTexts(QListWidget* list, QSet<QString>& texts);
  // The current document when it is a main workspace, else null.
  DovDoc* mainDocument() const;
  DovFeatLink* currentLink() const;
  void selectLink(DovObjectID linkId);
  void updateHint();

  QVEXComboBox* m_box = nullptr;
  QVEXListWidget* m_sources = nullptr;
  QVEXListWidget* m_destinations = nullptr;
  QVEXListWidget* m_connections = nullptr;
  QVEXPushButton* m_disconnect = nullptr;
  QVEXPushButton* m_connect = nullptr;
  QVEXPushButton* m_autoConnect = nullptr;
  QLabel* m_hint = nullptr;
  DovDocTracker* m_tracker = nullptr;
  QMetaObject::Connection m_selectionConnection;
  // The last connection selected on the canvas that the box did not hold:
  // made current at a later show once the box holds it.
  DovObjectID m_rememberedLink = DovObject::INVALID_ID;
};
