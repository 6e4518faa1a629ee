#pragma once
// Base of the browse galleries (coordinate systems, geographic
// transformations, readers and writers): a modal, filterable list of the
// names the gallery knows. Scripted runs record the kind "gallery" with the
// class name, the mode and the names offered.

#include "qvexext/qvexdialog.h"

#include <QStringList>

class QLineEdit;
class QListWidget;

class QVEXGalleryDialog : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXGalleryDialog(int mode, const QString& title, const QStringList& names, QWidget* parent);

  int exec() override;
  int mode() const { return mode_; }
  QStringList names() const { return names_; }
  QLineEdit* filterField() const { return filter_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void applyFilter(const QString& text);

  int mode_;
  QStringList names_;
  QLineEdit* filter_;
  QListWidget* list_;
};
