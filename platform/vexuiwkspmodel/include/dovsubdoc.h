#pragma once
// The document of a custom transformer definition (embedded in the
// workspace, or the edited document of a custom transformer file).

#include "dovdoc.h"

class DovSubDoc : public DovDoc
{
public:
  DovSubDoc(DovSuperDoc* parent, const QString& title);
  ~DovSubDoc() override;

  // 2 embedded custom transformer, 3 linked custom transformer.
  int subDocKind() const;
  void setSubDocKind(int kind);

private:
  int m_kind = 2;
};
