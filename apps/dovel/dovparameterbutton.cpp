#include "dovparameterbutton.h"

#include "dovgraphicsitem.h"

DovParameterButton::DovParameterButton(DovGraphicsItem* parent)
    : DovAbstractCanvasButton(parent, QStringLiteral("parameter_button"))
{
  updateInfo(parent ? parent->objectInfo() : nullptr);
}

void DovParameterButton::updateInfo(DovObjProps* info)
{
  if (!info) {
    setVisible(false);
    return;
  }
  QString word;
  switch (info->property(DovObjProps::PropParameterState).toInt()) {
  case DovObjProps::ParametersError:
    word = QStringLiteral("red");
    break;
  case DovObjProps::ParametersNormal:
    word = colourWord(info, delegate());
    break;
  default:
    word = QStringLiteral("normal");
    break;
  }
  if (word == QLatin1String("normal")) {
    setVisible(false);
    return;
  }
  setVisible(true);
  setImageName(word);
}
