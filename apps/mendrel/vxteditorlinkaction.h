#pragma once
// Opens a documentation page in the desktop's browser.

#include "vxteditoraction.h"

class VxtEditorLinkAction : public VxtEditorAction
{
public:
  VxtEditorLinkAction(const QString& text, const QString& tip, const QString& id, const QString& topic,
                      QObject* parent);
  void updateState() override {}
  void onTriggered() override;

private:
  QString topic_; // a page of the help viewer
};
