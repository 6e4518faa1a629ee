#pragma once
// The data viewer's process-wide session; a host program that embeds the
// viewer puts it into embedded mode once.

class QVEXLKSession
{
public:
  static QVEXLKSession* instance();
  void setEmbedMode(bool on) { embedded_ = on; }
  bool embedMode() const { return embedded_; }

private:
  bool embedded_ = false;
};
