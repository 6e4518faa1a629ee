/*
 * Holds the fixed tables of built-in parameter names and turns them into the sets and hashes that
 * the class's lookups read. The private constructor does all the filling in one pass, and
 * instance() hands out the single const object, so the contents do not change afterwards. A
 * parameter is added by adding a row to one of the two tables; the table chosen decides whether it
 * counts as local or as server. Looking up an unknown name gives false or an empty string.
 */
#include "builtinmacros.h"

#include <QCoreApplication>

namespace ui::core {

namespace {

// One table row. The pointers refer to string literals, so rows need no clean-up. Names and GUI
// starts are read as Latin-1 and should stay plain ASCII.
struct Macro
{
  const char* name;
  const char* description;
  const char* guiLine; // fixed start of the GUI line, or null
};

// Parameters answered by isLocalParameter. QT_TRANSLATE_NOOP merely marks the text for the
// translation tools and leaves the source text in the table; the translation itself happens in the
// constructor. None of these rows has a GUI line, and the constructor does not look for one here,
// so setting one would have no effect.
const Macro kLocal[] = {
    {"VEX_HOME",
     QT_TRANSLATE_NOOP("BuiltInMacros", "VEX Installation Folder, with native path separators. Includes a "
                                        "trailing separator character."),
     nullptr},
    {"VEX_HOME_UNIX",
     QT_TRANSLATE_NOOP("BuiltInMacros", "VEX Installation Folder, with UNIX path separators. Does not "
                                        "include a trailing separator character."),
     nullptr},
    {"VEX_MF_NAME",
     QT_TRANSLATE_NOOP("BuiltInMacros", "Name of the file used for translation. Could be a workspace, "
                                        "custom transformer or custom format."),
     nullptr},
    {"VEX_MF_DIR",
     QT_TRANSLATE_NOOP(
         "BuiltInMacros",
         "Name of the folder in which the current file resides. This file is usually a workspace, but "
         "could be the file defining a custom transformer or custom format. Includes a trailing "
         "separator character."),
     nullptr},
    {"VEX_MF_DIR_UNIX",
     QT_TRANSLATE_NOOP("BuiltInMacros", "Same as the VEX_MF_DIR but with UNIX path separators. "
                                        "Does not include a trailing separator character."),
     nullptr},
    {"VEX_PRODUCT_NAME", QT_TRANSLATE_NOOP("BuiltInMacros", "VEX Product Name"), nullptr},
    {"VEX_BUILD_DATE", QT_TRANSLATE_NOOP("BuiltInMacros", "VEX Product Build Date"), nullptr},
    {"VEX_BUILD_NUM", QT_TRANSLATE_NOOP("BuiltInMacros", "VEX Build Number"), nullptr},
    {"VEX_OS", QT_TRANSLATE_NOOP("BuiltInMacros", "Operating System"), nullptr},
    {"WORKSPACE_NAME",
     QT_TRANSLATE_NOOP("BuiltInMacros", "Primary workspace name. Usually the workspace filename "
                                        "without the vxw extension."),
     nullptr},
    {"VEX_WORKSPACE_NAME",
     QT_TRANSLATE_NOOP("BuiltInMacros", "Name of the primary workspace file used for the "
                                        "translation."),
     nullptr},
    {"VEX_WORKSPACE_DIR",
     QT_TRANSLATE_NOOP("BuiltInMacros", "Name of the folder in which the primary workspace "
                                        "resides. Includes a trailing separator character."),
     nullptr},
    {"VEX_WORKSPACE_DIR_UNIX",
     QT_TRANSLATE_NOOP("BuiltInMacros", "Same as the VEX_WORKSPACE_DIR but with UNIX path "
                                        "separators. Does not include a trailing separator "
                                        "character."),
     nullptr},
};

// Parameters answered by isServerParameter. No name here is also in kLocal; a shared name would be
// in both sets, and its description from this table would replace the local one. A GUI start ends
// with a blank because the description is appended to it directly.
const Macro kServer[] = {
    {"VEX_DATA_REPOSITORY", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Data Repository"), nullptr},
    {"VEX_SECURITY_ROLES", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Security Roles"), nullptr},
    {"VEX_SECURITY_USER", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Security User"), nullptr},
    {"VEX_ENGINE", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Engine"), nullptr},
    {"VEX_JOB_ID", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Job ID"), nullptr},
    {"VEX_TOPIC", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Topic"), nullptr},
    {"VEX_TOPIC_MESSAGE", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Topic Message"),
     "GUI OPTIONAL FILEMUSTEXIST VEX_TOPIC_MESSAGE All_Files(*)|* "},
    {"VEX_SERVER_HOST", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Host"), nullptr},
    {"VEX_SERVER_PORT", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Port"), nullptr},
    {"VEX_SERVER_WEB_URL", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Web URL"), nullptr},
    {"VEX_SERVER_REQUEST_HEADERS", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Request Headers"), nullptr},
    {"VEX_SERVER_REQUEST_URI", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Request URI"), nullptr},
    {"VEX_SERVER_REQUEST_METHOD", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Request Method"), nullptr},
    {"VEX_SHAREDRESOURCE_BACKUP", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Backup Directory"),
     "GUI OPTIONAL DIRNAME_SRC VEX_SHAREDRESOURCE_BACKUP "},
    {"VEX_SHAREDRESOURCE_DASHBOARD", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Dashboards Directory"),
     "GUI OPTIONAL DIRNAME_SRC VEX_SHAREDRESOURCE_DASHBOARD "},
    {"VEX_SHAREDRESOURCE_DATA", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Data Directory"),
     "GUI OPTIONAL DIRNAME_SRC VEX_SHAREDRESOURCE_DATA "},
    {"VEX_SHAREDRESOURCE_ENGINE", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Engine Directory"),
     "GUI OPTIONAL DIRNAME_SRC VEX_SHAREDRESOURCE_ENGINE "},
    {"VEX_SHAREDRESOURCE_LOG", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Logs Directory"),
     "GUI OPTIONAL DIRNAME_SRC VEX_SHAREDRESOURCE_LOG "},
    {"VEX_SHAREDRESOURCE_SYSTEM", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen System Directory"),
     "GUI OPTIONAL DIRNAME_SRC VEX_SHAREDRESOURCE_SYSTEM "},
    {"VEX_SHAREDRESOURCE_TEMP", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Temporary Resource Directory"),
     "GUI OPTIONAL DIRNAME_SRC VEX_SHAREDRESOURCE_TEMP "},
    {"VEX_SERVER_DEST_DIR", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Destination Directory"),
     "GUI OPTIONAL DIRNAME_SRC VEX_SERVER_DEST_DIR "},
    {"VEX_SERVER_REQUEST_PARAMETERS", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Request Parameters"),
     nullptr},
    {"VEX_SERVER_RUNTIME_USER_ID", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Runtime User Id"), nullptr},
    {"VEX_SERVER_RUNTIME_USER", QT_TRANSLATE_NOOP("BuiltInMacros", "Vessen Runtime User"), nullptr},
};

} // namespace

// The order matters: the GUI lines at the end are built from the descriptions that the first two
// loops store.
BuiltInMacros::BuiltInMacros()
{
  for (const Macro& m : kLocal) {
    localMacros.insert(QLatin1String(m.name));
    // The context "BuiltInMacros" must match the one in QT_TRANSLATE_NOOP, or the translation is
    // not found and the English source text is used.
    descriptions.insert(QLatin1String(m.name), QCoreApplication::translate("BuiltInMacros", m.description));
  }
  for (const Macro& m : kServer) {
    serverMacros.insert(QLatin1String(m.name));
    descriptions.insert(QLatin1String(m.name), QCoreApplication::translate("BuiltInMacros", m.description));
  }
  // A list rather than a set, so the order given here is kept. Both names also stand in kLocal,
  // where their descriptions promise a trailing separator.
  folderMacros = {QStringLiteral("VEX_MF_DIR"), QStringLiteral("VEX_HOME")};
  // The stored line is the fixed start plus the translated description. For
  // VEX_SHAREDRESOURCE_LOG, untranslated, that is "GUI OPTIONAL DIRNAME_SRC VEX_SHAREDRESOURCE_LOG
  // Vessen Logs Directory". Rows with a null start get no entry, so guiLine() returns an empty
  // string for them.
  for (const Macro& m : kServer)
    if (m.guiLine)
      guiLines.insert(QLatin1String(m.name),
                      QLatin1String(m.guiLine) + descriptions.value(QLatin1String(m.name)));
}

const BuiltInMacros& BuiltInMacros::instance()
{
  // Built on the first call, and C++ guarantees a single initialisation even with several threads.
  // The descriptions are translated at that moment, so translators must be installed before the
  // first call; a later change of language does not reach them.
  static const BuiltInMacros macros;
  return macros;
}

} // namespace ui::core
