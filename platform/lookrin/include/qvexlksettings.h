#pragma once
// Settings of the data viewer.

class QVEXLKSettings
{
public:
  // The setting "Lookrin/Level", 4 when absent.
  static int getLogLevel();
};
