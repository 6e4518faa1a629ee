#pragma once
// Names for the input and output nodes a custom transformer made from a
// selection gets: free in every custom transformer definition of the
// workspace, so that no two definitions offer ports that read alike.

#include <QString>

class DovDoc;

// `name` when free, else `name` with "_<n>" (a trailing "_<n>" of `name`
// is counted on from). Taken are the input and output node names of every
// definition, alone and as "<title>_<name>", and "<title>_<port>" for the
// ports of every transformer inside a definition.
QString uniqueIONodeName(DovDoc* doc, const QString& name);
