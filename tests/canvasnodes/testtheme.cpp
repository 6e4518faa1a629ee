/*
 * Generates a small theme on disk, an ini file plus PNG and SVG pictures, and then selects it.
 * install() makes the folder, writes the files through the helpers and sets the theme name at the
 * end, when there is something to read. Tests can add pictures of their own later with writeSvg()
 * and writePng(), which use the same images folder and so need install() to have run first.
 */
#include "testtheme.h"

#include <seams/folders.h>

#include <qvexext/qvexthemesettings.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

namespace testtheme {

namespace {

QString themeFolder()
{
  return platform::seams::Folders::installFolder() + QStringLiteral("themes/NodesTest/");
}

void writeText(const QString& path, const QString& text)
{
  // QSaveFile writes to a temporary file and puts it in place on commit(); without that call the
  // target would not change.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    qFatal("cannot write %s", qPrintable(path));
  file.write(text.toUtf8());
  file.commit();
}

} // namespace

QString imagesFolder() { return themeFolder() + QStringLiteral("images/"); }

void writeSvg(const QString& name, const QStringList& elementIds, int size)
{
  // The drawing is a square whose side is size times the number of ids: seven ids of 16 give 112
  // by 112. qMax keeps the side at one size when the list is empty.
  QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\">\n")
                    .arg(size * qMax(1, int(elementIds.size())));
  int x = 0;
  for (const QString& id : elementIds) {
    svg +=
        QStringLiteral("  <rect id=\"%1\" x=\"%2\" y=\"0\" width=\"%3\" height=\"%3\" fill=\"#3366cc\"/>\n")
            .arg(id)
            .arg(x)
            .arg(size);
    // The rectangles stand side by side, at x 0, 16, 32 and so on for size 16, so no two elements
    // overlap.
    x += size;
  }
  // With no ids, one rectangle without an id fills the drawing, so the document can only be shown
  // as a whole.
  if (elementIds.isEmpty())
    svg +=
        QStringLiteral("  <rect x=\"0\" y=\"0\" width=\"%1\" height=\"%1\" fill=\"#cc6633\"/>\n").arg(size);
  svg += QStringLiteral("</svg>\n");
  writeText(imagesFolder() + name + QStringLiteral(".svg"), svg);
}

void writePng(const QString& name, int width, int height)
{
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(40, 120, 200));
  image.save(imagesFolder() + name + QStringLiteral(".png"));
}

void install()
{
  // Must come first, because QSaveFile and QImage::save() do not create folders.
  QDir().mkpath(imagesFolder());
  // The Transformer margins all differ, so an expected position in a test shows which of them were
  // added: 5 + 3 = 8 is the left edge plus the parameter button's margin.
  const QString ini = QStringLiteral("[Colours]\n"
                                     "canvasColor=\"128,128,128,255\"\n"
                                     "[Object]\n"
                                     "PenColor=\"10,20,30,255\"\n"
                                     "[Bookmark]\n"
                                     "PenColor=\"0,0,0,255\"\n"
                                     "[Transformer]\n"
                                     "BannerHeight=60\n"
                                     "BannerLeftEdgeMargin=5\n"
                                     "BannerRightEdgeMargin=7\n"
                                     "BannerMargin=4\n"
                                     "BannerParamButtonMargin=3\n"
                                     "BannerFeatureCacheButtonMargin=6\n"
                                     "BannerExpandButtonMargin=2\n"
                                     "TextHeight=20\n"
                                     "MinimumWidth=300\n"
                                     "MinimumHeight=50\n"
                                     "DecorationBarWidth=40\n"
                                     "ComponentVerticalSpacing=10\n"
                                     "PenColor=\"11,22,33,255\"\n"
                                     "PenColorDisabled=\"44,55,66,255\"\n"
                                     "[FeatureType]\n"
                                     "MinimumWidth=100\n"
                                     "MinimumHeight=30\n"
                                     "BannerHeight=30\n");
  writeText(themeFolder() + QStringLiteral("theme.ini"), ini);
  writePng(QStringLiteral("xformer_banner"), 200, 60);
  writePng(QStringLiteral("xformer_banner_disabled"), 200, 60);
  writePng(QStringLiteral("junction_banner"), 24, 18);
  writePng(QStringLiteral("featuretype_banner"), 100, 30);
  writeSvg(QStringLiteral("disclosure"),
           {QStringLiteral("normal_expanded"), QStringLiteral("normal_expanded_hovered"),
            QStringLiteral("normal_expanded_pressed"), QStringLiteral("normal_collapsed"),
            QStringLiteral("normal_alternate_collapsed"), QStringLiteral("normal_alternate_expanded"),
            QStringLiteral("red_expanded")});
  writeSvg(QStringLiteral("parameter_button"), {QStringLiteral("red"), QStringLiteral("normal_alternate")},
           12);
  writeSvg(QStringLiteral("cache"),
           {QStringLiteral("updating"), QStringLiteral("inspecting"), QStringLiteral("view"),
            QStringLiteral("stale"), QStringLiteral("stale_inspecting")},
           14);
  QVEXThemeSettings::instance()->setThemeName(QStringLiteral("NodesTest"));
}

} // namespace testtheme
