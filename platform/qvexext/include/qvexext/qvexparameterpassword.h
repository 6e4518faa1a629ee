#pragma once
// PASSWORD and PASSWORD_CONFIRM: entries that show dots; the confirming
// kind has a second entry that must agree. The value reaches the parameter
// only sealed (passwordEncrypt), and only when the entries agree; an
// untouched field keeps the stored value.

#include "qvexext/qvexparameter.h"

class QLineEdit;

class QVEXParameterPassword : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterPassword(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  // The sealed form of a password ("vexsealed:" + Base64 of a sealed box).
  // Empty text stays empty; an already sealed text is returned unchanged;
  // with encrypt false the text is returned as given. A password that
  // cannot be sealed (the key pair refused) gives empty text, never the
  // clear text, and the reason in refusal.
  static QString passwordEncrypt(const QString& password, bool encrypt = true, QString* refusal = nullptr);

  QLineEdit* passwordEdit() const { return m_password; }
  // Null for PASSWORD.
  QLineEdit* confirmationEdit() const { return m_confirmation; }

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  bool check(const QString& value, QString& message) const override;
  void applyReadOnly(bool readOnly) override;
  void commitValue(const QString& value) override;

private:
  void typed();

  QLineEdit* m_password = nullptr;
  QLineEdit* m_confirmation = nullptr;
  QString m_shown; // what the entries were filled with from the model
  bool m_edited = false;
};
