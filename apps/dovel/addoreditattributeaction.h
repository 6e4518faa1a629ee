#pragma once
// "Add A&ttribute..." on a feature type node and "&Properties..." on one of
// its attributes: the attribute definition form of the dialog editor, which
// adds or changes the attribute as one history entry.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovAttribute;
class DovCanvas;
class DovRecordNode;

class AddOrEditAttributeAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  AddOrEditAttributeAction(DovCanvas* canvas, DovObjectID id, QObject* parent);
  ~AddOrEditAttributeAction() override;

  DovRecordNode* node() const { return m_node; }
  DovAttribute* attribute() const { return m_attribute; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovRecordNode* m_node = nullptr;
  DovAttribute* m_attribute = nullptr;
  DovObjectID m_attributeId = 0;
};
