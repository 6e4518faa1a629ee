#pragma once
// Keeps the deployment parameters that an operation may take out of the
// workspace (missing ones, which the connected server does not define) so
// that the operation's undo can put them back with their values.
//
// The snapshot never keeps a document pointer: it finds its document by
// title on its super document at every step, so a document that was
// removed and made again is still reached (and a vanished one is skipped).

#include "dovmodeltypes.h"
#include "dovparameters.h"

#include <QList>
#include <QPointer>
#include <QString>

class DovDoc;
class DovSuperDoc;

class DovDeploymentParameterSnapshot
{
public:
  DovDeploymentParameterSnapshot(DovSuperDoc* superDoc, const QString& documentTitle);
  virtual ~DovDeploymentParameterSnapshot();

  // Appends a record for every deployment parameter that is missing now.
  void capture();
  // Removes every recorded parameter that nothing references any more;
  // forgets the records whose removal was refused.
  void dropUnreferenced();
  // Adds every recorded parameter back (capture order).
  void restore();

  QList<DeploymentParameterStruct> records() const;

  // Whether the manager's deployment parameter is missing: referenced by the
  // workspace but not defined on the connected server (the delegate's
  // connectedServerInfo list).
  static bool isMissingDeploymentParameter(GlobalParameterMgr* manager, const QString& name);

private:
  struct Entry
  {
    DeploymentParameterStruct record;
    // The manager's whole record and its position, so that restore puts the
    // parameter back exactly where and as it was.
    GlobalParameterRecord full;
    int position = -1;
  };
  GlobalParameterMgr* manager() const;

  QPointer<DovSuperDoc> m_superDoc;
  QString m_title;
  QList<Entry> m_entries;
};
