#pragma once
// The translation prompt: the source dataset and its format, the
// destination format and dataset (for a batch script, the script's path;
// for the Generate command, the mapping file's).

#include <qvexext/qvexdialog.h>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QVEXFormatPrompt;

class TranslatePromptDialog : public QVEXDialog
{
  Q_OBJECT
public:
  // Besides the translator's modes: the prompt of the Generate command,
  // whose last field names the mapping file to write.
  static constexpr int GenerateMapping = 100;

  TranslatePromptDialog(int mode, const QString& sourceFormat, const QString& sourceDataset, QWidget* parent);

  QString sourceFormat() const;
  QString sourceDataset() const;
  QString destinationFormat() const;
  QString destinationDataset() const;
  // The source format's settings box values, as runtime macros ("" when the
  // user set none).
  QString sourceSettings() const;

  QLineEdit* sourceDatasetEdit() const { return sourceDataset_; }
  QComboBox* sourceFormatBox() const { return sourceFormat_; }
  QComboBox* destinationFormatBox() const { return destinationFormat_; }
  QLineEdit* destinationDatasetEdit() const { return destinationDataset_; }
  QPushButton* sourceSettingsButton() const { return sourceSettingsButton_; }

protected:
  // A scripted answer may carry the fields as a map ("sourceDataset",
  // "sourceFormat", "destinationFormat", "destinationDataset"): they are
  // filled in and the prompt accepted when they make a complete request.
  int scriptedResultCode(const QVariant& answer) override;
  void describeScriptedCall(platform::seams::DialogRecord& record) const override;

private:
  void updateState();

  int mode_;
  QLineEdit* sourceDataset_;
  QComboBox* sourceFormat_;
  QComboBox* destinationFormat_;
  QLineEdit* destinationDataset_;
  QVEXFormatPrompt* sourceSettings_; // holds the source format's settings box
  QPushButton* sourceSettingsButton_;
  QDialogButtonBox* buttons_;
};
