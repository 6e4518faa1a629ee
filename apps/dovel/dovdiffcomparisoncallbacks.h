#pragma once
// What a comparison view hands to its change cards so that they reach the
// workspaces shown above them: each side's document of a title and the
// canvas that draws a connection. Each callable captures the view.

#include <QString>
#include <functional>

class DovCanvas;
class DovDoc;
class DovFeatLink;

struct DovDiffComparisonCallbacks
{
  std::function<DovDoc*(const QString& title)> rightDocument;
  std::function<DovDoc*(const QString& title)> leftDocument;
  std::function<DovCanvas*(DovFeatLink* link)> canvasForLink;
};
