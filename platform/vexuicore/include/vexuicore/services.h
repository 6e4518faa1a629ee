#pragma once
// Password decryption, the exchange address, the network proxy and the
// program build number.

#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace ui::core {

// Inverse of VEXRSAEncrypt ("vexsealed:" + Base64 of a sealed box); the
// text unchanged when it is not one or does not open.
QString rsaDecrypt(const QString& text);

// "https://exchange.invalid/" unless set (never contacted).
QString getBrelkUrl();
void setBrelkUrl(const QString& url);
// Path segments normalised, no fragment.
QUrl cleanUpUrl(const QUrl& url);
// No proxy.
void setNetworkProxy(QNetworkAccessManager* manager, const QUrl& url);

// 24627 unless a test sets another value.
int programBuildNumber();
void setProgramBuildNumber(int number);

} // namespace ui::core
