#pragma once
// Help topic keys built at run time, and showing a topic in the help viewer.

#include <QString>

namespace dovhelp {

// The key of a transformer category from its display name: the category's
// own name, each of ":.|@!-=\/ " replaced by "_", after "vxttopic_".
QString categoryHelpKey(const QString& displayName);

// An installed package's transformer: "vexpackage_vxt_" + name. One offered
// by the online exchange: the same, or "vexbrelk_vxt_" + name when the
// exchange's record says it is not a package transformer.
QString packageTransformerHelpKey(const QString& name);
QString exchangeTransformerHelpKey(const QString& name, bool packaged);

// Hands the key to the help viewer. An empty key shows nothing (false).
bool showTopic(const QString& key);

// A transformer's key: when the help has no page for it, a page is built
// from the description, registered under the key and shown as HTML.
bool showTransformerTopic(const QString& key, const QString& title, const QString& description);

} // namespace dovhelp
