#pragma once
// Test environments' Tools > Delete Repository Item...: a repository browser
// in a dialog, built once; OK deletes the item chosen in it.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QDialog>
#include <QPointer>

class QVEXRepositoryBrowserWidget;

class TESTENV_DovToolsDeleteRepositoryItemsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit TESTENV_DovToolsDeleteRepositoryItemsAction(QObject* parent);
  ~TESTENV_DovToolsDeleteRepositoryItemsAction() override;

  QDialog* dialog() const { return m_dialog; }
  QVEXRepositoryBrowserWidget* browser() const { return m_browser; }

public slots:
  void onTriggered() override;

private:
  QVEXRepositoryBrowserWidget* m_browser;
  // Owned by the main window when there is one.
  QPointer<QDialog> m_dialog;
};
