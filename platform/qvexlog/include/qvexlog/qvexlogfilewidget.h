#pragma once
// The translation log view: a read-only text view fed by posted messages.
// A line "#STATUS <text>" is not shown but emitted as statusMessage(text);
// a link "{{link:<text>}}" is shown as the title the owner's link resolver
// gives for <text> (as <text> itself without one, or when it knows no
// title), and activating its line (double-click or activateLine) emits
// xformerIdRequested(<text>).

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QPlainTextEdit;
class QTextCursor;

namespace vex::v1_1 {
class ISession;
}

class QVEXLogFileWidget : public QWidget
{
  Q_OBJECT
public:
  QVEXLogFileWidget(const QString& name, QWidget* parent, vex::v1_1::ISession* session = nullptr,
                    int options = 0);
  ~QVEXLogFileWidget() override;

  // Posts the message to this widget: its lines appear after the current
  // event, in posting order.
  virtual void message(const QString& text, int level);

  // Answers the title a link's text stands for ("" when it knows none);
  // called on the widget's thread as each linked line is shown.
  using LinkTitleResolver = std::function<QString(const QString& linkText)>;
  void setLinkTitleResolver(LinkTitleResolver resolver) { linkTitleResolver_ = std::move(resolver); }

  void clear();
  bool hasLines() const;
  void raiseToFront(bool activate);
  void updateFont();

  QAction* copyAction() const { return copyAction_; }
  QAction* wordWrapAction() const { return wordWrapAction_; }
  QAction* saveAction() const { return saveAction_; }
  QAction* findAction() const { return findAction_; }
  QAction* findNextAction() const { return findNextAction_; }
  QList<QAction*> logActions() const;
  void enableDisplayWidgetActions(bool enable);

  int options() const { return options_; }
  vex::v1_1::ISession* session() const { return session_; }
  QPlainTextEdit* textView() const { return view_; }

  // Saves the shown lines to a file; false when it cannot be written.
  bool saveToFile(const QString& path) const;
  // Selects the next line containing the text (wrapping around); false when none.
  bool find(const QString& text);
  QString lastSearch() const { return lastSearch_; }

  // Test seams.
  QStringList lines() const;
  void activateLine(int line);

  bool publicFlag = false;

signals:
  void statusMessage(const QString& text);
  void xformerIdRequested(const QString& linkText);

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void appendLine(QTextCursor& cursor, const QString& text, int level);
  // Shows waiting lines within the time left of the current round.
  void showPending();
  void copy();
  void save();
  void promptFind();

  struct Line
  {
    QString text;
    QString link;
  };
  vex::v1_1::ISession* session_;
  int options_;
  QPlainTextEdit* view_;
  QList<Line> lines_;
  struct PendingLine
  {
    QString text;
    int level;
  };
  // Lines received but not shown yet (a flood is shown a round at a time).
  QList<PendingLine> pending_;
  static constexpr int kRoundBudgetMs = 25;
  QElapsedTimer round_;
  bool roundActive_ = false;
  QString lastSearch_;
  LinkTitleResolver linkTitleResolver_;
  QAction* copyAction_;
  QAction* wordWrapAction_;
  QAction* saveAction_;
  QAction* findAction_;
  QAction* findNextAction_;
};
