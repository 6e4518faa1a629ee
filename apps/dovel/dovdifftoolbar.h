#pragma once
// Small widgets of the compare screens: the vertical tool bars between the
// two sides (with the change counter), the header above each side and the
// label of the comparison progress dialog.

#include "qvexext/qvextoolbar.h"
#include "qvexres/qvexresourcemanager.h"

#include <QLabel>
#include <QWidget>

class QLineEdit;
class QToolButton;

class DovDiffToolBar : public QVEXToolBar
{
  Q_OBJECT
public:
  enum Kind
  {
    HeaderToolBar = 1,
    CanvasToolBar = 2,
    SummaryToolBar = 3
  };
  DovDiffToolBar(int kind, QWidget* parent = nullptr);
  int kind() const { return m_kind; }
  void addSpacer();
  void addChangeCountLabel();
  void setChangeCount(int totalCount, int filteredCount);
  QLabel* changeCountLabel() const { return m_changeCount; }

private:
  int m_kind = 0;
  QLabel* m_changeCount = nullptr;
};

class DovDiffHeader : public QWidget
{
  Q_OBJECT
public:
  DovDiffHeader(const QString& title, const QString& path, bool readOnly, bool threeWay,
                QWidget* parent = nullptr);
  QString path() const;
  void setPath(const QString& path);
  void setTitle(const QString& title);
  QString formatTitle(const QString& title) const;
  QLabel* titleLabel() const { return m_title; }
  QLineEdit* pathEdit() const { return m_path; }

signals:
  // Queued: by the time it arrives, a swap has set both headers.
  void docPathChanged();

private:
  void browse();

  QLabel* m_title = nullptr;
  QLineEdit* m_path = nullptr;
  QToolButton* m_browse = nullptr;
  bool m_readOnly = false;
};

class DovDiffLabel : public QLabel
{
  Q_OBJECT
public:
  DovDiffLabel(qvexres::Icon icon, bool showIcon, const QString& text, QWidget* parent = nullptr);
  void setText(const QString& text);
  void setIconVisible(bool visible);
  QString text() const;

private:
  QLabel* m_icon = nullptr;
  QLabel* m_text = nullptr;
};
