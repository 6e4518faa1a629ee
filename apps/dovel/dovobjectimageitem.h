#pragma once
// The theme picture of a workspace object: its document is the object's
// banner picture (generic property 34) and its picture is "enabled" or
// "disabled" by the object's enabled state. It follows every new property
// record its component reports.

#include "dovthemeimageitem.h"

#include <QObject>

class DovComponentGraphicsItem;
class DovObjProps;

class DovObjectImageItem : public QObject, public DovThemeImageItem
{
  Q_OBJECT
public:
  DovObjectImageItem(DovGUITheme* theme, DovComponentGraphicsItem* parent);

  Q_INVOKABLE void updateInfo(DovObjProps* info);
};
