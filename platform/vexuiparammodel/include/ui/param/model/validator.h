#pragma once
// The validity of one input: idle until first validated, then valid or
// invalid with a message.

#include <QObject>
#include <QString>

namespace ui::param::model {

class Validator : public QObject
{
  Q_OBJECT
public:
  explicit Validator(QObject* parent = nullptr);

  // True until the first validation.
  virtual bool isIdle() const { return idle_; }
  // Sets state and message; the base accepts everything.
  virtual void validate();
  void revalidate() { validate(); }
  void setValid(bool valid);
  void setMessage(const QString& message) { message_ = message; }
  bool isValid() const { return valid_; }
  QString message() const { return message_; }

signals:
  void validityChanged(bool valid);

private:
  bool idle_ = true;
  bool valid_ = true;
  QString message_;
};

} // namespace ui::param::model
