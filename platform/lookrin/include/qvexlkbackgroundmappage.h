#pragma once
// The data viewer's page of the options dialog (page 8): whether the
// graphics view draws its background map, and how strongly. The page
// shows the stored values and stores the user's on apply; the viewer's
// controllers follow the settings at once.

#include <qvexext/qvexoptionspage.h>

class QCheckBox;
class QSlider;
class QSpinBox;

class QVEXLKBackgroundMapPage : public QVEXOptionsPage
{
  Q_OBJECT
public:
  // The options dialog's number of this page.
  static constexpr int kOptionsPage = 8;

  explicit QVEXLKBackgroundMapPage(QWidget* parent = nullptr);

  // Adds the page to the options dialog; more calls change nothing.
  static void registerPage();

  void apply() override;

  QCheckBox* shownBox() const { return m_shown; }
  QSpinBox* opacityBox() const { return m_opacity; }

private:
  QCheckBox* m_shown = nullptr;
  QSlider* m_opacitySlider = nullptr;
  QSpinBox* m_opacity = nullptr;
};
