#pragma once
// The exception base of the toolkit and every stand-in library, and the
// system's internal-error exception.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>

namespace tmk::ex {

struct StackFrame
{
  QString function;
  QString file;
  int line = 0;
};

class Throwable : public std::exception
{
public:
  Throwable() = default;
  explicit Throwable(const QStringList& messages) : messages_(messages) {}

  QStringList messages() const { return messages_; }
  QList<StackFrame> frames() const { return frames_; }
  // The messages joined by "\n" (UTF-8).
  const char* what() const noexcept override;

protected:
  void appendMessage(const QString& message) { messages_.append(message); }
  void appendFrame(const StackFrame& frame) { frames_.append(frame); }

private:
  friend bool detail_testAndSetAlreadyLogged(const Throwable&);
  QStringList messages_;
  QList<StackFrame> frames_;
  mutable QByteArray what_;
  mutable bool alreadyLogged_ = false;
};

class FatalError : public Throwable
{
public:
  explicit FatalError(const QString& message);
  FatalError(const QString& message, const QString& extraMessage);
  FatalError(const QString& message, const QString& extraMessage, const StackFrame& frame);

  FatalError& addMessage(const QString& message);
  FatalError& addFrame(const StackFrame& frame);
};

class InvalidEncodingException : public Throwable
{
public:
  explicit InvalidEncodingException(const QByteArray& name);
  QByteArray encodingName() const { return name_; }

private:
  QByteArray name_;
};

bool detail_testAndSetAlreadyLogged(const Throwable& error);

namespace detail {
// True the first time it is asked about a given exception object, false
// afterwards, so that an error passed up through several handlers is
// logged once.
inline bool testAndSetAlreadyLogged(const Throwable& error) { return detail_testAndSetAlreadyLogged(error); }
} // namespace detail

} // namespace tmk::ex
