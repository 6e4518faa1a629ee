#pragma once
// A titled list of entries, each with a check box, for choosing some of
// them (files to pack, items to export, kinds of change to show).

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QListWidget;
class QListWidgetItem;

class QVEXSelectionWidget : public QWidget
{
  Q_OBJECT
public:
  QVEXSelectionWidget(const QString& title, bool sorted, bool editable, int mode, QWidget* parent = nullptr);
  // The long form: object name, sorted, title, three flags (editable,
  // with an option box, with filter buttons), mode, read-only.
  QVEXSelectionWidget(const QString& name, bool sorted, const QString& title, bool editable, bool option,
                      bool filterButtons, int mode, bool readOnly, QWidget* parent);

  // The entries, with an optional tool tip per entry.
  void setItemList(const QStringList& entries, const QMap<QString, QString>& details);
  // The entries with a record each (a list of: flag, icon, position,
  // tool tip, string list, string); the tool tip is shown when not empty.
  virtual void setItems(const QStringList& labels, const QHash<QString, QVariant>& details);
  // New entries start checked when set.
  void setSelectAll(bool selectAll);
  void setShowSort(bool show);
  // Hides (true) or shows again (false) the entries of these labels; their
  // check state stays.
  void hideItems(const QStringList& labels, bool hide);
  // The checked entries in list order; with true only those shown.
  QStringList selection(bool displayedOnly) const;
  QListWidget* listWidget() const { return m_list; }

signals:
  // The user ticked or cleared an entry.
  void selectionChanged();

private:
  void addEntry(const QString& label, const QString& toolTip);

  QListWidget* m_list;
  bool m_selectAll = false;
  bool m_filling = false;
};
