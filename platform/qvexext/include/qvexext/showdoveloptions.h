#pragma once
// The options dialog of the product family, opened on a page. Each time the
// user applies (Apply or OK) the dialog calls `member` of `receiver`, given
// in Qt's slot form ("1onApplySettings()"). Scripted runs record the kind
// "options" with the page; the answer's value is the number of applies.

class QObject;
class QWidget;

void showDovelOptions(QWidget* parent, int page, int flags, QObject* receiver, const char* member);
