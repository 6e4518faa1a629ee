/*
 * Shows log lines in a read-only text view, with actions to copy, wrap, save and search them.
 * Lines come in as QVEXLogEvents: event() splits them into pending_, showPending() moves them to
 * the view in time-limited rounds, and appendLine() replaces link markup by titles or sends a
 * status line out as a signal. Entry i of lines_ is text block i of the view; find(),
 * activateLine() and the double click rely on that, so both must change together.
 */
#include "qvexlog/qvexlogfilewidget.h"

#include "qvexlog/qvexlogevent.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexres/qvexresourcemanager.h"
#include "seams/dialogscript.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kStatusPrefix = QStringLiteral("#STATUS ");

// "{{link:<text>}}" inside a line; the braces are not shown. A link text
// holds no brace, so a damaged link ("{{link:a{{link:b}}", "{{link:}}") is
// shown as the text it is.
const QRegularExpression& linkPattern()
{
  static const QRegularExpression re(QStringLiteral("\\{\\{link:([^{}]+)\\}\\}"));
  return re;
}

// Levels 3 to 5 get an invalid colour, which appendLine() takes as "keep the view's own text
// colour".
QColor colourForLevel(int level)
{
  if (level >= 7)
    return QColor(200, 0, 0);
  if (level == 6)
    return QColor(190, 110, 0);
  if (level <= 2)
    return QColor(110, 110, 110);
  return QColor();
}

QString parentName(QWidget* widget) { return widget ? widget->objectName() : QString(); }

} // namespace

QVEXLogFileWidget::QVEXLogFileWidget(const QString& name, QWidget* parent, vex::v1_1::ISession* session,
                                     int options)
    : QWidget(parent), session_(session), options_(options)
{
  setObjectName(name);
  view_ = new QPlainTextEdit(this);
  view_->setObjectName(QStringLiteral("logText"));
  view_->setReadOnly(true);
  // With undo on, the document would also keep a history of all the appended text.
  view_->setUndoRedoEnabled(false);
  view_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Mouse events of a scroll area go to its viewport, so the filter sits there and not on view_
  // itself.
  view_->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);

  copyAction_ =
      new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericCopy), tr("&Copy"), this);
  copyAction_->setObjectName(QStringLiteral("logCopy"));
  connect(copyAction_, &QAction::triggered, this, &QVEXLogFileWidget::copy);

  wordWrapAction_ =
      new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kWordwrap), tr("&Word Wrap"), this);
  wordWrapAction_->setObjectName(QStringLiteral("logWordWrap"));
  wordWrapAction_->setCheckable(true);
  connect(wordWrapAction_, &QAction::toggled, this, [this](bool on) {
    view_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  });

  saveAction_ =
      new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericSave), tr("&Save As..."), this);
  saveAction_->setObjectName(QStringLiteral("logSave"));
  connect(saveAction_, &QAction::triggered, this, &QVEXLogFileWidget::save);

  findAction_ = new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kFind), tr("&Find..."), this);
  findAction_->setObjectName(QStringLiteral("logFind"));
  findAction_->setShortcut(QKeySequence::Find);
  connect(findAction_, &QAction::triggered, this, &QVEXLogFileWidget::promptFind);

  findNextAction_ =
      new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kFindAgain), tr("Find &Next"), this);
  findNextAction_->setObjectName(QStringLiteral("logFindNext"));
  findNextAction_->setShortcut(QKeySequence::FindNext);
  connect(findNextAction_, &QAction::triggered, this, [this] {
    if (lastSearch_.isEmpty())
      promptFind();
    else
      find(lastSearch_);
  });

  updateFont();
}

// The log manager forgets a registered view by itself when it is destroyed.
QVEXLogFileWidget::~QVEXLogFileWidget() = default;

// The line takes the same way through event() as those posted by the log manager. Qt's queue owns
// the event and deletes it after delivery.
void QVEXLogFileWidget::message(const QString& text, int level)
{
  // Low priority: the lines appear after the event being handled, in order.
  QCoreApplication::postEvent(this, new QVEXLogEvent(text, level), -1);
}

bool QVEXLogFileWidget::event(QEvent* event)
{
  if (event->type() == QVEXLogEvent::eventType()) {
    for (const QVEXLogEvent::Line& message : static_cast<QVEXLogEvent*>(event)->lines()) {
      // One closing line end gives no line of its own: "a\nb\n" yields "a" and "b", while an empty
      // message still yields one empty line.
      QString text = message.text;
      if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
      for (const QString& line : text.split(QLatin1Char('\n')))
        pending_.append({line, message.level});
    }
    showPending();
    return true;
  }
  return QWidget::event(event);
}

void QVEXLogFileWidget::showPending()
{
  // One round lasts until the event loop comes back from the posted events:
  // however many batches arrive back to back, the lines shown in one round
  // take at most kRoundBudgetMs, so the window keeps painting and answering
  // while the engine floods the log.
  if (!roundActive_) {
    roundActive_ = true;
    round_.start();
    // The zero timer fires when control is back in the event loop. If lines are left over, the
    // call starts a new round with a full budget, so the queue drains even if no further event
    // arrives.
    QTimer::singleShot(0, this, [this] {
      roundActive_ = false;
      if (!pending_.isEmpty())
        showPending();
    });
  }
  // A batch that arrives in a spent round stays in pending_ until the timer above picks it up.
  if (pending_.isEmpty() || round_.elapsed() >= kRoundBudgetMs)
    return;
  // One edit block: the view lays the lines out and repaints once for all.
  QTextCursor cursor(view_->document());
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  qsizetype taken = 0;
  while (taken < pending_.size()) {
    // This refers into pending_, so the taken lines are removed only after the loop.
    const PendingLine& line = pending_.at(taken++);
    appendLine(cursor, line.text, line.level);
    // The clock is read after every 256 lines, not after each: with 600 lines waiting, it is read
    // at 256 and 512. A round that gets this far therefore shows at least 256 lines or the whole
    // queue.
    if ((taken & 255) == 0 && round_.elapsed() >= kRoundBudgetMs)
      break;
  }
  cursor.endEditBlock();
  pending_.remove(0, taken);
  // The view's own cursor decides what is scrolled to. While it stands at the end, inserted text
  // pushes it along and the log follows its tail; after a click or a hit further up, that place
  // stays in sight instead.
  view_->ensureCursorVisible();
}

void QVEXLogFileWidget::appendLine(QTextCursor& cursor, const QString& raw, int level)
{
  QString line = raw;
  if (line.endsWith(QLatin1Char('\r')))
    line.chop(1);
  // Status lines leave before lines_ is touched, so they take up no block and are neither saved
  // nor found.
  if (line.startsWith(kStatusPrefix)) {
    emit statusMessage(line.mid(kStatusPrefix.size()));
    return;
  }
  Line entry;
  const QRegularExpressionMatch match = linkPattern().match(line);
  if (match.hasMatch()) {
    // Without a resolver, "see {{link:A7}} now" gives the link "A7" and the shown text "see A7
    // now"; a resolver that answers "Intro" for it makes the text "see Intro now".
    entry.link = match.captured(1);
    // Every link of the line shows its title; the line activates its first.
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator links = linkPattern().globalMatch(line); links.hasNext();) {
      const QRegularExpressionMatch link = links.next();
      // from is the end of the previous link, so this copies the plain text between two links; the
      // text after the last one follows the loop.
      entry.text += QStringView(line).mid(from, link.capturedStart() - from);
      const QString title = linkTitleResolver_ ? linkTitleResolver_(link.captured(1)) : QString();
      entry.text += title.isEmpty() ? link.captured(1) : title;
      from = link.capturedEnd();
    }
    entry.text += QStringView(line).mid(from);
  } else {
    entry.text = line;
  }
  lines_.append(entry);

  // An empty document already has one block, which the first line fills. Only later lines open a
  // new one, and this keeps entry i in block i.
  if (lines_.size() > 1)
    cursor.insertBlock();
  QTextCharFormat format;
  const QColor colour = colourForLevel(level);
  if (colour.isValid())
    format.setForeground(colour);
  if (!entry.link.isEmpty())
    format.setFontUnderline(true);
  cursor.insertText(entry.text, format);
}

void QVEXLogFileWidget::clear()
{
  // Waiting lines go too, or they would turn up in the view just after it was emptied.
  pending_.clear();
  lines_.clear();
  view_->clear();
}

bool QVEXLogFileWidget::hasLines() const { return !lines_.isEmpty(); }

QStringList QVEXLogFileWidget::lines() const
{
  QStringList result;
  result.reserve(lines_.size());
  for (const Line& line : lines_)
    result << line.text;
  return result;
}

void QVEXLogFileWidget::activateLine(int line)
{
  if (line < 0 || line >= lines_.size())
    return;
  if (!lines_.at(line).link.isEmpty())
    emit xformerIdRequested(lines_.at(line).link);
}

bool QVEXLogFileWidget::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A wrapped line is still one block, so the block number is the index in lines_ with word wrap
    // on as well.
    const QTextCursor cursor = view_->cursorForPosition(mouse->position().toPoint());
    activateLine(cursor.blockNumber());
  }
  // The event is passed on, so the view still handles the double click itself.
  return QWidget::eventFilter(watched, event);
}

void QVEXLogFileWidget::raiseToFront(bool activate)
{
  // The dock (or window) that holds the log comes to the front.
  for (QWidget* w = this; w; w = w->parentWidget()) {
    // The walk ends at the nearest dock. A log outside any dock is brought forward only through
    // its window, and only when activate is set.
    if (auto* dock = qobject_cast<QDockWidget*>(w)) {
      dock->show();
      dock->raise();
      break;
    }
  }
  if (activate && window()) {
    window()->raise();
    window()->activateWindow();
  }
}

void QVEXLogFileWidget::updateFont() { view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); }

QList<QAction*> QVEXLogFileWidget::logActions() const
{
  return {copyAction_, wordWrapAction_, saveAction_, findAction_, findNextAction_};
}

void QVEXLogFileWidget::enableDisplayWidgetActions(bool enable)
{
  for (QAction* action : logActions())
    action->setEnabled(enable);
}

void QVEXLogFileWidget::copy()
{
  // Without a selection the whole shown log is copied, with link titles in place of the markup.
  const QString selected = view_->textCursor().selectedText();
  // A selection's line ends come back as paragraph separators.
  QString text = selected.isEmpty() ? lines().join(QLatin1Char('\n'))
                                    : QString(selected).replace(QChar(0x2029), QLatin1Char('\n'));
  QApplication::clipboard()->setText(text);
}

bool QVEXLogFileWidget::saveToFile(const QString& path) const
{
  // QSaveFile writes to a temporary file that takes the target's place in commit(), so a failed
  // save leaves an existing file as it was. It remembers write errors and commit() then answers
  // false, which is why the single writes are not checked.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  for (const Line& line : lines_) {
    file.write(line.text.toUtf8());
    file.write("\n");
  }
  return file.commit();
}

void QVEXLogFileWidget::save()
{
  using platform::seams::DialogScript;
  const QString caption = tr("Save Log File");
  const QString filter = tr("Log Files (*.log);;All Files (*)");
  QString path;
  if (DialogScript::isScripted()) {
    // The same record a file chooser of the family makes.
    platform::seams::DialogRecord record;
    record.kind = QStringLiteral("savefile");
    record.parentObjectName = parentName(this);
    record.title = caption;
    record.texts = QStringList{caption, QString(), filter};
    const QVariant value = DialogScript::take(record, QString()).value;
    // A scripted answer may be a list, whose first entry counts, a map with a "path" key, or a
    // plain string. An empty list or a missing key gives an empty path, which ends like a
    // cancelled dialog.
    path = value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList
               ? value.toStringList().value(0)
           : value.typeId() == QMetaType::QVariantMap ? value.toMap().value("path").toString()
                                                      : value.toString();
  } else {
    path = QFileDialog::getSaveFileName(this, caption, QString(), filter);
  }
  if (path.isEmpty())
    return;
  // The error is logged under the empty source, so it appears in this widget only if it is
  // registered for that source.
  if (!saveToFile(path))
    QVEXLogManager::instance()->logError(tr("Could not write the log to '%1'.").arg(path));
}

bool QVEXLogFileWidget::find(const QString& text)
{
  // Stored before the checks, so a text that is not found is still there for Find Next; an empty
  // text makes Find Next ask again.
  lastSearch_ = text;
  if (text.isEmpty() || lines_.isEmpty())
    return false;
  // A selection counts as the previous hit, so the search goes on one line below it; without one,
  // the cursor's own line is searched too. Each line gives at most its first hit.
  const int start = view_->textCursor().hasSelection() ? view_->textCursor().blockNumber() + 1
                                                       : view_->textCursor().blockNumber();
  for (int i = 0; i < lines_.size(); ++i) {
    // The modulo wraps the search around: with 5 lines and start 4, the order is 4, 0, 1, 2, 3.
    // After a hit in the last line start is 5, which becomes 0, and the hit line itself comes
    // last, so a sole match is found again.
    const int line = (start + i) % lines_.size();
    const int column = lines_.at(line).text.indexOf(text, 0, Qt::CaseInsensitive);
    if (column < 0)
      continue;
    QTextCursor cursor(view_->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    // The selection marks the hit for the user and tells the next call to begin one line further
    // down.
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, text.size());
    view_->setTextCursor(cursor);
    return true;
  }
  return false;
}

void QVEXLogFileWidget::promptFind()
{
  using platform::seams::DialogScript;
  const QString title = tr("Find");
  const QString label = tr("Find text:");
  QString text;
  if (DialogScript::isScripted()) {
    platform::seams::DialogRecord record;
    record.kind = QStringLiteral("find");
    record.parentObjectName = parentName(this);
    record.title = title;
    record.texts = QStringList{label, lastSearch_};
    text = DialogScript::take(record, QString()).value.toString();
  } else {
    bool ok = false;
    text = QInputDialog::getText(this, title, label, QLineEdit::Normal, lastSearch_, &ok);
    if (!ok)
      text.clear();
  }
  // After a cancelled prompt find() is not called, so lastSearch_ keeps its earlier text.
  if (!text.isEmpty())
    find(text);
}
