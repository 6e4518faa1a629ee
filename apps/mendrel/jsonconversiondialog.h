#pragma once
// Converts parameter definitions written as GUI lines into the JSON form of
// a definition's parameters; changes nothing in the edited transformer.

#include "qvexext/qvexdialog.h"

class QVEXCodeEditor;

class JSONConversionDialog : public QVEXDialog
{
  Q_OBJECT
public:
  JSONConversionDialog();
  QVEXCodeEditor* inputEditor() const { return input_; }
  QVEXCodeEditor* outputEditor() const { return output_; }

public slots:
  void openFile();
  void saveFile();
  void updateJson();

protected:
  void loadSettings() override { loadSizeSettings(QStringLiteral("JSONConversionDialog")); }
  void saveSettings() override { saveSizeSettings(QStringLiteral("JSONConversionDialog")); }

private:
  QVEXCodeEditor* input_;
  QVEXCodeEditor* output_;
};
