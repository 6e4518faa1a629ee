#pragma once
// Chooses a colour. getColor answers an invalid colour when the user
// cancels (callers then change nothing). Scripted
// kind "color": the answer is a colour (a QColor or its name) to choose it,
// false or nothing to cancel.

#include <QColor>
#include <QColorDialog>

class QVEXColorDialog : public QColorDialog
{
  Q_OBJECT
public:
  explicit QVEXColorDialog(QWidget* parent = nullptr);
  QVEXColorDialog(const QColor& initial, QWidget* parent);

  static QColor getColor(const QColor& initial, QWidget* parent, const QString& title,
                         QColorDialog::ColorDialogOptions options = {});

  int exec() override;

signals:
  // The colour as it stands when the user applies it without closing.
  void applyPressed(const QColor& colour);
};
