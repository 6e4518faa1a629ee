#pragma once
// The parameter values a transformer's ports were last built from. A value
// changed since then is remembered with its old text, so that a rebuild can
// tell which instance ports the old values made (and may remove) from ports
// that came from elsewhere (connections, files), which it keeps.

#include <QHash>
#include <QString>

class DovTransformerNode;

// Remembers the old value of a parameter on its first change since the
// last rebuild.
void dovRememberPortValue(const DovTransformerNode* node, const QString& name, const QString& oldValue);
// The remembered old values (name -> value), forgotten by the call.
QHash<QString, QString> dovTakePortValues(const DovTransformerNode* node);
void dovForgetPortValues(const DovTransformerNode* node);
