// Password encryption with sealed boxes and the machine id.

#include "vexobj/obsoletestrings.h"
#include "vexobj/vexobj.h"

#include <seams/failures.h>
#include <seams/folders.h>

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QUuid>

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Marks a text as sealed. VEXRSADecrypt refuses a text without it, so changing it makes the values
// already stored unreadable.
const QByteArray kPrefix = "vexsealed:";
const char* const kPublicKeyFile = "vex.pub";
const char* const kSecretKeyFile = "vex.key";

// Guards the key files within this process, so two threads cannot each make a pair and no reader
// meets a half-written one. It is not recursive: code that holds it must not call publicKey(),
// which locks it again.
QMutex& keyMutex()
{
  static QMutex m;
  return m;
}

bool sodiumReady()
{
  // sodium_init() answers 0 the first time, 1 when the library was already initialized and -1 on
  // failure, so 1 counts as ready. The static runs it once, even with several threads.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

// A key file's owner; "keys.foreignOwner" reads each as another user's,
// which a test cannot make without root.
uid_t ownerOf(const struct stat& st)
{
  return platform::seams::Failures::isOn(QStringLiteral("keys.foreignOwner")) ? getuid() + 1 : st.st_uid;
}

// Keeps the permission bits and drops the file type: 0100644 & 07777 is 0644, shown as "0644".
QString modeText(mode_t mode) { return QStringLiteral("0%1").arg(mode & 07777, 3, 8, QLatin1Char('0')); }

// Why the key pair in folder may not be used ("" when it may, or when there
// is none yet). A pair that others can replace could be theirs, and a
// secret key others can read is a secret shown in the clear.
QString keyPairRefusal(const QString& folder)
{
  struct stat st;
  // lstat() looks at the entry itself; stat() would follow a link and the S_ISLNK test below could
  // never hold. A folder that cannot be looked up counts as not made yet.
  if (lstat(QFile::encodeName(folder).constData(), &st) != 0)
    return QString();
  if (S_ISLNK(st.st_mode))
    return QStringLiteral("the key folder %1 is a link; keys are used only from a folder of the user's own")
        .arg(folder);
  if (!S_ISDIR(st.st_mode))
    return QStringLiteral("the key folder %1 is not a folder").arg(folder);
  if (st.st_uid != getuid())
    return QStringLiteral("the key folder %1 belongs to another user").arg(folder);
  // Reading by others is tolerated on the folder, writing is not: 0755 passes, while 0775 has the
  // group write bit and is refused.
  if (st.st_mode & (S_IWGRP | S_IWOTH))
    return QStringLiteral("the key folder %1 can be written by others (mode %2)")
        .arg(folder, modeText(st.st_mode));
  for (const char* name : {kSecretKeyFile, kPublicKeyFile}) {
    const QString path = folder + "/" + name;
    // A missing file is no refusal, since the pair may still have to be made.
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
      continue;
    if (S_ISLNK(st.st_mode) || !S_ISREG(st.st_mode))
      return QStringLiteral("the key file %1 is not a plain file").arg(path);
    if (ownerOf(st) != getuid())
      return QStringLiteral("the key file %1 belongs to another user").arg(path);
    // Stricter than for the folder, and the public key file is held to the same rule: 0600 passes,
    // 0644 is refused.
    if (st.st_mode & (S_IRWXG | S_IRWXO))
      return QStringLiteral("the key file %1 can be read or written by others (mode %2)")
          .arg(path, modeText(st.st_mode));
  }
  return QString();
}

void tell(vex::v1_1::IString& out, const QString& refusal)
{
  const QByteArray text = QStringLiteral("The sealed-password key pair is refused: %1").arg(refusal).toUtf8();
  out.assignBuffer(text.constData(), uint32_t(text.size()));
}

// A key file holds the Base64 text of the key.
bool readKey(const QString& path, QByteArray& key, int size)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QByteArray text = file.readAll().trimmed();
  key = QByteArray::fromBase64(text);
  // The Base64 text gives the key away as much as the key does, so it is wiped as well.
  sodium_memzero(text.data(), size_t(text.size()));
  // fromBase64() skips invalid characters by default, so the length is what tells a damaged file
  // from a key.
  if (key.size() != size) {
    sodium_memzero(key.data(), size_t(key.size()));
    key.clear();
    return false;
  }
  return true;
}

bool writeKey(const QString& path, const QByteArray& key)
{
  // QSaveFile writes to a temporary file and renames it on commit(), so a failed write leaves the
  // previous file in place and makes commit() answer false.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  // Owner-only before any byte of the key is written.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QByteArray text = key.toBase64();
  file.write(text);
  sodium_memzero(text.data(), size_t(text.size()));
  return file.commit();
}

// The public key of the key folder; the pair is made on first use.
bool publicKey(QByteArray& key, QString* refusal)
{
  // The lock covers the check, the test for existing files and the making of the pair, so a second
  // caller waits and then reads the pair the first one made. False with an empty refusal means
  // that reading or making the pair failed.
  QMutexLocker lock(&keyMutex());
  const QString folder = platform::seams::Folders::keyFolder();
  *refusal = keyPairRefusal(folder);
  if (!refusal->isEmpty())
    return false;
  const QString pub = folder + "/" + kPublicKeyFile;
  const QString sec = folder + "/" + kSecretKeyFile;
  // Both files must be there; if either is missing, a new pair is made and written under both
  // names.
  if (QFile::exists(pub) && QFile::exists(sec))
    return readKey(pub, key, crypto_box_PUBLICKEYBYTES);
  if (!QDir().mkpath(folder))
    return false;
  // mkpath() leaves the mode to the umask, which may let a group write; keyPairRefusal() would
  // then refuse the folder on the next call.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QByteArray pk(crypto_box_PUBLICKEYBYTES, 0);
  QByteArray sk(crypto_box_SECRETKEYBYTES, 0);
  crypto_box_keypair(reinterpret_cast<unsigned char*>(pk.data()),
                     reinterpret_cast<unsigned char*>(sk.data()));
  // The secret key goes first, and && skips the public one if that fails, so no new public key is
  // stored without its secret half.
  const bool ok = writeKey(sec, sk) && writeKey(pub, pk);
  sodium_memzero(sk.data(), size_t(sk.size()));
  if (ok)
    key = pk;
  return ok;
}

// Takes the length explicitly, so embedded zeros survive.
QByteArray bytesOf(const vex::v1_1::IString& s) { return QByteArray(s.data(), qsizetype(s.length())); }

} // namespace

// out2 is written only when the key pair is refused; the other failures answer 1 and leave both
// outputs alone.
int VEXRSAEncrypt(const vex::v1_1::IString& in, const vex::v1_1::IString&, vex::v1_1::IString& out,
                  vex::v1_1::IString& out2)
{
  QByteArray pk;
  QString refusal;
  if (!sodiumReady())
    return 1;
  if (!publicKey(pk, &refusal)) {
    if (!refusal.isEmpty()) {
      qWarning("%s", qUtf8Printable(refusal));
      tell(out2, refusal);
    }
    return 1;
  }
  const QByteArray plain = bytesOf(in);
  // A sealed box is crypto_box_SEALBYTES (48) longer than its content: a 10-byte password gives 58
  // bytes, 80 characters of Base64 and 90 with the prefix. Each call uses a fresh ephemeral key,
  // so sealing the same password twice gives different texts.
  QByteArray sealed(qsizetype(crypto_box_SEALBYTES) + plain.size(), 0);
  if (crypto_box_seal(reinterpret_cast<unsigned char*>(sealed.data()),
                      reinterpret_cast<const unsigned char*>(plain.constData()),
                      static_cast<unsigned long long>(plain.size()),
                      reinterpret_cast<const unsigned char*>(pk.constData())) != 0)
    return 1;
  const QByteArray text = kPrefix + sealed.toBase64();
  out.assignBuffer(text.constData(), uint32_t(text.size()));
  return 0;
}

int VEXRSADecrypt(const vex::v1_1::IString& in, const vex::v1_1::IString&, vex::v1_1::IString& out,
                  vex::v1_1::IString& out2)
{
  const QByteArray text = bytesOf(in);
  if (!sodiumReady() || !text.startsWith(kPrefix))
    return 1;
  // With this option an invalid character gives an empty result, which the length test below turns
  // away. That test also keeps the size of plain from going negative; exactly 48 bytes is a sealed
  // empty password and is accepted.
  const QByteArray sealed =
      QByteArray::fromBase64(text.mid(kPrefix.size()), QByteArray::AbortOnBase64DecodingErrors);
  if (sealed.size() < qsizetype(crypto_box_SEALBYTES))
    return 1;
  QByteArray pk;
  QByteArray sk;
  {
    // Locks here and reads both files directly instead of calling publicKey(), which would make a
    // new pair when one is missing; a new pair cannot open an old box.
    QMutexLocker lock(&keyMutex());
    const QString folder = platform::seams::Folders::keyFolder();
    const QString refusal = keyPairRefusal(folder);
    if (!refusal.isEmpty()) {
      qWarning("%s", qUtf8Printable(refusal));
      tell(out2, refusal);
      return 1;
    }
    if (!readKey(folder + "/" + kPublicKeyFile, pk, crypto_box_PUBLICKEYBYTES) ||
        !readKey(folder + "/" + kSecretKeyFile, sk, crypto_box_SECRETKEYBYTES))
      return 1;
  }
  QByteArray plain(sealed.size() - qsizetype(crypto_box_SEALBYTES), 0);
  const int opened = crypto_box_seal_open(reinterpret_cast<unsigned char*>(plain.data()),
                                          reinterpret_cast<const unsigned char*>(sealed.constData()),
                                          static_cast<unsigned long long>(sealed.size()),
                                          reinterpret_cast<const unsigned char*>(pk.constData()),
                                          reinterpret_cast<const unsigned char*>(sk.constData()));
  // Wiped before the result is looked at, so the failure path is covered too.
  sodium_memzero(sk.data(), size_t(sk.size()));
  if (opened != 0)
    return 1;
  // Reached only once the box has opened, so out keeps its old content on every failure.
  out.assignBuffer(plain.constData(), uint32_t(plain.size()));
  sodium_memzero(plain.data(), size_t(plain.size()));
  return 0;
}

tmk::ex::UString<> VEX_getMachineUUID()
{
  static QMutex mutex;
  QMutexLocker lock(&mutex);
  const QString folder = platform::seams::Folders::settingsFolder();
  const QString path = folder + "/machine-id";
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    const QString id = QString::fromUtf8(file.readAll()).trimmed();
    // A stored text that does not parse as a UUID, such as an empty file, is passed over and
    // replaced below.
    if (!QUuid::fromString(id).isNull())
      return tmk::ex::UString<>(id);
  }
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  QDir().mkpath(folder);
  // The new id is returned even if it cannot be saved; the next call then finds none and makes
  // another.
  QSaveFile out(path);
  if (out.open(QIODevice::WriteOnly)) {
    out.write(id.toUtf8());
    out.commit();
  }
  return tmk::ex::UString<>(id);
}
