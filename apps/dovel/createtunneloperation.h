#pragma once
// Replaces one feature connection S to D by a tunnel: S to a new Junction
// J1, J1 to a second new Junction J2 by a hidden connection, J2 to D. Each
// junction carries an annotation naming the port at the far end; the old
// connection's attribute connections move to J2 to D, its breakpoint to S
// to J1, where the features it watched still pass. Every object the
// tunnel makes keeps its id over undo and redo.

#include "breakpointrecord.h"
#include "dovdocoperation.h"

#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class AddAnnotationOperation;
class ConnectTransformerOperation;
class DovFeatLink;
class DovSuperDocCompoundOperation;
class ObjectDeleteOperation;
class QuickConnectOperation;

class CreateTunnelOperation : public DovDocOperation<DovDoc>
{
public:
  // A null connection makes an operation that changes nothing.
  CreateTunnelOperation(DovDoc* doc, DovFeatLink* link);
  ~CreateTunnelOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  // The junctions and the hidden connection of the last redo (invalid ids
  // before the first one).
  DovObjectID sourceJunctionId() const;
  DovObjectID destinationJunctionId() const;
  DovObjectID hiddenLinkId() const;
  DovObjectID sourceAnnotationId() const;
  DovObjectID destinationAnnotationId() const;

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  AddAnnotationOperation* annotate(DovDoc* doc, DovTransformerNode* junction, const QString& text);

  std::unique_ptr<DovSuperDocCompoundOperation> m_compound;
  ConnectTransformerOperation* m_sourceJunctionInsert = nullptr;
  ConnectTransformerOperation* m_destinationJunctionInsert = nullptr;
  ObjectDeleteOperation* m_deleteOperation = nullptr;
  std::unique_ptr<AddAnnotationOperation> m_sourceAnnotation;
  std::unique_ptr<AddAnnotationOperation> m_destinationAnnotation;
  // Kept so that the hidden connection comes back under its id.
  std::unique_ptr<QuickConnectOperation> m_hiddenLink;
  QSet<std::pair<QString, QString>> m_attributeConnections;
  QString m_destinationPortName;
  QString m_sourcePortName;
  std::optional<double> m_sourceAnchorAt;
  std::optional<double> m_destinationAnchorAt;
  std::optional<BreakpointRecord> m_breakpoint;
  DovObjectID m_breakpointId = DovObject::INVALID_ID;
};
