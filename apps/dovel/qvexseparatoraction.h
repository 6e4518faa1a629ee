#pragma once
// A separator entry inside the group of a pop-up tool bar's more entry.

#include "qvexext/qvexaction.h"

class QVEXSeparatorAction : public QVEXAction
{
  Q_OBJECT
public:
  explicit QVEXSeparatorAction(QObject* parent = nullptr);
};
