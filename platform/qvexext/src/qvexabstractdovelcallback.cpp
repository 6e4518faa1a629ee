#include "qvexext/qvexabstractdovelcallback.h"

IQVEXDovelCallback::~IQVEXDovelCallback() = default;

QVEXAbstractDovelCallback::QVEXAbstractDovelCallback(QObject* parent) : QObject(parent) {}

QVEXAbstractDovelCallback::~QVEXAbstractDovelCallback() = default;

QVEXDovelLogger::QVEXDovelLogger(QVEXAbstractDovelCallback* callback, int level, QObject* parent)
    : QObject(parent), callback_(callback), level_(level)
{
  setObjectName(QStringLiteral("QVEXDovelLogger"));
}

QVEXDovelLogger::QVEXDovelLogger(QVEXAbstractDovelCallback& callback, int level, QObject* parent)
    : QVEXDovelLogger(&callback, level, parent)
{}

void QVEXDovelLogger::message(const QString& text, int level)
{
  if (callback_ && level >= level_)
    callback_->log(text, level);
}
