#include "ui/param/model/namedconnection.h"

WebServiceException::WebServiceException(const QString& message) : tmk::ex::Throwable(QStringList{message}) {}

QString getWebServiceErrorMsg(const WebServiceException& exception)
{
  return exception.messages().join(QLatin1Char('\n'));
}
