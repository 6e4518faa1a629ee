#pragma once
// Downloads of the server and exchange clients. Nothing leaves the machine:
// a link of the online exchange is answered from the installed exchange
// fixture.

#include <QString>

class QWidget;

class QVEXServerUtil
{
public:
  // Writes what the link points at to `file`; false when the link names
  // nothing the fixtures hold or the file cannot be written.
  static bool downloadFile(const QString& link, const QString& file, QWidget* parent);
};
