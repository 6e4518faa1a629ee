#pragma once
// Enables or disables one object of a document (a transformer or a feature
// type); undo puts its earlier state back.

#include "dovdocoperation.h"

class DovEnableDisableObjectOperation : public DovDocOperation<DovDoc>
{
public:
  DovEnableDisableObjectOperation(DovDoc* document, DovObjectID id, bool enable);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return true; }

protected:
  void doIt(DovDoc* document) override;
  void undoIt(DovDoc* document) override;

private:
  DovObjectID m_id;
  bool m_enable;
  bool m_wasEnabled = true;
};
