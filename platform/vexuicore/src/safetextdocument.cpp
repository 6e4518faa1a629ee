#include "vexuicore/safetextdocument.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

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

// The format of picture bytes when it is a raster one (told by the bytes,
// whatever type the address claims), else empty: a vector picture (SVG) may
// name files and addresses of its own, which its decoder would read.
QByteArray rasterFormat(const QByteArray& bytes)
{
  static const QByteArrayList raster{"png", "jpeg", "jpg", "gif", "bmp", "webp"};
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QByteArray format = reader.format().toLower();
  return raster.contains(format) ? format : QByteArray();
}

// A style sheet or other text is given as bytes; anything else as a picture,
// the empty one when the bytes are not a raster one.
QVariant fromBytes(const QByteArray& bytes, bool isText)
{
  if (isText)
    return bytes;
  const QByteArray format = rasterFormat(bytes);
  if (format.isEmpty())
    return emptyPicture();
  const QImage image = QImage::fromData(bytes, format.constData());
  return image.isNull() ? emptyPicture() : QVariant(image);
}

// The bytes of a "data:[<type>][;base64],<payload>" address; header takes the part before the comma.
QByteArray dataBytes(const QString& text, QString* header)
{
  const int comma = text.indexOf(QLatin1Char(','));
  if (comma < 0)
    return {};
  *header = text.mid(5, comma - 5);
  const QByteArray payload = text.mid(comma + 1).toLatin1();
  return header->endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)
             ? QByteArray::fromBase64(payload)
             : QByteArray::fromPercentEncoding(payload);
}

// Whether an address is one a document may load for a picture: our own
// resources, or data that holds a raster picture. Any other picture is taken
// out, since a widget that reads the text with a document of its own would
// decode it (and what an SVG names) itself.
bool isOwnAddress(const QString& address)
{
  const QUrl url(address);
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("data")) {
    QString header;
    return !rasterFormat(dataBytes(url.toString(QUrl::FullyEncoded), &header)).isEmpty();
  }
  return scheme == QLatin1String("qrc") || address.startsWith(QLatin1String(":/"));
}

void dropOutsideBackground(QTextFormat& format)
{
  if (format.hasProperty(QTextFormat::BackgroundImageUrl) &&
      !isOwnAddress(format.stringProperty(QTextFormat::BackgroundImageUrl)))
    format.clearProperty(QTextFormat::BackgroundImageUrl);
}

void dropOutsideBackgrounds(QTextFrame* frame)
{
  QTextFrameFormat format = frame->frameFormat();
  dropOutsideBackground(format);
  frame->setFrameFormat(format);
  // A table's cells carry its background as well.
  if (auto* table = qobject_cast<QTextTable*>(frame))
    for (int row = 0; row < table->rows(); ++row)
      for (int column = 0; column < table->columns(); ++column) {
        QTextTableCell cell = table->cellAt(row, column);
        QTextCharFormat cellFormat = cell.format();
        if (cellFormat.hasProperty(QTextFormat::BackgroundImageUrl)) {
          dropOutsideBackground(cellFormat);
          cell.setFormat(cellFormat);
        }
      }
  for (QTextFrame* child : frame->childFrames())
    dropOutsideBackgrounds(child);
}

} // namespace

QString richTextWithoutOutsideResources(const QString& html)
{
  // Read by a document that loads nothing from outside: style sheets it
  // names are never read, and what it gives back names only what is left.
  SafeTextDocument document;
  document.setHtml(html);
  dropOutsideBackgrounds(document.rootFrame());
  // What to change is gathered first and changed from the end backwards:
  // an edit moves the fragments after it.
  struct Change
  {
    int position, length;
    bool block, image;
  };
  QList<Change> changes;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().hasProperty(QTextFormat::BackgroundImageUrl))
      changes.append({block.position(), 0, true, false});
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      const bool outsideImage = format.isImageFormat() && !isOwnAddress(format.toImageFormat().name());
      if (outsideImage || format.hasProperty(QTextFormat::BackgroundImageUrl))
        changes.append({fragment.position(), fragment.length(), false, outsideImage});
    }
  }
  QTextCursor cursor(&document);
  for (auto it = changes.crbegin(); it != changes.crend(); ++it) {
    cursor.setPosition(it->position);
    if (it->block) {
      QTextBlockFormat format = cursor.blockFormat();
      dropOutsideBackground(format);
      cursor.setBlockFormat(format);
      continue;
    }
    cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
    if (it->image) {
      // The picture goes with its character.
      cursor.removeSelectedText();
      continue;
    }
    QTextCharFormat format = cursor.charFormat();
    dropOutsideBackground(format);
    cursor.setCharFormat(format);
  }
  return document.toHtml();
}

SafeTextDocument::SafeTextDocument(QObject* parent) : QTextDocument(parent) {}

QVariant SafeTextDocument::answer(const QUrl& address)
{
  const QString scheme = address.scheme().toLower();
  if (scheme == QLatin1String("data")) {
    const QString text = address.toString(QUrl::FullyEncoded);
    if (text.indexOf(QLatin1Char(',')) < 0)
      return emptyPicture();
    QString header;
    const QByteArray bytes = dataBytes(text, &header);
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
