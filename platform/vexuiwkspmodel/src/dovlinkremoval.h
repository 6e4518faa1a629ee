#pragma once
// Deleting the connections of feature types that are about to go: a
// connection cannot outlive its ends.

#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovports.h"

#include <QList>
#include <algorithm>

// Adds the connections at the feature type's port and its attributes' ports
// to the list, each once.
inline void collectFeatureTypeConnections(DovFeatureType* ft, QList<DovLink*>& links)
{
  auto collect = [&links](DovPort* port) {
    if (port)
      for (DovLink* l : port->connections())
        if (!links.contains(l))
          links << l;
  };
  collect(ft->port());
  for (DovAttribute* a : ft->attributes())
    collect(a->port());
}

// Deletes the connections, attribute connections first: a feature
// connection deletes its own attribute connections, which then leave the list.
inline void deleteConnections(QList<DovLink*> links)
{
  std::stable_sort(links.begin(), links.end(),
                   [](DovLink* a, DovLink* b) { return a->objectType() > b->objectType(); });
  while (!links.isEmpty()) {
    DovLink* l = links.takeFirst();
    if (l->document())
      delete l;
    links.removeIf([](DovLink* x) { return x->document() == nullptr; });
  }
}
