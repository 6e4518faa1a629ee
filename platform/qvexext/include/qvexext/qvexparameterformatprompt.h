#pragma once
// READERPROMPT / WRITERPROMPT: the format prompt of a reading or writing
// transformer. The config token names the form's parameters that hold the
// format and the dataset ("FORMAT%DATASET"); the prompt follows them. The
// value is the format's settings as runtime macros, edited in the settings
// box.

#include "qvexext/qvexparameter.h"

class QVEXFormatPrompt;

class QVEXParameterFormatPrompt : public QVEXParameter
{
  Q_OBJECT
public:
  explicit QVEXParameterFormatPrompt(ui::param::model::Parameter* parameter, QWidget* parent = nullptr);

  QVEXFormatPrompt* formatPrompt() const { return m_prompt; }

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  void applyReadOnly(bool readOnly) override;

private:
  void followSources();

  QVEXFormatPrompt* m_prompt = nullptr;
  QString m_formatSource;
  QString m_datasetSource;
};
