#pragma once
// Asks for a password (scripted kind "password"; "" on cancel). The answer
// is never recorded or logged.

#include <QString>

class QWidget;

class QVEXPasswordPromptDialog
{
public:
  static QString password(const QString& prompt, QWidget* parent);
};
