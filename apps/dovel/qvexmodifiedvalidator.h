#pragma once
// Valid exactly while the Parameter Editor's shown item holds unapplied
// edits: with the item's own validator it keeps Apply enabled, alone it
// keeps Reset enabled.

#include "ui/param/model/validator.h"

class QVEXModifiedValidator : public ui::param::model::Validator
{
  Q_OBJECT
public:
  explicit QVEXModifiedValidator(QObject* parent = nullptr);

  void validate() override;
  void setModified(bool modified);
  bool isModified() const { return m_modified; }

private:
  bool m_modified = false;
};
