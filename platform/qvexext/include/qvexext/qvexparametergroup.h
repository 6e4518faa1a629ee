#pragma once
// A group of a form: plain and named groups are framed boxes; an active
// group has a check box that switches its members on and off (value "YES"
// or "NO"); a disclosure group opens and closes (its stored value carries
// the marker sVexGroupOpen or sVexGroupClosed); an active disclosure group
// does both.

#include "qvexext/qvexparameter.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QToolButton;

class QVEXParameterGroup : public QVEXParameter
{
  Q_OBJECT
public:
  static const QString sVexGroupOpen;   // "VEX_DISCLOSURE_OPEN"
  static const QString sVexGroupClosed; // "VEX_DISCLOSURE_CLOSED"

  explicit QVEXParameterGroup(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  // Shown even when every member is hidden.
  void forceGroupVisible(bool visible);
  bool isGroupForcedVisible() const { return m_forceVisible; }
  // A plain group that can be opened and closed too.
  void forceExpandable(bool expandable);
  // The layout the view places the members in.
  QGridLayout* getGroupLayout() const { return m_layout; }
  void setPropertiesDialog(QDialog* dialog);
  QDialog* propertiesDialog() const { return m_propertiesDialog; }

  void setIsOpen(bool open);
  bool isOpen() const { return m_open; }
  bool isExpandable() const;
  bool isActive() const;
  // The active group's switch (null for other groups).
  QCheckBox* activeCheckBox() const { return m_active; }
  // The open/close button of a disclosure group (null for other groups).
  QToolButton* disclosureButton() const { return m_disclosure; }
  // Whether any member would be shown; the view hides empty groups.
  bool hasVisibleMembers() const;

signals:
  void openChanged(bool open);
  void activeChanged(bool active);

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  bool check(const QString& value, QString& message) const override;
  void applyReadOnly(bool readOnly) override;

private:
  void applyOpen();
  void applyActive();

  QFrame* m_box = nullptr;
  QWidget* m_body = nullptr;
  QGridLayout* m_layout = nullptr;
  QCheckBox* m_active = nullptr;
  QToolButton* m_disclosure = nullptr;
  QLabel* m_title = nullptr;
  QPointer<QDialog> m_propertiesDialog;
  bool m_open = true;
  bool m_forceVisible = false;
  bool m_forceExpandable = false;
};
