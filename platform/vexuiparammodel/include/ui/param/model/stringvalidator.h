#pragma once
// Validators of a text: StringValidator reads a text property of a widget
// (or any object); SingleStringValidator checks one text with a validate
// function.

#include "ui/param/model/validator.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <memory>

namespace ui::param::model {

// Implemented by the programs' own checks; appends its reason to message
// when it rejects the text.
class StringValidateFunc
{
public:
  virtual ~StringValidateFunc() = default;
  virtual bool validate(const QString& text, QString& message) const = 0;
};

// A file path: not empty after trimming, and, when required, with the
// extension (case-insensitive, with or without the leading dot).
class FileValidateFunc : public StringValidateFunc
{
public:
  void setRequiredExtension(const QString& extension) { extension_ = extension; }
  QString requiredExtension() const { return extension_; }
  bool validate(const QString& text, QString& message) const override;

private:
  QString extension_;
};

class StringValidator : public Validator
{
  Q_OBJECT
public:
  explicit StringValidator(QObject* parent = nullptr);

  // The object and property whose text is validated (default property
  // "text"); revalidates when the object signals a change of it.
  void setSource(QObject* source, const QByteArray& property = "text");
  QObject* source() const { return source_; }

  // The text under validation: the source's property, else the set text.
  virtual QString text() const;
  void validate() override;

protected:
  // Checks the text; the base accepts every text.
  virtual bool validateText(const QString& text, QString& message) const;

private slots:
  void sourceChanged();

private:
  QPointer<QObject> source_;
  QByteArray property_;
};

class SingleStringValidator : public StringValidator
{
  Q_OBJECT
public:
  enum Option
  {
    kNone = 0,
    kEmptyIsValid = 1
  };

  explicit SingleStringValidator(QObject* parent = nullptr);
  ~SingleStringValidator() override;

  // Takes ownership.
  void setFunction(StringValidateFunc* function);
  StringValidateFunc* function() const { return function_.get(); }
  void setOptions(int options);
  int options() const { return options_; }
  // Sets the text and validates it.
  void setText(const QString& text);
  QString text() const override;

protected:
  bool validateText(const QString& text, QString& message) const override;

private:
  std::unique_ptr<StringValidateFunc> function_;
  int options_ = kNone;
  QString text_;
  bool hasText_ = false;
};

} // namespace ui::param::model
