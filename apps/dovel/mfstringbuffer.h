#pragma once
// An in-memory text sink for the model's writers (header lines, control-file
// text): what they write collects in an owned buffer.

#include "dovio.h"

#include <QBuffer>
#include <QByteArray>
#include <memory>

class MFStringBuffer : public MFBuffer
{
public:
  MFStringBuffer();
  ~MFStringBuffer() override;
  MFStringBuffer(const MFStringBuffer&) = delete;
  MFStringBuffer& operator=(const MFStringBuffer&) = delete;

  void writeBytes(const QByteArray& bytes) override;
  bool hasStreamError() const override;

  // The owned device; its buffer() holds what was written once flushed.
  QBuffer* device() const { return m_buffer.get(); }
  // Everything written so far (the text stream is flushed first).
  QByteArray bytes();

private:
  std::unique_ptr<QBuffer> m_buffer;
};
