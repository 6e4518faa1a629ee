#pragma once
// A titled list of entries, each with a check box, for choosing some of
// them (files to pack, items to export).

#include <QMap>
#include <QStringList>
#include <QWidget>

class QListWidget;

class QVEXSelectionWidget : public QWidget
{
  Q_OBJECT
public:
  QVEXSelectionWidget(const QString& title, bool sorted, bool editable, int mode, QWidget* parent = nullptr);

  // The entries, with an optional tool tip per entry.
  void setItemList(const QStringList& entries, const QMap<QString, QString>& details);
  // New entries start checked when set.
  void setSelectAll(bool selectAll);
  // The checked entries in list order (every entry with all).
  QStringList selection(bool all) const;
  QListWidget* listWidget() const { return m_list; }

private:
  QListWidget* m_list;
  bool m_selectAll = false;
};
