#include "vexuicore/safetextdocument.h"

#include <QFile>
#include <QImage>

namespace ui::core {

namespace {

// Answered for everything refused: a picture that is not null, since a null
// one makes Qt's image handler load the address from the file system itself.
QVariant emptyPicture()
{
  static const QImage picture = [] {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
  }();
  return picture;
}

// A style sheet or other text is given as bytes; anything else as a picture,
// the empty one when the bytes are not one.
QVariant fromBytes(const QByteArray& bytes, bool isText)
{
  if (isText)
    return bytes;
  const QImage image = QImage::fromData(bytes);
  return image.isNull() ? emptyPicture() : QVariant(image);
}

} // namespace

SafeTextDocument::SafeTextDocument(QObject* parent) : QTextDocument(parent) {}

QVariant SafeTextDocument::answer(const QUrl& address)
{
  const QString scheme = address.scheme().toLower();
  if (scheme == QLatin1String("data")) {
    // data:[<type>][;base64],<payload>
    const QString text = address.toString(QUrl::FullyEncoded);
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
      return emptyPicture();
    const QString header = text.mid(5, comma - 5);
    const QByteArray payload = text.mid(comma + 1).toLatin1();
    const QByteArray bytes = header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)
                                 ? QByteArray::fromBase64(payload)
                                 : QByteArray::fromPercentEncoding(payload);
    return fromBytes(bytes, header.startsWith(QLatin1String("text/"), Qt::CaseInsensitive));
  }
  QString resource;
  if (scheme == QLatin1String("qrc"))
    resource = QLatin1Char(':') + address.path();
  else if (scheme.isEmpty() && address.path().startsWith(QLatin1String(":/")))
    resource = address.path();
  if (!resource.isEmpty()) {
    QFile file(resource);
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = file.readAll();
      return fromBytes(bytes,
                       resource.endsWith(QLatin1String(".css")) || resource.endsWith(QLatin1String(".html")));
    }
  }
  return emptyPicture();
}

QString plainToolTip(const QString& text)
{
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

QVariant SafeTextDocument::loadResource(int type, const QUrl& name)
{
  Q_UNUSED(type);
  return answer(name);
}

} // namespace ui::core
