#pragma once
// Named connections as the forms see them. The stand-in store is the
// fixture "connections.json": [{"name", "type": "database"|"web"|"token"|
// "oauth2", "description", "service", "format", "values": {...},
// "fails": bool}]. No connection is ever opened.

#include "tmk/exceptions.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class IVEXOAuthV2WebService
{
public:
  virtual ~IVEXOAuthV2WebService() = default;
  virtual bool usesBuiltInClient() const = 0;
  virtual QString clientId() const = 0;
  virtual QString clientSecret() const = 0;
  virtual QString redirectUri() const = 0;
};

class IVEXNamedConnection
{
public:
  virtual ~IVEXNamedConnection() = default;
  virtual QString name() const = 0;
  virtual QString description() const = 0;
  // "database", "web", "token" or "oauth2".
  virtual QString type() const = 0;
  // The web service or database format the connection belongs to.
  virtual QString service() const = 0;
  // The stored values ("connection", "names", ...).
  virtual QVariantMap storedValues() const = 0;
};

class IVEXDatabaseConnection : public virtual IVEXNamedConnection
{
public:
  // "key=value;..." of the stored values, or the stored "connection" text.
  virtual QString connectionText() const = 0;
};

class IVEXTokenConnection : public virtual IVEXNamedConnection
{
public:
  virtual QStringList names() const = 0;
  virtual QStringList values() const = 0;
};

class IVEXOAuthV2Connection : public virtual IVEXNamedConnection
{
public:
  virtual const IVEXOAuthV2WebService* webService() const = 0;
  virtual QString refreshToken() const = 0;
  virtual QString accessToken() const = 0;
};

class WebServiceException : public tmk::ex::Throwable
{
public:
  explicit WebServiceException(const QString& message);
};

QString getWebServiceErrorMsg(const WebServiceException& exception);
