#pragma once
// The tool-bar bookmark navigator: previous button, an editable list of
// the current canvas's bookmarks and a next button. Choosing an entry
// zooms the canvas to that bookmark and selects it; entry 0 shows the whole
// workspace. Which bookmarks are listed follows each bookmark's navigator
// choice (Default, Include, Exclude). The main window steps it with Space
// and Ctrl+Space.

#include "dovobjprops.h"

#include <QPointer>
#include <QWidget>

class DovDoc;
class DovDocTracker;
class QToolButton;
class QVEXComboBox;

class QVEXBookmarkNavigator : public QWidget
{
  Q_OBJECT
public:
  QVEXBookmarkNavigator(QObject* documentSource, QWidget* parent);

  DovObjectID currentBookmark() const { return m_current; }
  QVEXComboBox* list() const { return m_list; }
  QToolButton* previousButton() const { return m_previous; }
  QToolButton* nextButton() const { return m_next; }
  // The bookmarks listed for a document, in list order.
  static QList<DovObjectID> listedBookmarks(DovDoc* doc);
  // How many pairs of bookmarks the listings so far have compared (the
  // work of a listing, for measuring it).
  static qint64 containmentChecks();

public slots:
  void refresh();
  void onNext();
  void onPrev();

private slots:
  void onTextOrIndexChanged();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void goTo(DovObjectID id);
  void updateButtons(int index);
  // Refreshes after every recorded change, undo and redo of the shown
  // document's history.
  void followHistory(DovDoc* doc);

  DovObjectID m_current = 0;
  QVEXComboBox* m_list = nullptr;
  QToolButton* m_previous = nullptr;
  QToolButton* m_next = nullptr;
  DovDocTracker* m_tracker = nullptr;
  QPointer<QObject> m_history;
  QMetaObject::Connection m_historyConnection;
};
