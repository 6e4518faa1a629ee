#pragma once
// A set of validators that is valid while all its members are.

#include <QList>
#include <QObject>
#include <QPointer>

namespace ui::param::model {

class Validator;

class ValidateFields : public QObject
{
  Q_OBJECT
public:
  explicit ValidateFields(QObject* parent = nullptr);

  // Does not take ownership; a destroyed member leaves the set.
  void add(Validator* validator);
  void remove(Validator* validator);
  bool isValid() const;
  int count() const;

signals:
  void validityChanged(bool valid);

private:
  void update();

  QList<QPointer<Validator>> members_;
  bool valid_ = true;
};

} // namespace ui::param::model
