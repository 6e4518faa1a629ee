#pragma once
// The start of the help viewer, callable from tests: the first process of a
// user (per temporary folder) takes the lock and shows the window; any later
// one hands its request to it and exits.

#include <QStringList>

class QVEXHelpApp;

namespace vexhelp {

// The lock file beside the socket's name in the temporary folder.
QString lockFilePath();

// 0 when the message was written or no viewer answered the connection, 1
// when it could not be written in time.
int sendRequest(const QStringList& items, int connectMs = 2000, int writeMs = 2000);

int run(int argc, char** argv);

} // namespace vexhelp
