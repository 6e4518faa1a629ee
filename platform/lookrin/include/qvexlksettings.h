#pragma once
// Settings of the data viewer.

#include <QString>

class QVEXLKSettings
{
public:
  // The setting "Lookrin/Level", 4 when absent.
  static int getLogLevel();

  // The background map of the graphics view (options page 8): shown or
  // not (off when absent) and its opacity in percent (50 when absent,
  // kept within 0-100).
  static const QString kBackgroundMapShownKey;
  static const QString kBackgroundMapOpacityKey;
  static bool backgroundMapShown();
  static void setBackgroundMapShown(bool shown);
  static int backgroundMapOpacity();
  static void setBackgroundMapOpacity(int percent);
};
