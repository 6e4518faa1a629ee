#pragma once
// The options' "General" and "Translation Log" pages of the authoring
// program: each shows the stored values and writes them back when the user
// applies; the options command then brings the open windows up to date.

#include "qvexext/qvexoptionspage.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;

class DovGeneralOptionsPage : public QVEXOptionsPage
{
  Q_OBJECT
public:
  explicit DovGeneralOptionsPage(QWidget* parent = nullptr);
  void apply() override;

  // Registers this page, the Translation Log page and the Toolbar page
  // with the options (once).
  static void registerPages();

private slots:
  void browseSharedResources();

private:
  QCheckBox* m_startPage = nullptr;
  QCheckBox* m_embeddedSearch = nullptr;
  QCheckBox* m_connectAfterQuickAdd = nullptr;
  QCheckBox* m_dragAndInsert = nullptr;
  QComboBox* m_connectionStyle = nullptr;
  QComboBox* m_truncation = nullptr;
  QFontComboBox* m_fontFamily = nullptr;
  QSpinBox* m_fontSize = nullptr;
  QLineEdit* m_editor = nullptr;
  QLineEdit* m_sharedResources = nullptr;
};

class DovLogOptionsPage : public QVEXOptionsPage
{
  Q_OBJECT
public:
  explicit DovLogOptionsPage(QWidget* parent = nullptr);
  void apply() override;

private:
  QCheckBox* m_debug = nullptr;
  QCheckBox* m_counts = nullptr;
};
