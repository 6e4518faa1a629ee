#pragma once
// A dialog's remembered defaults: a button whose menu saves what the dialog
// shows as the user's own defaults, and resets the dialog to them or to the
// built-in ones. The dialog takes part through QVEXIDefaultsReceiver; the
// user's set is kept in the settings under "Defaults/<key>". Used by the
// authoring program's custom transformer creation dialog.

#include <QHash>
#include <QString>
#include <QToolButton>

#include <optional>

class QAction;

class QVEXIDefaultsReceiver
{
public:
  virtual ~QVEXIDefaultsReceiver() = default;
  // What the dialog shows now, as a string table.
  virtual QHash<QString, QString> getDefaults() const = 0;
  virtual void setDefaults(const QHash<QString, QString>& defaults) = 0;
  // The settings key the user's set is kept under.
  virtual QString defaultsKey() const = 0;
  // A receiver that keeps the user's set itself answers true and stores
  // it; the button then leaves the settings alone.
  virtual bool storeDefaults(const QHash<QString, QString>& defaults)
  {
    Q_UNUSED(defaults);
    return false;
  }
  // The set such a receiver keeps (empty when none), or nothing for one
  // whose set is in the settings.
  virtual std::optional<QHash<QString, QString>> storedDefaults() const { return std::nullopt; }
};

class QVEXDefaultsButton : public QToolButton
{
  Q_OBJECT
public:
  QVEXDefaultsButton(QVEXIDefaultsReceiver* receiver, QWidget* parent);

  // The built-in defaults ("Reset to System Defaults").
  void setVEXDefaults(const QHash<QString, QString>& defaults) { m_builtIn = defaults; }
  // Applies the user's saved set, or the built-in one when there is none.
  void setToPrimaryDefaultSet();

  // The user's saved set; empty when none is saved. A damaged saved set
  // reads as none, with one log line.
  QHash<QString, QString> savedDefaults() const;
  bool hasSavedDefaults() const { return !savedDefaults().isEmpty(); }

  QAction* saveAction() const { return m_save; }
  QAction* resetToSavedAction() const { return m_resetToSaved; }
  QAction* resetToBuiltInAction() const { return m_resetToBuiltIn; }

private:
  void save();
  void updateActions();

  QVEXIDefaultsReceiver* m_receiver;
  QHash<QString, QString> m_builtIn;
  QAction* m_save;
  QAction* m_resetToSaved;
  QAction* m_resetToBuiltIn;
};
