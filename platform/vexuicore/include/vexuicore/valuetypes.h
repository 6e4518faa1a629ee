#pragma once
// Value types shared by the programs: link styles, palette colours, log
// levels, constants and the global dictionary type.

#include "vexuicore/colour.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

using QStringDict = QHash<QString, QString>;
// (topic, title) pairs of help contexts.
using QVEXStringPairList = QList<QPair<QString, QString>>;

namespace ui::core {

// Pen style names "SolidLine", "DashLine", "DotLine", "DashDotLine",
// "DashDotDotLine"; width names "Normal", "Thick", "ExtraThick".
struct LinkStyle
{
  QString name;
  Colour<int> colour;
  Colour<int> darkColour;
  QString penStyleName;
  QString penWidthName;

  bool operator==(const LinkStyle& o) const
  {
    return name == o.name && colour == o.colour && darkColour == o.darkColour &&
           penStyleName == o.penStyleName && penWidthName == o.penWidthName;
  }
  bool operator!=(const LinkStyle& o) const { return !(*this == o); }
};

struct PaletteColor
{
  bool active = false;
  QString name;
  Colour<int> lightColour;
  Colour<int> darkColour;

  bool operator==(const PaletteColor& o) const
  {
    return active == o.active && name == o.name && lightColour == o.lightColour && darkColour == o.darkColour;
  }
};

// LogLevel(int) is the identity on 0..9, so engine levels pass through.
enum LogLevel
{
  kDebug = 1,
  kDetail = 2,
  kStatus = 3,
  kInform = 4,
  kHeading = 5,
  kWarn = 6,
  kError = 7,
  kFatal = 8,
  kSummary = 9
};

struct Core
{
  static const QString kInactiveString;       // "<Unused>"
  static const QString kDefaultAttributeType; // "vex_varchar(200)"
};

} // namespace ui::core
