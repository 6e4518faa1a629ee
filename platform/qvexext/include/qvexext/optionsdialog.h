#pragma once
// The family's options dialog for programs that assemble their own pages
// (the design program: paths and named connections). OK and Apply write
// every page that is a QVEXOptionsPage; Cancel writes nothing. Scripted
// runs record the kind "options" with the page titles; the answer's value
// is the number of applies, and its callback gets the dialog.

#include "qvexext/qvexdialog.h"

#include <QList>

class QTabWidget;
class QVEXOptionsPage;

class OptionsDialog : public QVEXDialog
{
  Q_OBJECT
public:
  explicit OptionsDialog(QWidget* parent = nullptr);

  // The page joins the dialog as a tab titled `title` (the page's window
  // title when empty).
  void addPage(QWidget* page, const QString& title = QString());
  QTabWidget* pages() const { return tabs_; }

  int exec() override;

private:
  void applyPages();

  QTabWidget* tabs_ = nullptr;
  QList<QVEXOptionsPage*> writable_;
};
