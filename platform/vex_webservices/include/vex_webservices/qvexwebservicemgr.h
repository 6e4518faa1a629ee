#pragma once
// Installs web-connection definitions: a definition file (a JSON object
// naming the service in "name") is copied into the user folder's
// "webservices" as "<name>.json". Used by the exchange browser.

#include <QString>

class QWidget;

class QVEXWebServiceMgr
{
public:
  // False, with one log line, for a file that cannot be read, is no JSON
  // object, is larger than 1 MB or names no usable service (a name that
  // could leave the folder is refused). The other arguments are the
  // outside manager's (a display name, an overwrite question, a list to
  // refresh, a group); they are kept for its callers.
  static bool import(const QString& file, const QString& displayName, bool ask, QWidget* parent,
                     void* listWidget, const QString& group);
  // The folder the definitions are kept in.
  static QString folder();
};
