#pragma once
// AUTHENTICATOR: how a reader or a web call signs in: the method and,
// as the method asks, user name and password or a token. The config token
// lists the offered methods ('%'-joined, of NONE, BASIC, DIGEST, NTLM,
// TOKEN; all when empty). The password is kept as the password field keeps
// it (sealed), never as typed.

#include "qvexext/qvexparameterinnerform.h"

class QVEXParameterAuthenticator : public QVEXParameterInnerForm
{
  Q_OBJECT
public:
  explicit QVEXParameterAuthenticator(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  static QStringList innerLines(const QString& config);
};
