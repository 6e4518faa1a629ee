/*
 * Fills Throwable with messages and stack frames and turns the messages into the text of what();
 * the frames are left out of that text.
 */
#include "tmk/exceptions.h"

namespace tmk::ex {

const char* Throwable::what() const noexcept
{
  // Kept in a member because the returned pointer must outlive the call; the next what() rebuilds
  // it, so an earlier pointer must not be used after that.
  what_ = messages_.join(QLatin1Char('\n')).toUtf8();
  return what_.constData();
}

bool detail_testAndSetAlreadyLogged(const Throwable& error)
{
  const bool first = !error.alreadyLogged_;
  error.alreadyLogged_ = true;
  return first;
}

FatalError::FatalError(const QString& message) : Throwable(QStringList{message}) {}

FatalError::FatalError(const QString& message, const QString& extraMessage)
    : Throwable(QStringList{message, extraMessage})
{}

FatalError::FatalError(const QString& message, const QString& extraMessage, const StackFrame& frame)
    : Throwable(QStringList{message, extraMessage})
{
  appendFrame(frame);
}

FatalError& FatalError::addMessage(const QString& message)
{
  appendMessage(message);
  return *this;
}

FatalError& FatalError::addFrame(const StackFrame& frame)
{
  appendFrame(frame);
  return *this;
}

InvalidEncodingException::InvalidEncodingException(const QByteArray& name)
    : Throwable(QStringList{QStringLiteral("Invalid encoding: \"%1\"").arg(QString::fromLatin1(name))}),
      name_(name)
{}

} // namespace tmk::ex
