#pragma once
// A scratch install folder holding themes a test writes; the real install
// folder (with the shipped themes) comes back when the fixture ends.

#include <qvexext/qvexthemesettings.h>
#include <seams/folders.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

class ThemeFixture
{
public:
  ThemeFixture() : m_original(platform::seams::Folders::installFolder()) {}
  ~ThemeFixture()
  {
    platform::seams::Folders::setInstallFolder(m_original);
    QVEXThemeSettings::instance()->setThemeName(QStringLiteral("Default"));
  }

  QString root() const { return m_dir.path() + QLatin1Char('/'); }
  QString imagesFolder(const QString& theme) const { return root() + "themes/" + theme + "/images/"; }

  // Writes themes/<name>/theme.ini and the given files of images/.
  void writeTheme(const QString& name, const QByteArray& ini, const QMap<QString, QByteArray>& images = {})
  {
    QDir().mkpath(imagesFolder(name));
    writeFile(root() + "themes/" + name + "/theme.ini", ini);
    for (auto it = images.cbegin(); it != images.cend(); ++it)
      writeFile(imagesFolder(name) + it.key(), it.value());
  }

  // Points the install folder here and makes the theme active.
  void use(const QString& name)
  {
    platform::seams::Folders::setInstallFolder(root());
    QVEXThemeSettings::instance()->setThemeName(name);
  }

  static void writeFile(const QString& path, const QByteArray& bytes)
  {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A PNG of the given size; tests tell pictures apart by their size.
  static QByteArray png(int width, int height)
  {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }

  static QByteArray svg(int width, int height, const QByteArray& body = {})
  {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + QByteArray::number(width) + "\" height=\"" +
           QByteArray::number(height) + "\"><rect width=\"" + QByteArray::number(width) + "\" height=\"" +
           QByteArray::number(height) + "\" fill=\"blue\"/>" + body + "</svg>";
  }

private:
  QString m_original;
  QTemporaryDir m_dir;
};
