#pragma once

#include "ui/param/model/stringvalidator.h"

#include <QPointer>
#include <QSet>
#include <QString>

class QLineEdit;

// Judges the new name typed into the resource conflict dialog. The name is
// refused when it is empty, when it holds a path separator or "..", and
// when it is one of the names already in use (compared as the caller asks:
// exactly for transformers, ignoring case for formats, whose names the
// session looks up case-insensitively).
class QVEXResourceNameValidator : public ui::param::model::StringValidator
{
public:
  QVEXResourceNameValidator(const QSet<QString>& namesInUse, QLineEdit* nameField, QObject* parent,
                            Qt::CaseSensitivity comparison = Qt::CaseSensitive);

  void validate() override;

  // The reason `name` is refused, or "" when it may be used.
  static QString refusal(const QString& name, const QSet<QString>& namesInUse,
                         Qt::CaseSensitivity comparison);

private:
  QSet<QString> m_namesInUse;
  QPointer<QLineEdit> m_nameField;
  Qt::CaseSensitivity m_comparison = Qt::CaseSensitive;
};
