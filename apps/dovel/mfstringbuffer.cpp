#include "mfstringbuffer.h"

MFStringBuffer::MFStringBuffer() : m_buffer(std::make_unique<QBuffer>())
{
  m_buffer->open(QIODevice::WriteOnly);
  setDevice(m_buffer.get());
}

MFStringBuffer::~MFStringBuffer()
{
  // The base must not touch the device once it is gone.
  setDevice(nullptr);
  m_buffer->close();
  m_buffer.reset();
}

void MFStringBuffer::writeBytes(const QByteArray& bytes)
{
  flush(); // text already added goes first
  m_buffer->write(bytes);
}

bool MFStringBuffer::hasStreamError() const { return m_stream && m_stream->status() != QTextStream::Ok; }

QByteArray MFStringBuffer::bytes()
{
  flush();
  return m_buffer->buffer();
}
