#pragma once

#include "dovsuperdoccompoundoperation.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The compound of a merge runs whole or not at all: when its paste does
// not load, or a step throws, the steps done before are taken back, so that
// no deletion of the merge stays without the copies it made room for. A
// compound that failed changed nothing and gets no history entry.
class MergeCompoundOperation : public DovSuperDocCompoundOperation
{
public:
  // `failure` is shared with the builder, which reads it after executing
  // (the stack may already have let an unrecorded operation go).
  MergeCompoundOperation(DovSuperDoc* superDoc, std::shared_ptr<std::optional<QString>> failure);

  void redo() override;

private:
  static void takeBack(const std::vector<DovSuperDocOperation*>& done);

  std::shared_ptr<std::optional<QString>> m_failure;
};
