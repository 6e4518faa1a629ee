/*
 * Builds the options dialog from built-in and registered pages, and tells a receiver when settings
 * are applied. Pages are registered by number beforehand, and each call to showDovelOptions()
 * creates them afresh through their factories. An apply first lets the registered pages write
 * their values, then invokes the receiver's method by name. When dialogs are scripted, no window
 * is shown and the answer says how often to apply.
 */
#include "qvexext/showdoveloptions.h"

#include "qvexext/qvexdialog.h"
#include "qvexext/qvexnamedconnectionpage.h"
#include "qvexext/qvexoptionspage.h"
#include "scripting.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMap>
#include <QMetaObject>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// "1onApplySettings()" -> "onApplySettings"; "" for anything else.
QByteArray methodName(const char* member)
{
  QByteArray name(member ? member : "");
  // The SLOT() and SIGNAL() macros put '1' or '2' in front of the signature. Text without that
  // code gives an empty name, which apply() ignores.
  if (name.isEmpty() || (name.at(0) != '1' && name.at(0) != '2'))
    return QByteArray();
  name.remove(0, 1);
  const int paren = name.indexOf('(');
  return paren < 0 ? name : name.left(paren);
}

void apply(QObject* receiver, const QByteArray& name)
{
  // The direct call returns only after the method has run. No arguments are passed, so the method
  // must be callable without them.
  if (receiver && !name.isEmpty())
    QMetaObject::invokeMethod(receiver, name.constData(), Qt::DirectConnection);
}

struct RegisteredPage
{
  QString title;
  DovelOptionsPageFactory factory;
};

// Created on first use, so a page can be registered even during static initialisation.
QMap<int, RegisteredPage>& registeredPages()
{
  static QMap<int, RegisteredPage> pages;
  return pages;
}

// The dialog with its pages, each tab knowing its page number.
class OptionsDialog
{
public:
  explicit OptionsDialog(QWidget* parent) : dialog(parent)
  {
    dialog.setObjectName(QStringLiteral("optionsDialog"));
    dialog.setWindowTitle(QObject::tr("VEX Options"));
    tabs = new QTabWidget(&dialog);
    tabs->setObjectName(QStringLiteral("optionsPages"));
    // The settings of the built-in pages live in the settings store.
    const QList<std::pair<int, QString>> builtIn{
        {0, QObject::tr("General")}, {1, QObject::tr("Translation Log")}, {2, QObject::tr("Toolbar")}};
    // Keyed by page number, which allows one page per number and puts the tabs in ascending order.
    QMap<int, QWidget*> byNumber;
    QMap<int, QString> titles;
    for (const auto& [number, title] : builtIn) {
      byNumber.insert(number, new QLabel(QObject::tr("Settings are read from the settings store."), tabs));
      titles.insert(number, title);
    }
    // The named connections, renamed in place; every program sees the
    // change through the connection manager.
    for (const int kind : {1, 30}) {
      auto* connections = new QVEXNamedConnectionPage(kind, tabs);
      const int number = kind == 1 ? kDatabaseConnectionsPage : kWebConnectionsPage;
      byNumber.insert(number, connections);
      titles.insert(number, connections->windowTitle());
    }
    const QMap<int, RegisteredPage>& registered = registeredPages();
    for (auto it = registered.cbegin(); it != registered.cend(); ++it) {
      // A page without a factory, or whose factory returns null, is skipped, and a built-in page
      // of that number stays.
      QVEXOptionsPage* page = it.value().factory ? it.value().factory(tabs) : nullptr;
      if (!page)
        continue;
      // A registered page takes the place of a built-in one with the same number. Deleting null is
      // harmless when there was none.
      delete byNumber.value(it.key());
      byNumber.insert(it.key(), page);
      titles.insert(it.key(), it.value().title);
      // Only registered pages are listed here, so applyAll() does not call the built-in ones.
      pages.append(page);
    }
    for (auto it = byNumber.cbegin(); it != byNumber.cend(); ++it) {
      // Page numbers may have gaps, so a tab's index does not tell its number. showPage() searches
      // by this property.
      it.value()->setProperty("optionsPage", it.key());
      tabs->addTab(it.value(), titles.value(it.key()));
    }
  }

  void showPage(int number)
  {
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->widget(i)->property("optionsPage").toInt() == number) {
        tabs->setCurrentIndex(i);
        return;
      }
    }
    // An unknown page number falls back to the first tab.
    tabs->setCurrentIndex(0);
  }

  // The pages write their values before the program hears of the apply.
  void applyAll(QObject* receiver, const QByteArray& name)
  {
    for (QVEXOptionsPage* page : std::as_const(pages))
      page->apply();
    apply(receiver, name);
  }

  QVEXDialog dialog;
  QTabWidget* tabs = nullptr;
  // Not owned here: the pages were created with the tab widget as parent and go when the dialog
  // does.
  QList<QVEXOptionsPage*> pages;
};

} // namespace

void registerDovelOptionsPage(int page, const QString& title, const DovelOptionsPageFactory& factory)
{
  // Registering a number again replaces the earlier page. A dialog already open is not affected.
  registeredPages().insert(page, RegisteredPage{title, factory});
}

void showDovelOptions(QWidget* parent, int page, int flags, QObject* receiver, const char* member)
{
  Q_UNUSED(flags);
  const QByteArray name = methodName(member);
  OptionsDialog options(parent);
  options.showPage(page);
  using platform::seams::DialogScript;
  if (DialogScript::isScripted()) {
    platform::seams::DialogRecord record = qvexext::detail::makeRecord(
        QStringLiteral("options"), parent, QObject::tr("VEX Options"), {QString::number(page)});
    record.extra.insert(QStringLiteral("page"), page);
    // The tab really selected, which differs from the requested page after a fallback.
    record.extra.insert(QStringLiteral("currentTab"), options.tabs->tabText(options.tabs->currentIndex()));
    const platform::seams::DialogAnswer answer = DialogScript::take(record, 0);
    QVariant value = answer.value;
    // A test changes settings "in the dialog" from the callback.
    if (answer.callback) {
      const QVariant fromCallback = answer.callback(&options.dialog);
      if (fromCallback.isValid())
        value = fromCallback;
    }
    // The answer is a count: 0 acts like Cancel, 1 like OK, and 2 like Apply followed by OK.
    const int applies = value.toInt();
    for (int i = 0; i < applies; ++i)
      options.applyAll(receiver, name);
    return;
  }
  QVEXDialog& dialog = options.dialog;
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel, &dialog);
  // Apply leaves the dialog open. The lambdas may capture locals by reference because exec() below
  // does not return before the dialog closes.
  QObject::connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, &dialog,
                   [&] { options.applyAll(receiver, name); });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    options.applyAll(receiver, name);
    dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(options.tabs);
  layout->addWidget(buttons);
  // The qualified name calls QDialog's exec() directly, past any override in QVEXDialog.
  dialog.QDialog::exec();
}
