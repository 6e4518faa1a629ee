#pragma once
// Fetching a named connection for the connection commands: the connection,
// or a message box saying why it cannot be had; and the database format a
// connection belongs to.

#include <QString>

#include <memory>

class IVEXNamedConnection;

namespace namedconnectionfetch {

// Null after telling the user "Unable to retrieve connection '<name>'."
// with the store's reason (none when the store simply has no such name).
std::unique_ptr<IVEXNamedConnection> fetchOrExplain(const QString& name);
// The format whose family the connection's service names; empty when none.
QString databaseFormatOf(const IVEXNamedConnection& connection);

} // namespace namedconnectionfetch
