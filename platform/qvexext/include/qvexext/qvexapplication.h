#pragma once
// Application start-up and shutdown functions shared by every program.

#include <QString>
#include <QtGlobal>

class QApplication;
class QMainWindow;
class QWidget;

// Before the application object exists: process-wide Qt attributes.
void setGlobalQtApplicationAttributes(int argc, char** argv);
void initializeQApplication();
// A new application object; destroyQApplication() deletes only an object
// made here, never one the program built itself.
QApplication* createQApplication(int* argc, char** argv, bool gui = true);
void destroyQApplication();

// Sets the application name and the display name (the default title of
// every message box).
void setApplicationName(const QString& name, bool flag = false);

void initializeTransformersLocalization();
void initializeVexFilesLocalization();
void initializeAppSpecificLocalization(const QString& key);

void initApplicationIcon(QWidget* window, const QString& key);

// Restores the geometry stored under "Window States/<objectName>" of the
// authoring program's settings when present, then shows the window.
void QVEXShowMainWindow(qint64 startMilliseconds, bool recovering, QMainWindow* window);

void showContactSupportPage();
void checkForUpdates(QWidget* parent);

// "2024.0".
QString QVEXVersionForTitleBar();
// "2024.0" for builds 24000-24999, "" for an unknown range.
QString QVEXVersionNameFromBuild(int build);
