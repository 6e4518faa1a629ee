#pragma once
// Modal dialog base of the family. When dialogs are scripted, exec() shows
// nothing: it records the call (kind "dialog"), runs the answer's callback
// with this dialog (so a test can fill its widgets), and returns the
// answer (1 accepted, 0 rejected).

#include "vexuicore/valuetypes.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

class QPoint;
class QPushButton;
class QVariant;
namespace platform::seams {
struct DialogRecord;
}

class QVEXDialog : public QDialog
{
  Q_OBJECT
public:
  QVEXDialog(const QVEXStringPairList& helpContexts, QWidget* parent, Qt::WindowFlags flags = {});
  QVEXDialog(const QString& helpTopic, QWidget* parent);
  explicit QVEXDialog(QWidget* parent = nullptr);

  int exec() override;
  void done(int result) override;

  QPushButton* addHelpButton();
  void setHelpContext(const QString& topic);
  void setHelpContexts(const QVEXStringPairList& contexts);
  QVEXStringPairList helpContexts() const { return helpContexts_; }
  // Shows the first help topic (F1 and the help button).
  void showHelp();

  void setResizable(bool resizable);
  // Window size under "Window States/<key>" of the authoring program's settings.
  void loadSizeSettings(const QString& key);
  void saveSizeSettings(const QString& key);

  // 90 % of the available geometry of the screen at the position.
  static QSize maximumVexDialogSize(const QPoint& globalPosition, bool flag = false);
  QPushButton* addShowChangesButton(const QString& text);

protected:
  // Called once, when the dialog is first shown (or first run scripted).
  virtual void loadSettings() {}
  // Called when the dialog is closed through done().
  virtual void saveSettings() {}
  // Scripted runs: what the record of the call carries beyond the class and
  // object names, and the result code that an answer stands for (a bool or
  // a number by default).
  virtual void describeScriptedCall(platform::seams::DialogRecord& record) const;
  virtual int scriptedResultCode(const QVariant& answer);

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void ensureSettingsLoaded();
  QPushButton* ensureButtonRow(QPushButton* button);

  QVEXStringPairList helpContexts_;
  bool settingsLoaded_ = false;
  bool doneCalled_ = false;
  QPushButton* helpButton_ = nullptr;
};
