// The resource conflict dialog of install mode and its name validator,
// driven with clicks and keys.

#include "qvexresourceconflictdlg.h"
#include "qvexresourcenamevalidator.h"

#include "seams/dialogscript.h"
#include "seams/seamstest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

// The dialog gets no parent, so the caller owns it; the tests wrap the result in a unique_ptr. The
// proposal starts from "Tool", and only the names in use, the overwrite switch and the case rule
// vary between tests.
QVEXResourceConflictDlg* makeDialog(bool allowOverwrite, const QSet<QString>& taken,
                                    Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
  return new QVEXResourceConflictDlg("Overwrite Custom Transformer", "A <b>conflict</b>", "Overwrite it",
                                     "Rename to:", "Don't install", "Tool", taken, nullptr, allowOverwrite,
                                     cs);
}

// Goes through key events rather than setText, so the field reacts as it does to a user. The
// select and Backspace come first because typing inserts at the cursor and would otherwise extend
// the proposed name. With an empty text no keys follow and the field stays cleared, which the
// "empty" row relies on.
void retype(QLineEdit* field, const QString& text)
{
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}

} // namespace

class TestInstallConflictDlg : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void opensOnRenameWithAFreeName()
  {
    // "Tool" and "Tool_2" are both in use, so the proposal has to count on to "Tool_3".
    std::unique_ptr<QVEXResourceConflictDlg> dlg(makeDialog(true, {"Tool", "Tool_2"}));
    QCOMPARE(dlg->windowTitle(), QString("Overwrite Custom Transformer"));
    QVERIFY(dlg->renameButton()->isChecked());
    QVERIFY(!dlg->overwriteChosen());
    QCOMPARE(dlg->newName(), QString("Tool_3"));
    QVERIFY(dlg->nameField()->isEnabled());
    QVERIFY(dlg->okButton()->isEnabled());
    // The dialog is never shown here, so isVisible() would be false for every child. isVisibleTo()
    // asks whether the child would appear once the dialog does.
    QVERIFY(dlg->overwriteButton()->isVisibleTo(dlg.get()));
    QCOMPARE(dlg->cancelButton()->toolTip(), QString("Don't install"));
    QVERIFY(dlg->isModal());
    // The height is capped at what the layout asks for, so the dialog cannot be stretched
    // downwards.
    QVERIFY(dlg->maximumHeight() <= dlg->sizeHint().height());
    const QList<QLabel*> labels = dlg->findChildren<QLabel*>();
    QStringList texts;
    for (QLabel* l : labels)
      if (l->isVisibleTo(dlg.get()))
        texts << l->text();
    // The extra parentheses keep the commas of the list from being read as macro arguments. "Don't
    // install" is missing from the labels because it serves as the tool tip of Cancel.
    QCOMPARE(texts, (QStringList{"A <b>conflict</b>", "Overwrite it", "Rename to:"}));
  }

  void withoutOverwriteOnlyTheNameShows()
  {
    std::unique_ptr<QVEXResourceConflictDlg> dlg(makeDialog(false, {"Tool"}));
    QVERIFY(!dlg->overwriteButton()->isVisibleTo(dlg.get()));
    QVERIFY(!dlg->renameButton()->isVisibleTo(dlg.get()));
    QVERIFY(dlg->nameField()->isVisibleTo(dlg.get()));
    // With both radio buttons hidden there is no way to switch to renaming, so the field must be
    // usable from the start.
    QVERIFY(dlg->nameField()->isEnabled());
    QVERIFY(!dlg->overwriteChosen());
    QStringList texts;
    for (QLabel* l : dlg->findChildren<QLabel*>())
      if (l->isVisibleTo(dlg.get()))
        texts << l->text();
    QCOMPARE(texts, (QStringList{"A <b>conflict</b>", "Rename to:"}));
  }

  void newNameRules_data()
  {
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    QTest::newRow("free") << false << "Fresh" << true << "";
    QTest::newRow("taken") << false << "Other" << false << "Name already exists";
    // "OTHER" differs from the used name "Other" only in case: free under the case-sensitive rule,
    // taken in the next row where case is ignored.
    QTest::newRow("taken, other case, transformers") << false << "OTHER" << true << "";
    QTest::newRow("taken, other case, formats") << true << "OTHER" << false << "Name already exists";
    QTest::newRow("empty") << false << "" << false << "Name is required";
    QTest::newRow("blanks") << false << "   " << false << "Name is required";
    QTest::newRow("slash") << false << "a/b" << false << "Name may not contain '/', '\\' or '..'";
    QTest::newRow("backslash") << false << "a\\b" << false << "Name may not contain '/', '\\' or '..'";
    QTest::newRow("dots") << false << ".." << false << "Name may not contain '/', '\\' or '..'";
  }
  void newNameRules()
  {
    QFETCH(bool, ignoreCase);
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    std::unique_ptr<QVEXResourceConflictDlg> dlg(
        makeDialog(true, {"Tool", "Other"}, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive));
    retype(dlg->nameField(), name);
    // newName() returns the text exactly as typed, even when it is refused: three blanks come back
    // as three blanks.
    QCOMPARE(dlg->newName(), name);
    QCOMPARE(dlg->okButton()->isEnabled(), accepted);
    QCOMPARE(dlg->nameValidator()->isValid(), accepted);
    QCOMPARE(dlg->nameValidator()->message(), message);
  }

  // With no names in use every plain name is valid.
  void emptyNameSetAcceptsPlainNames()
  {
    std::unique_ptr<QVEXResourceConflictDlg> dlg(makeDialog(true, {}));
    // Nothing is in use, so the base name is proposed without a suffix.
    QCOMPARE(dlg->newName(), QString("Tool"));
    retype(dlg->nameField(), "Anything");
    QVERIFY(dlg->okButton()->isEnabled());
  }

  // Choosing overwrite disables the name, which no longer holds OK back.
  void overwriteDisablesTheName()
  {
    std::unique_ptr<QVEXResourceConflictDlg> dlg(makeDialog(true, {"Tool"}));
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    // "Tool" is in use, so OK starts disabled. The rest of the test builds on this: overwrite must
    // release OK, and going back to rename must block it again with the same text.
    retype(dlg->nameField(), "Tool");
    QVERIFY(!dlg->okButton()->isEnabled());
    QTest::mouseClick(dlg->overwriteButton(), Qt::LeftButton);
    QVERIFY(dlg->overwriteChosen());
    QVERIFY(!dlg->renameButton()->isChecked());
    QVERIFY(!dlg->nameField()->isEnabled());
    QVERIFY(dlg->okButton()->isEnabled());
    QCOMPARE(dlg->newName(), QString("Tool"));
    QTest::mouseClick(dlg->renameButton(), Qt::LeftButton);
    QVERIFY(dlg->nameField()->isEnabled());
    QVERIFY(!dlg->okButton()->isEnabled());
  }

  // exec through the dialog script: clicking OK accepts, Cancel rejects.
  void execAnswersWhatWasClicked_data()
  {
    QTest::addColumn<bool>("clickOk");
    QTest::addColumn<int>("result");
    // The numbers are QDialog::Accepted and QDialog::Rejected. They also serve as the expected
    // count of accepted() signals, one for OK and none for Cancel.
    QTest::newRow("ok") << true << 1;
    QTest::newRow("cancel") << false << 0;
  }
  void execAnswersWhatWasClicked()
  {
    QFETCH(bool, clickOk);
    QFETCH(int, result);
    QWidget parent;
    parent.setObjectName("InstallProgressDialog");
    // The parent is declared before the dialog, so the dialog is destroyed first and detaches
    // itself; in the other order the parent would delete an object on the stack.
    QVEXResourceConflictDlg dlg("Rename Custom Transformer", "m", " ", "Rename to:", "Don't install", "Tool",
                                {"Tool"}, &parent, false);
    DialogAnswer answer;
    answer.kind = "dialog";
    // The callback cannot fail the test itself: it notes whether the box showed.
    bool exposed = false;
    // exposed is captured by reference, which holds because exec() runs the callback while this
    // function is still active. The flag is checked only after exec() has returned.
    answer.callback = [clickOk, &exposed](QObject* object) -> QVariant {
      auto* d = qobject_cast<QVEXResourceConflictDlg*>(object);
      d->show();
      exposed = QTest::qWaitForWindowExposed(d);
      retype(d->nameField(), "Mine");
      QTest::mouseClick(clickOk ? d->okButton() : d->cancelButton(), Qt::LeftButton);
      return QVariant();
    };
    // The answer has to be queued before exec(), which otherwise would have nothing to run.
    DialogScript::push(answer);
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    QCOMPARE(dlg.exec(), result);
    QVERIFY(exposed);
    QCOMPARE(accepted.count(), result);
    // Cancel does not reset the field, so the typed name is readable after either button.
    QCOMPARE(dlg.newName(), QString("Mine"));
    const auto records = DialogScript::records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().title, QString("Rename Custom Transformer"));
    QCOMPARE(records.first().parentObjectName, QString("InstallProgressDialog"));
    QCOMPARE(records.first().helpKey, QString("resource_conflict_help.htm"));
  }
};

// The class with Q_OBJECT lives in this source file, so its moc output has to be included below
// the class definition.
QTEST_MAIN(TestInstallConflictDlg)
#include "test_install_conflictdlg.moc"
