#pragma once
// A tool bar whose button texts can be switched on and off, with a list of
// extra actions that its context menu offers (not buttons).

#include <QList>
#include <QToolBar>

class QVEXToolBar : public QToolBar
{
  Q_OBJECT
public:
  // The name is the window title.
  QVEXToolBar(const QString& name, QWidget* parent = nullptr);

  // Texts are shown beside the icons.
  bool textVisible() const;
  bool isTextVisible() const { return textVisible(); }
  void toggleTextOn();
  void toggleTextOff();

  // Actions the context menu offers after the text switch.
  QList<QAction*>& extraActions() { return extraActions_; }
  const QList<QAction*>& extraActions() const { return extraActions_; }

  // The context menu as it would show now (the caller owns it).
  QMenu* createContextMenu(QWidget* parent = nullptr);

  bool optionFlag = false;

signals:
  void textVisibilityModified(bool visible);

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  void setTextVisible(bool visible);
  QList<QAction*> extraActions_;
};
