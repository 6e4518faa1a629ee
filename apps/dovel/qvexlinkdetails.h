#pragma once
// One connection at a time as a line of three parts: the source end, an
// arrow drawn in the connection's style and the destination end. Each end
// names the node it touches (a link that scrolls the canvas to the port)
// and what helps to place it (dataset, format, type, port). With several
// connections previous and next step through them. The panel keeps
// persistent identifiers, never object pointers: every use finds the
// connection again in the canvas's document.

#include "dovobjprops.h"

#include "qvexext/qvexlabel.h"
#include "vexuicore/valuetypes.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class DovCanvas;
class DovDoc;
class DovLink;
class DovObject;
class DovPort;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

// The line of a connection, drawn in a style across the label's width.
class QVEXArrowLabel : public QVEXLabel
{
  Q_OBJECT
public:
  explicit QVEXArrowLabel(QWidget* parent = nullptr);
  void setLinkStyle(const ui::core::LinkStyle& style);
  ui::core::LinkStyle linkStyle() const { return m_style; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  ui::core::LinkStyle m_style;
};

// The arrow between the two ends: an end icon on either side and the line
// running from the centre of one to the centre of the other.
class QVEXArrow : public QWidget
{
  Q_OBJECT
public:
  explicit QVEXArrow(QWidget* parent = nullptr);
  QVEXLabel* startLabel() const { return m_start; }
  QVEXLabel* endLabel() const { return m_end; }
  QVEXArrowLabel* lineLabel() const { return m_line; }

private:
  QVEXLabel* m_start = nullptr;
  QVEXLabel* m_end = nullptr;
  QVEXArrowLabel* m_line = nullptr;
};

class QVEXLink : public QWidget
{
  Q_OBJECT
public:
  explicit QVEXLink(QWidget* parent = nullptr);
  // Describes a connection; null is ignored.
  void setLink(DovLink* link);
  void describeFeatureEnd(DovPort* port, bool isSource);
  void describeAttributeEnd(DovPort* port, bool isSource);

  QLabel* sourceIcon() const { return m_sourceIcon; }
  QLabel* sourceText() const { return m_sourceText; }
  QLabel* destIcon() const { return m_destIcon; }
  QLabel* destText() const { return m_destText; }
  QVEXArrow* arrow() const { return m_arrow; }

  // The style a feature connection is drawn in, from its own values.
  static ui::core::LinkStyle styleOfLink(const DovLink* link);

private:
  void setEnd(bool isSource, const QString& text, DovObject* iconOf);

  QLabel* m_sourceIcon = nullptr;
  QLabel* m_sourceText = nullptr;
  QVEXArrow* m_arrow = nullptr;
  QLabel* m_destIcon = nullptr;
  QLabel* m_destText = nullptr;
};

class QVEXLinkDetails : public QWidget
{
  Q_OBJECT
public:
  // The objects are connections (feature or attribute) of the canvas's
  // document; the canvas may be null.
  QVEXLinkDetails(const QList<DovObject*>& links, DovCanvas* canvas, QWidget* parent = nullptr);
  ~QVEXLinkDetails() override;

  DovLink* currentLink() const;
  DovObjectID currentLinkId() const;
  // Destination port and node, source port and node, the connection.
  QList<DovObjectID> currentLinkObjectIds() const;
  int currentIndex() const { return m_index; }
  int count() const { return m_links.size(); }
  void updateTitle();
  void hideToolButtons();

  QVEXLink* linkWidget() const { return m_link; }
  QGroupBox* groupBox() const { return m_group; }
  QPushButton* previousButton() const { return m_previous; }
  QPushButton* nextButton() const { return m_next; }
  QToolButton* zoomButton() const { return m_zoom; }
  QToolButton* deleteButton() const { return m_delete; }

public slots:
  void updateLabel();
  void previous();
  void next();
  void zoomToLink();
  void scrollToSourceNode();
  void scrollToDestNode();

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  void stepped();
  DovObject* find(DovDoc* doc, int index) const;

  QList<DovObjProps::PersistentID> m_links;
  int m_index = 0;
  QPointer<DovCanvas> m_canvas;
  // Where each connection was last found; kept beside its persistent id.
  mutable QList<DovObjectID> m_lastIds;
  QPushButton* m_previous = nullptr;
  QPushButton* m_next = nullptr;
  QToolButton* m_delete = nullptr;
  QToolButton* m_zoom = nullptr;
  QVEXLink* m_link = nullptr;
  QGroupBox* m_group = nullptr;
};
