#pragma once
// Base of the test environments' server clean-up tools: lists names of one
// kind of server object, lets the user pick, and deletes each picked name.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QStringList>

class TESTENV_DovToolsDeleteServerObjectsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // `title` heads the selection dialog; text and tips are not translated.
  TESTENV_DovToolsDeleteServerObjectsAction(const QString& text, const QString& id, const QString& toolTip,
                                            const QString& title, QObject* parent);

public slots:
  void onTriggered() override;

protected:
  // The names on offer; `available` false when there is nothing to ask
  // about (no document to list from).
  virtual QStringList listNames(bool& available) const = 0;
  virtual void deleteName(const QString& name) const = 0;

private:
  QString m_title;
};
