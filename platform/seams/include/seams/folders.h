#pragma once
// The one place every stand-in finds its folders: set by tests, taken from
// the environment by process tests and manual runs, else defaults.

#include <QString>

namespace platform::seams {

class Folders
{
public:
  // Install folder, always ending with "/" (VEX_STANDIN_HOME; default: the
  // running executable's folder).
  static QString installFolder();
  static void setInstallFolder(const QString& folder);

  // User resource folder (VEX_STANDIN_USER_DIR; default AppData + "/vex").
  static QString userResourceFolder();
  static void setUserResourceFolder(const QString& folder);

  // Settings folder (VEX_STANDIN_CONFIG_DIR; default Config + "/vex").
  static QString settingsFolder();
  static void setSettingsFolder(const QString& folder);

  // Temporary folder (VEX_STANDIN_TEMP_DIR; default tmp + "/vex-" + user).
  static QString tempFolder();
  static void setTempFolder(const QString& folder);

  // Cache folder (VEX_STANDIN_CACHE_DIR; default the user's cache folder + "/vex").
  static QString cacheFolder();
  static void setCacheFolder(const QString& folder);

  // Fixture root (VEX_STANDIN_FIXTURES; default install folder + "fixtures/").
  static QString fixtureRoot();
  static void setFixtureRoot(const QString& folder);

  // Key folder of the engine's password encryption (VEX_STANDIN_KEY_DIR;
  // default settings folder + "/keys").
  static QString keyFolder();
  static void setKeyFolder(const QString& folder);

  // Forgets every setter; values come from the environment again.
  static void clearOverrides();
};

// Points every folder into one fresh temporary folder (the previous one is
// removed) and copies the fixture key pair into its key folder. The fixture
// root is left where it is. Returns the temporary folder's path.
QString useTemporaryFolders();

} // namespace platform::seams
