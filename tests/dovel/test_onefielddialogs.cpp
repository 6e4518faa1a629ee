// Dialogs with one text field open with the keyboard focus in it, so what
// the user types at once lands there (replacing a proposed name).

#include "qvexresourceconflictdlg.h"

#include "qvexext/qvexcoordsysgallery.h"
#include "qvexext/qvexgallerydialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

struct Opened
{
  std::unique_ptr<QDialog> dialog;
  QLineEdit* field = nullptr;
};

using Maker = std::function<Opened()>;

} // namespace

Q_DECLARE_METATYPE(Maker)

class TestOneFieldDialogs : public QObject
{
  Q_OBJECT
private slots:
  void typingAtOnceFillsTheField_data()
  {
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QString>("expected");
    QTest::newRow("resource conflict rename") << Maker([] {
      auto* dlg = new QVEXResourceConflictDlg("Overwrite Custom Transformer", "A conflict", "Overwrite it",
                                              "Rename to:", "Don't install", "Tool", {"Tool"}, nullptr, true);
      return Opened{std::unique_ptr<QDialog>(dlg), dlg->nameField()};
    }) << QStringLiteral("Mine");
    QTest::newRow("gallery filter") << Maker([] {
      auto* dlg = new QVEXCoordSysGallery(0, nullptr);
      return Opened{std::unique_ptr<QDialog>(dlg), static_cast<QVEXGalleryDialog*>(dlg)->filterField()};
    }) << QStringLiteral("Mine");
  }

  void typingAtOnceFillsTheField()
  {
    QFETCH(Maker, make);
    QFETCH(QString, expected);
    Opened opened = make();
    QVERIFY(opened.field);
    opened.dialog->show();
    opened.dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(opened.dialog.get()));
    QCOMPARE(QApplication::focusWidget(), opened.field);
    // Keys go to whatever has the focus, as they would for the user.
    QTest::keyClicks(QApplication::focusWidget(), expected);
    QCOMPARE(opened.field->text(), expected);
  }
};

QTEST_MAIN(TestOneFieldDialogs)
#include "test_onefielddialogs.moc"
