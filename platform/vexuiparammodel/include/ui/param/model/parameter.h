#pragma once
// One live parameter of a form: its definition, GUI type and current value.
// Owned by its Form.

#include "ui/param/def/parameter.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ui::param::model {

class Form;
class Validator;
class SingleStringValidator;

class Parameter : public QObject
{
  Q_OBJECT
public:
  enum VisibilityReason
  {
    kUser = 0x01,
    kCondition = 0x02,
    kContext = 0x04,
    kGroup = 0x08,
    kOwner = 0x10,
    kCaller = 0x80
  };

  // Disclosure markers kept in the stored value of disclosure groups.
  static const QString kDisclosureOpen;   // "VEX_DISCLOSURE_OPEN"
  static const QString kDisclosureClosed; // "VEX_DISCLOSURE_CLOSED"

  Parameter(const ui::param::def::Parameter& definition, Form* form);
  ~Parameter() override;

  QString name() const { return definition_.name; }
  // The GUI type keyword ("TEXT", "CHOICE", ...); "" when the definition
  // has no GUI type.
  QString type() const;
  ui::param::def::guitype::Type guiType() const;
  QString configString() const;
  // Changes the form's definition of the parameter too.
  void setConfigString(const QString& config, bool reparse);
  bool encodedOrPartsEncoded() const;

  // The value without disclosure markers.
  QString value() const;
  void setValue(const QString& value);
  void setValue(const QVariant& value) { setValue(value.toString()); }
  void setValue(const char* value) { setValue(QString::fromUtf8(value)); }
  // The raw value, with disclosure markers.
  QString storedValue() const { return value_; }
  // Sets the raw value without change signal (loading, defaults).
  void setStoredValue(const QString& value) { value_ = value; }

  void setHidden(bool hidden, VisibilityReason reason);
  // Hidden for any recorded reason: the five low reasons (user, condition,
  // context, group, owner) and the caller's.
  bool hidden() const { return hiddenForAnyReason(0x1f | kCaller); }
  bool hiddenForAnyReason(int mask = 0x1f) const { return (hiddenReasons_ & mask) != 0; }
  // The five low bits of the hidden reasons.
  int state() const { return hiddenReasons_ & 0x1f; }

  QString captionNoColon() const;
  QString captionAddColon() const;
  bool optional() const;
  bool literalOnly() const;
  bool isPrivate() const;
  // Text used by filters: name, prompt and value.
  QString filterText() const;

  bool isGroup() const;
  // Member names of a group (direct members only).
  QStringList memberNames() const;

  const ui::param::def::Parameter& definition() const { return definition_; }
  const ui::param::def::Parameter& def() const { return definition_; }
  void setDefinition(const ui::param::def::Parameter& definition);
  // Created on first use; checks the value as a literal text. For a file
  // (not folder) parameter its function is a FileValidateFunc.
  SingleStringValidator* literalValidator();

  Form* form() const { return form_; }

  // Display form of a stored value: decoded when asked (D10 tags), with
  // disclosure markers removed.
  static QString getValueAsDisplayString(const QString& value, bool decode);

signals:
  void valueChanged(const QString& name, const QString& value);

private:
  friend class Form; // keeps the hidden reasons over structure edits
  ui::param::def::Parameter definition_;
  Form* form_ = nullptr;
  QString value_;
  int hiddenReasons_ = 0;
  SingleStringValidator* literalValidator_ = nullptr;
};

} // namespace ui::param::model
