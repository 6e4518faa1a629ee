#pragma once
// One grid or guide setting of the Grid and Guides dialog: its key and
// default, and the signals that keep the dialog's widgets in step with it.
// A value equal to the default is not stored: the key is removed instead,
// so that the user's settings keep only what differs.

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>

class DovGridSettingsValue : public QObject
{
  Q_OBJECT
public:
  DovGridSettingsValue(const QString& key, const QVariant& defaultValue, QObject* parent);

  QString key() const { return m_key; }
  QVariant defaultValue() const { return m_default; }
  // The stored value, or the default when there is none; a number below 1
  // or a colour that does not read as one counts as none.
  QVariant currentValue() const;
  // Removes the user's value and tells the widgets the default.
  void resetToDefault();

signals:
  void valueChanged(const QVariant& value);
  void intValueChanged(int value);
  void boolValueChanged(bool value);
  void colorValueChanged(const QColor& value);

public slots:
  void changeValue(const QVariant& value);

private:
  QString m_key;
  QVariant m_default;
};
