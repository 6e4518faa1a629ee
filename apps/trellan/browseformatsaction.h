#pragma once
// The reference lists of the Tools menu: the formats of the registry, the
// coordinate systems and the datum transformations the translator knows.

#include <QAction>

class BrowseFormatsAction : public QAction
{
  Q_OBJECT
public:
  explicit BrowseFormatsAction(QObject* parent);
};
