#pragma once
// View > Grid and Guides...: a modeless dialog that switches the canvas
// grid and the alignment guides on and off and sets their colours, sizes
// and snapping distances. Every change is stored in the user settings at
// once and the canvas repaints from there; "Restore Defaults" removes the
// user's values, "Close" hides the dialog.

#include "qvexext/qvexdialog.h"

#include <QList>

class DovGridSettingsValue;
class QCheckBox;
class QGroupBox;
class QSpinBox;
class QVEXColorButton;

class DovGridGuidesDlg : public QVEXDialog
{
  Q_OBJECT
public:
  explicit DovGridGuidesDlg(QWidget* parent);

  QGroupBox* gridBox() const { return m_gridBox; }
  QGroupBox* guidesBox() const { return m_guidesBox; }
  const QList<DovGridSettingsValue*>& values() const { return m_values; }

  static void bindSetting(QCheckBox* box, DovGridSettingsValue* value);
  static void bindSetting(QGroupBox* box, DovGridSettingsValue* value);
  static void bindSetting(QSpinBox* box, DovGridSettingsValue* value);
  static void bindSetting(QVEXColorButton* button, DovGridSettingsValue* value);

private slots:
  // The two boxes exclude each other when one is checked.
  void enableGrid(bool on);
  void enableGuides(bool on);
  void resetToDefaults();

private:
  DovGridSettingsValue* makeValue(const QString& key);
  QWidget* spinRow(const QString& text, const QString& key, int minimum, int maximum, int step);

  QGroupBox* m_gridBox;
  QGroupBox* m_guidesBox;
  QList<DovGridSettingsValue*> m_values;
};
