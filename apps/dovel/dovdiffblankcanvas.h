#pragma once
// The page a side of a comparison shows in place of a custom transformer
// that only the other side has (or that was closed when this side was
// saved).

#include <QWidget>

class DovDiffBlankCanvas : public QWidget
{
  Q_OBJECT
public:
  explicit DovDiffBlankCanvas(const QString& title, QWidget* parent = nullptr);
  // The tab's label.
  QString name() const { return m_name; }

private:
  QString m_name = QStringLiteral("blank");
};
