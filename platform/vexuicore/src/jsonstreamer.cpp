/*
 * Writes JSON piece by piece to a device, without building the document in memory. levels_ is the
 * stack of open objects and arrays, and its counts decide where commas go. In an object writeKey()
 * places the comma and beforeValue() uses up the pending key; in an array beforeValue() places the
 * comma. Misuse and failed writes set error_ and throw nothing.
 */
#include "vexuicore/jsonstreamer.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>

namespace ui::core {

namespace {
// The JSON text of one value (a scalar has no document of its own).
QByteArray jsonText(const QJsonValue& value)
{
  // Wrapped in an array and stripped of its brackets: 5 becomes "[5]", then "5". Strings get their
  // quotes and escapes this way, keys included.
  const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return wrapped.mid(1, wrapped.size() - 2);
}
} // namespace

JSONStreamer::JSONStreamer(QIODevice* device) : device_(device)
{
  if (!device_ || !device_->isWritable())
    error_ = true;
}

JSONStreamer::~JSONStreamer()
{
  while (!levels_.isEmpty()) {
    if (levels_.last().isObject)
      endObject();
    else
      endArray();
  }
}

void JSONStreamer::put(const QByteArray& bytes)
{
  // A short write counts as an error as well.
  if (!device_ || device_->write(bytes) != bytes.size())
    error_ = true;
}

void JSONStreamer::newline()
{
  // Four blanks per open level, so the stack must already have its new depth when this is called.
  if (formatting_ == Indented)
    put("\n" + QByteArray(levels_.size() * 4, ' '));
}

void JSONStreamer::beforeValue()
{
  if (levels_.isEmpty())
    return;
  Level& top = levels_.last();
  if (top.isObject) {
    if (!keyPending_)
      error_ = true; // a value in an object needs a key
    keyPending_ = false;
    return;
  }
  // The first element finds count 0 and gets no comma; later ones do.
  if (top.count++ > 0)
    put(",");
  newline();
}

void JSONStreamer::writeKey(const QString& key)
{
  // A key is valid only directly in an object, and not while another key awaits its value.
  if (levels_.isEmpty() || !levels_.last().isObject || keyPending_) {
    error_ = true;
    return;
  }
  if (levels_.last().count++ > 0)
    put(",");
  newline();
  put(jsonText(key) + (formatting_ == Indented ? ": " : ":"));
  keyPending_ = true;
}

void JSONStreamer::startObject(const QString& key)
{
  // With an empty key the object is an array element, the top value, or the value of a key already
  // written.
  if (!key.isEmpty())
    writeKey(key);
  beforeValue();
  put("{");
  // Pushed after beforeValue(), which has to count this object in its parent.
  levels_.append({true, 0});
}

void JSONStreamer::endObject()
{
  if (levels_.isEmpty() || !levels_.last().isObject || keyPending_) {
    error_ = true;
    return;
  }
  const bool hadMembers = levels_.last().count > 0;
  // Popped before newline(), so the brace lines up with the line that opened the object. An empty
  // object stays "{}" on one line.
  levels_.removeLast();
  if (hadMembers)
    newline();
  put("}");
}

void JSONStreamer::startArray(const QString& key)
{
  if (!key.isEmpty())
    writeKey(key);
  beforeValue();
  put("[");
  levels_.append({false, 0});
}

void JSONStreamer::endArray()
{
  if (levels_.isEmpty() || levels_.last().isObject) {
    error_ = true;
    return;
  }
  const bool hadMembers = levels_.last().count > 0;
  levels_.removeLast();
  if (hadMembers)
    newline();
  put("]");
}

void JSONStreamer::writeValue(const QJsonValue& value)
{
  beforeValue();
  put(jsonText(value));
}

void JSONStreamer::write(const QString& key, const QJsonValue& value)
{
  // In an object, writing "a" as 1 and "b" as 2 gives "a":1,"b":2 in compact form.
  writeKey(key);
  writeValue(value);
}

} // namespace ui::core
