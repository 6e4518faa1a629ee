#pragma once
// MESSAGE and NAMEDMESSAGE: a rich-text label across the form.

#include "qvexext/qvexparameter.h"

class QVEXParameterMessage : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterMessage(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  // Replaces the shown text (HTML allowed).
  void updateMessage(const QString& text);
  QString message() const;

protected:
  QString editorValue() const override { return QString(); }
  void showValue(const QString&) override {}
  bool check(const QString&, QString&) const override { return true; }

private:
  QLabel* m_text = nullptr;
  // The message as given, before what would load a file is taken out.
  QString m_message;
};
