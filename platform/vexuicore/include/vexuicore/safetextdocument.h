#pragma once
// A text document that loads no resource from outside the program: images and
// style sheets come only from "data:" addresses and the program's own
// resources. The document of every rich text view over text from files
// (notes, description panes), so that no "<img src>" in it reads a local file.

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace ui::core {

class SafeTextDocument : public QTextDocument
{
public:
  explicit SafeTextDocument(QObject* parent = nullptr);

  // What a document is given for the resource at address: a decoded "data:"
  // address (pictures only in a raster format: an SVG picture, which can name
  // files of its own, is refused), a resource of the program (":/" or "qrc:"), else an empty
  // picture, so that Qt never falls back to reading the address as a file.
  static QVariant answer(const QUrl& address);

protected:
  QVariant loadResource(int type, const QUrl& name) override;
};

// A tool tip (or any text Qt may take for rich text) from a file, a package,
// the exchange or the engine, shown as written: Qt takes a text that looks
// like markup for rich text and reads the pictures it names, so such a text
// is given escaped; any other text unchanged.
QString plainToolTip(const QString& text);

// Rich text from outside (a definition's message) for a widget that cannot
// take a document of its own, such as a label: the text as Qt reads it, with
// every picture and background that names anything but a "data:" address
// holding a raster picture or the program's own resources taken out, so that
// the label reads no file (an SVG picture can name files of its own).
QString richTextWithoutOutsideResources(const QString& html);

} // namespace ui::core
