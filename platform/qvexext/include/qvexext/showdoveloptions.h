#pragma once
// The options dialog of the product family, opened on a page. Each time the
// user applies (Apply or OK) the dialog calls `member` of `receiver`, given
// in Qt's slot form ("1onApplySettings()"). Scripted runs record the kind
// "options" with the page; the answer's value is the number of applies, and
// the answer's callback gets the dialog (its pages are there to set).
//
// Pages: 0 "General", 1 "Translation Log", 2 "Toolbar", 3 "Database
// Connections", 4 "Web Connections" (the named connections, renamed in
// place), and the pages that
// libraries register under their own numbers (the data viewer's
// background map is page 8). A page number that names no page opens the
// first one.

#include <QString>

#include <functional>

class QObject;
class QVEXOptionsPage;
class QWidget;

constexpr int kDatabaseConnectionsPage = 3;
constexpr int kWebConnectionsPage = 4;

void showDovelOptions(QWidget* parent, int page, int flags, QObject* receiver, const char* member);

using DovelOptionsPageFactory = std::function<QVEXOptionsPage*(QWidget* parent)>;
// Adds a page under `page`, or replaces the factory of that number.
void registerDovelOptionsPage(int page, const QString& title, const DovelOptionsPageFactory& factory);
