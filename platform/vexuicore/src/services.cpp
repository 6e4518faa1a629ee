/*
 * Keeps the process-wide Brelk address and program build number behind one mutex, and offers small
 * helpers for addresses, proxies and encrypted texts. Both values live in a single State made on
 * first use, which also registers a reset hook that puts the defaults back.
 */
#include "vexuicore/services.h"

#include <seams/reset.h>
#include <vexobj/obsoletestrings.h>
#include <vexobj/vexobj.h>

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkProxy>

#include "vexuicore/connect.h"

namespace ui::core {

namespace {

const QString kDefaultBrelkUrl = QStringLiteral("https://exchange.invalid/");
const int kProgramBuild = 24627;

struct State
{
  QMutex mutex;
  QString brelkUrl = kDefaultBrelkUrl;
  int buildNumber = kProgramBuild;
};

State& state()
{
  static State s;
  // Initialising a second static makes the registration happen once, whichever accessor comes
  // first.
  static const bool registered = [] {
    platform::seams::onReset([] {
      State& st = state();
      QMutexLocker lock(&st.mutex);
      st.brelkUrl = kDefaultBrelkUrl;
      st.buildNumber = kProgramBuild;
      setTimedConnectDelayOverride(-1);
    });
    return true;
  }();
  Q_UNUSED(registered);
  return s;
}

} // namespace

QString rsaDecrypt(const QString& text)
{
  const VEXObsoleteStringImp in(text.toUtf8());
  VEXObsoleteStringImp out;
  VEXObsoleteStringImp unused;
  // A non-zero result means failure: the caller gets its input back, not an empty text.
  if (VEXRSADecrypt(in, unused, out, unused) != 0)
    return text;
  return QString::fromUtf8(out.bytes());
}

QString getBrelkUrl()
{
  State& st = state();
  QMutexLocker lock(&st.mutex);
  return st.brelkUrl;
}

void setBrelkUrl(const QString& url)
{
  State& st = state();
  QMutexLocker lock(&st.mutex);
  // An empty address restores the default.
  st.brelkUrl = url.isEmpty() ? kDefaultBrelkUrl : url;
}

// Resolves "." and ".." segments and drops the fragment; the query stays.
QUrl cleanUpUrl(const QUrl& url) { return url.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment); }

void setNetworkProxy(QNetworkAccessManager* manager, const QUrl&)
{
  // The address plays no part: the manager connects directly for all of them.
  if (manager)
    manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

int programBuildNumber()
{
  State& st = state();
  QMutexLocker lock(&st.mutex);
  return st.buildNumber;
}

void setProgramBuildNumber(int number)
{
  State& st = state();
  QMutexLocker lock(&st.mutex);
  st.buildNumber = number;
}

} // namespace ui::core
