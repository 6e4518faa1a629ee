#pragma once
// Writes JSON to a device piece by piece; the destructor completes the
// output (closes whatever is open).

#include <QJsonValue>
#include <QList>
#include <QString>

class QIODevice;

namespace ui::core {

class JSONStreamer
{
public:
  enum Formatting
  {
    Compact = 0,
    Indented = 1
  };

  explicit JSONStreamer(QIODevice* device);
  ~JSONStreamer();

  void setFormatting(Formatting formatting) { formatting_ = formatting; }
  void startObject(const QString& key = {});
  void endObject();
  void startArray(const QString& key = {});
  void endArray();
  void writeKey(const QString& key);
  void writeValue(const QJsonValue& value);
  void write(const QString& key, const QJsonValue& value);
  // True after a write failed or the calls did not nest.
  bool hasError() const { return error_; }

private:
  void beforeValue();
  void put(const QByteArray& bytes);
  void newline();

  struct Level
  {
    bool isObject;
    int count;
  };
  QIODevice* device_;
  Formatting formatting_ = Compact;
  QList<Level> levels_;
  bool keyPending_ = false;
  bool error_ = false;
};

} // namespace ui::core
