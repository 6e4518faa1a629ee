#pragma once
// Copies a feature type onto a writer: the copy is placed to the right of
// the node that feeds it, aligned, optionally renamed, and connected to its
// source. Built by the dataset add, the "Duplicate on Destination" command,
// the automatic connection of a transformer to writers and the controller's
// choice of feature types for a new writer.

#include "nodeinsertoperation.h"

#include <QString>

class DuplicateOnDestinationOperation : public NodeInsertOperation
{
public:
  // The copy is fed from the source port, or from the source feature type's
  // own port when the id finds no port. An empty name keeps the model's.
  DuplicateOnDestinationOperation(DovDoc* doc, DovObjectID sourceFeatureType,
                                  const QString& destinationKeyword, const QString& newName,
                                  DovObjectID sourcePort = DovObject::INVALID_ID);
  ~DuplicateOnDestinationOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  // Called before the first redo; false places the copy without connecting it.
  virtual void setConnectToSource(bool connect) { m_connect = connect; }

protected:
  DovNode* createNode(DovDoc* doc, DovLayout* layout) override;
  bool startsNameEdit() const override { return false; }

private:
  DovObjectID m_sourceFeatureType;
  DovObjectID m_sourcePort;
  QString m_destinationKeyword;
  QString m_newName;
  bool m_connect = true;
};
