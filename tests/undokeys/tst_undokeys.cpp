// The undo and redo keys on the running program's canvas: after a move, a
// delete, a paste, a custom transformer made from the selection and a
// parameter edit, Ctrl+Z pressed on the canvas takes the edit back and each
// redo key brings it back under the same ids. Qt fires no action when two
// enabled actions share a key where both could fire, so the main window's
// actions are walked for such pairs, also on the tab of a new definition.
// Ctrl+V repeated with the mouse resting on the canvas shifts each copy.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcreatetransformerdlg.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "sampleprogram.h"
#include "ui/xform/view/editparms.h"

#include "dovdumpcompare.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QShortcut>
#include <QTemporaryDir>
#include <functional>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;
using ui::xform::view::EditParamsRequest;

namespace {

QWidget* viewport() { return canvas()->view()->viewport(); }

// The dump without the history, the view's scroll position and the key a
// document gets anew each time it is made (a custom transformer's
// definition on redo).
QStringList dump()
{
  static const QRegularExpression documentKey(QStringLiteral(" uid=\\S*"));
  static const QRegularExpression viewPosition(QStringLiteral(" view=\\S*"));
  QStringList lines = dovDumpLines(dovDumpWithoutHistory(*superDoc()));
  for (QString& line : lines)
    line.replace(documentKey, QString()).replace(viewPosition, QString());
  return lines;
}

DovObject* named(const QString& name)
{
  for (DovObject* object : mainDoc()->getAllObjects())
    if (object->name() == name)
      return object;
  return nullptr;
}

QPoint centreOf(const QString& name)
{
  DovObject* object = named(name);
  DovGraphicsItem* item = object ? canvas()->sceneController()->itemForObject(object->id()) : nullptr;
  if (!item)
    return {};
  canvas()->view()->centerOn(item);
  const QRectF rect = item->sceneBoundingRect();
  return canvas()->view()->mapFromScene(QPointF(rect.center().x(), rect.bottom() - 8));
}

void clickOn(const QString& name)
{
  const QPoint at = centreOf(name);
  QVERIFY(!at.isNull());
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, at);
}

// A key as the user presses it: it goes to the focus widget, which must be
// the current canvas (or a widget within it) of the active main window.
void pressOnCanvas(QKeySequence keys)
{
  QCoreApplication::processEvents();
  QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(DovApp::mainWindow()));
  QWidget* focus = QApplication::focusWidget();
  QVERIFY2(
      focus && (focus == canvas() || canvas()->isAncestorOf(focus)),
      qPrintable(
          QStringLiteral("the focus is on %1").arg(focus ? focus->metaObject()->className() : "nothing")));
  const QKeyCombination combination = keys[0];
  QTest::keyClick(focus, combination.key(), combination.keyboardModifiers());
  QCoreApplication::processEvents();
}

// Where an action's shortcut may fire: the whole window, a widget and
// what it holds, or one widget.
struct Reach
{
  QWidget* widget;
  Qt::ShortcutContext context;
};

// The visible menu bar that holds `menu`, directly or through submenus.
QMenuBar* menuBarOf(QMenu* menu, int depth = 0)
{
  if (depth > 8)
    return nullptr;
  for (QObject* host : menu->menuAction()->associatedObjects()) {
    if (auto* bar = qobject_cast<QMenuBar*>(host); bar && bar->isVisible())
      return bar;
    if (auto* parent = qobject_cast<QMenu*>(host))
      if (QMenuBar* bar = menuBarOf(parent, depth + 1))
        return bar;
  }
  return nullptr;
}

QList<Reach> reachOf(QObject* shortcutOwner, QWidget* window)
{
  QList<Reach> reach;
  if (auto* shortcut = qobject_cast<QShortcut*>(shortcutOwner)) {
    auto* widget = qobject_cast<QWidget*>(shortcut->parent());
    if (shortcut->isEnabled() && widget && widget->isVisible() && widget->window() == window)
      reach << Reach{widget, shortcut->context()};
    return reach;
  }
  auto* action = qobject_cast<QAction*>(shortcutOwner);
  if (!action || !action->isEnabled())
    return reach;
  for (QObject* host : action->associatedObjects()) {
    auto* widget = qobject_cast<QWidget*>(host);
    if (!widget)
      continue;
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
      // A menu's keys work while the menu bar holds the menu, in the
      // action's context taken from the menu bar (Qt's own rule).
      if (QMenuBar* bar = menuBarOf(menu))
        reach << Reach{bar, action->shortcutContext()};
      continue;
    }
    if (widget->isVisible() && widget->isEnabled() && widget->window() == window)
      reach << Reach{widget, action->shortcutContext()};
  }
  return reach;
}

bool holds(QWidget* outer, QWidget* inner) { return outer == inner || outer->isAncestorOf(inner); }

bool overlap(const Reach& a, const Reach& b)
{
  const auto wide = [](const Reach& r) {
    return r.context == Qt::WindowShortcut || r.context == Qt::ApplicationShortcut;
  };
  if (wide(a) || wide(b))
    return true;
  if (a.context == Qt::WidgetWithChildrenShortcut && holds(a.widget, b.widget))
    return true;
  if (b.context == Qt::WidgetWithChildrenShortcut && holds(b.widget, a.widget))
    return true;
  return a.widget == b.widget;
}

QString describe(QObject* owner)
{
  if (auto* action = qobject_cast<QAction*>(owner))
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(owner->metaObject()->className(), action->text(),
             action->parent() ? action->parent()->metaObject()->className() : "no parent");
  return owner->metaObject()->className();
}

// Pairs of enabled actions (or shortcuts) of `window` that share a key
// where both can fire.
QStringList ambiguousKeys(QWidget* window)
{
  QHash<QKeySequence, QList<QPair<QObject*, QList<Reach>>>> byKey;
  QList<QObject*> owners;
  for (QAction* action : window->findChildren<QAction*>())
    owners << action;
  for (QShortcut* shortcut : window->findChildren<QShortcut*>())
    owners << shortcut;
  // Actions of the application's own windows' widgets may have other
  // parents; their hosts decide.
  for (QWidget* widget : window->findChildren<QWidget*>())
    for (QAction* action : widget->actions())
      if (!owners.contains(action))
        owners << action;
  for (QObject* owner : std::as_const(owners)) {
    const QList<Reach> reach = reachOf(owner, window);
    if (reach.isEmpty())
      continue;
    QList<QKeySequence> keys;
    if (auto* action = qobject_cast<QAction*>(owner))
      keys = action->shortcuts();
    else
      keys << qobject_cast<QShortcut*>(owner)->key();
    for (const QKeySequence& key : std::as_const(keys))
      if (!key.isEmpty())
        byKey[key] << qMakePair(owner, reach);
  }
  QStringList found;
  for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
    const auto& users = it.value();
    for (qsizetype i = 0; i < users.size(); ++i)
      for (qsizetype j = i + 1; j < users.size(); ++j) {
        bool clash = false;
        for (const Reach& a : users.at(i).second)
          for (const Reach& b : users.at(j).second)
            clash = clash || overlap(a, b);
        if (clash)
          found << QStringLiteral("%1: %2 and %3")
                       .arg(it.key().toString(QKeySequence::PortableText), describe(users.at(i).first),
                            describe(users.at(j).first));
      }
  }
  found.sort();
  return found;
}

// Ctrl+T on everything selected, naming the new definition.
void makeCustomTransformer()
{
  QTest::keyClick(viewport(), Qt::Key_A, Qt::ControlModifier);
  DialogScript::push(DialogAnswer{QStringLiteral("dialog"), QVariant(), false, [](QObject* dialog) {
                                    auto* create = qobject_cast<DovCreateTransformerDlg*>(dialog);
                                    if (!create)
                                      return QVariant(0);
                                    create->nameField()->setText(QStringLiteral("ClipRoads"));
                                    // Shown and closed as the user sees it: the
                                    // dialog takes the activation with it.
                                    create->show();
                                    create->activateWindow();
                                    if (!QTest::qWaitForWindowActive(create))
                                      return QVariant(0);
                                    create->hide();
                                    QCoreApplication::processEvents();
                                    return QVariant(1);
                                  }});
  QTest::keyClick(viewport(), Qt::Key_T, Qt::ControlModifier);
  QCoreApplication::processEvents();
}

} // namespace

class TestUndoKeys : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void keysUndoAndRedoEachEdit_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::function<void()>>("edit");
    QTest::newRow("move") << QStringLiteral("Move 1 Object(s)") << std::function<void()>([] {
      const QPoint from = centreOf("Logger");
      QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
      for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(viewport(), from + QPoint(12 * i, 6 * i));
      QTest::mouseRelease(viewport(), Qt::LeftButton, {}, from + QPoint(120, 60));
    });
    QTest::newRow("delete") << QStringLiteral("Delete Selected Objects") << std::function<void()>([] {
      clickOn("Logger");
      QTest::keyClick(viewport(), Qt::Key_Delete);
    });
    QTest::newRow("paste") << QStringLiteral("Paste Objects from Clipboard") << std::function<void()>([] {
      clickOn("Logger");
      QTest::keyClick(viewport(), Qt::Key_C, Qt::ControlModifier);
      QTest::keyClick(viewport(), Qt::Key_V, Qt::ControlModifier);
    });
    QTest::newRow("custom transformer from the selection")
        << QStringLiteral("Create Custom Transformer") << std::function<void()>(makeCustomTransformer);
    QTest::newRow("parameter edit") << QStringLiteral("Update Parameters for 'Logger'")
                                    << std::function<void()>([] {
                                         DialogAnswer scripted;
                                         scripted.kind = "editparms";
                                         scripted.callback = [](QObject* dialog) {
                                           auto* request = qobject_cast<EditParamsRequest*>(dialog);
                                           request->input->current->setParameterValue("LOG_LEVEL", "Error");
                                           return QVariant(0);
                                         };
                                         DialogScript::push(scripted);
                                         QTest::mouseDClick(viewport(), Qt::LeftButton, {},
                                                            centreOf("Logger"));
                                       });
  }
  void keysUndoAndRedoEachEdit()
  {
    QFETCH(QString, text);
    QFETCH(std::function<void()>, edit);
    const QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    QVERIFY(!redoKeys.isEmpty());
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    QVERIFY(named("Logger"));
    const QStringList before = dump();
    const int entries = history()->currentIndex();

    canvas()->view()->setFocus();
    edit();
    QCoreApplication::processEvents();
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    QCOMPARE(history()->currentIndex(), entries + 1);
    QCOMPARE(history()->text(entries), text);
    const QStringList after = dump();
    QVERIFY(after != before);

    // Every redo binding of the platform, each after an undo by key.
    for (const QKeySequence& redo : redoKeys) {
      pressOnCanvas(QKeySequence::keyBindings(QKeySequence::Undo).value(0));
      if (QTest::currentTestFailed())
        return;
      QCOMPARE(history()->currentIndex(), entries);
      COMPARE_DUMP(dump(), before);
      pressOnCanvas(redo);
      if (QTest::currentTestFailed())
        return;
      QVERIFY2(history()->currentIndex() == entries + 1, qPrintable(redo.toString()));
      COMPARE_DUMP(dump(), after);
    }
    QVERIFY(ambiguousKeys(DovApp::mainWindow()).isEmpty());
  }

  // The clipboard of another running copy (its formats, owned by another
  // data object): Ctrl+V with the mouse resting on the canvas pastes it as
  // one entry; each repeat lands 50 further right and 50 lower, though the
  // paste scrolls the view, and the eleventh is back on the first point.
  void repeatedPasteUnderTheRestingMouse()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    canvas()->view()->setFocus();
    QTest::keyClick(viewport(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(viewport(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied && !copied->formats().isEmpty());
    auto* foreign = new QMimeData;
    for (const QString& format : copied->formats())
      foreign->setData(format, copied->data(format));
    QApplication::clipboard()->setMimeData(foreign);
    QTest::keyClick(viewport(), Qt::Key_Escape);

    const QPoint rest(viewport()->width() / 3, viewport()->height() / 2);
    QTest::mouseMove(viewport(), rest);
    QCursor::setPos(viewport()->mapToGlobal(rest));
    QCoreApplication::processEvents();
    QList<QPointF> corners;
    for (int paste = 0; paste < 11; ++paste) {
      QSet<DovObjectID> before;
      for (DovNode* node : mainDoc()->allNodes())
        before.insert(node->id());
      const int entries = history()->currentIndex();
      pressOnCanvas(QKeySequence(Qt::CTRL | Qt::Key_V));
      if (QTest::currentTestFailed())
        return;
      QCOMPARE(history()->currentIndex(), entries + 1);
      QCOMPARE(history()->text(entries), QStringLiteral("Paste Objects from Clipboard"));
      QPointF corner(1e12, -1e12);
      for (DovNode* node : mainDoc()->allNodes())
        if (!before.contains(node->id()))
          corner = QPointF(qMin(corner.x(), node->position().x()), qMax(corner.y(), node->position().y()));
      QVERIFY(corner.x() < 1e12);
      corners << corner;
    }
    for (int k = 1; k < 10; ++k)
      QCOMPARE(corners.at(k) - corners.first(), QPointF(50 * k, -50 * k));
    QCOMPARE(corners.at(10), corners.first());
  }

  // No key of the main window is shared by two enabled actions that could
  // both fire, on the sample's canvas and on a new definition's tab.
  void noKeyServesTwoActions()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    QCoreApplication::processEvents();
    QStringList clashes = ambiguousKeys(DovApp::mainWindow());
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));

    clickOn("Logger");
    clashes = ambiguousKeys(DovApp::mainWindow());
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));

    canvas()->view()->setFocus();
    makeCustomTransformer();
    QCOMPARE(history()->text(history()->currentIndex() - 1), QStringLiteral("Create Custom Transformer"));
    clashes = ambiguousKeys(DovApp::mainWindow());
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
  }
};

QTEST_MAIN(TestUndoKeys)
#include "tst_undokeys.moc"
