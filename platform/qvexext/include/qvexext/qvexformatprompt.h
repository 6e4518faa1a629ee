#pragma once
// The format and dataset chooser inside a form: the format, its datasets
// (blank-separated, quoted where they hold blanks) and the format's
// settings, which the settings box (the format's settings form in a query
// dialog, opened with "Parameters...") edits and which are kept as runtime
// macros ("NAME,value,..."). The translation prompt keeps its source and
// destination in two of these; the format prompt field of a form shows one.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVEXQueryView;

namespace ui::param::model {
class Form;
}

class QVEXFormatPrompt : public QWidget
{
  Q_OBJECT
public:
  explicit QVEXFormatPrompt(QWidget* parent = nullptr);
  QVEXFormatPrompt(const QString& format, const QString& datasets, QWidget* parent = nullptr);
  ~QVEXFormatPrompt() override;

  QString format() const { return m_format; }
  QString datasets() const { return m_datasets; }
  QString runtimeMacros() const { return m_runtimeMacros; }
  void setFormat(const QString& format);
  void setDatasets(const QString& datasets);
  void setRuntimeMacros(const QString& macros);
  // A reader's prompt (true) or a writer's.
  void setReader(bool reader);
  bool isReader() const { return m_reader; }
  void setReadOnly(bool readOnly);

  // The format's settings form holding the runtime macros' values (owned by
  // the prompt); null when the format has no settings.
  ui::param::model::Form* settingsBoxQuery();
  // Opens the settings box; OK keeps its values as the runtime macros.
  // True when the macros changed.
  bool showSettingsBox();
  QPushButton* settingsButton() const { return m_settings; }

  // Comparison styling of the settings button and of format and datasets
  // (recorded, see styledSettings() and styledComponents()).
  void styleSettings(const QColor& colour);
  void styleComponents(const QColor& colour);
  QColor styledSettings() const { return m_styledSettings; }
  QColor styledComponents() const { return m_styledComponents; }

signals:
  // The settings box's view, before it shows.
  void aboutToShowSettingsBox(QVEXQueryView* view);
  void runtimeMacrosChanged(const QString& macros);

private:
  void showComponents();

  QString m_format;
  QString m_datasets;
  QString m_runtimeMacros;
  bool m_reader = true;
  bool m_readOnly = false;
  QPointer<ui::param::model::Form> m_settingsForm;
  QString m_settingsFormat; // the format the settings form was made for
  QLabel* m_formatLabel = nullptr;
  QLabel* m_datasetLabel = nullptr;
  QPushButton* m_settings = nullptr;
  QColor m_styledSettings;
  QColor m_styledComponents;
};
