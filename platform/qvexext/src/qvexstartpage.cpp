#include "qvexext/qvexstartpage.h"

#include "qvexext/qvexrecentfilemanager.h"
#include "vexuicore/safetextdocument.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

const QString QVEXStartPage::kImageUrlPrefix = QStringLiteral("data:image/png;base64,");

QVEXStartPage::QVEXStartPage(QVEXRecentFileManager* recentFiles, QWidget* parent)
    : QWidget(parent), recentFiles_(recentFiles), buttonColumn_(new QVBoxLayout),
      recentList_(new QListWidget(this)), emptyLabel_(new QLabel(tr("No recent files"), this))
{
  setObjectName(QStringLiteral("StartPage"));

  auto* left = new QVBoxLayout;
  left->addLayout(buttonColumn_);
  left->addStretch(1);
  auto* help = new QPushButton(tr("Getting Started"), this);
  help->setObjectName(QStringLiteral("startPageHelp"));
  help->setFlat(true);
  connect(help, &QPushButton::clicked, this, &QVEXStartPage::showHelpContent);
  left->addWidget(help);

  auto* title = new QLabel(tr("Recent Files"), this);
  title->setObjectName(QStringLiteral("startPageRecentTitle"));
  QFont titleFont = title->font();
  titleFont.setBold(true);
  title->setFont(titleFont);
  recentList_->setObjectName(QStringLiteral("startPageRecentList"));
  recentList_->setSelectionMode(QAbstractItemView::SingleSelection);
  recentList_->installEventFilter(this);
  emptyLabel_->setObjectName(QStringLiteral("startPageNoRecent"));
  connect(recentList_, &QListWidget::itemClicked, this, &QVEXStartPage::select);

  auto* right = new QVBoxLayout;
  right->addWidget(title);
  right->addWidget(recentList_, 1);
  right->addWidget(emptyLabel_);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right, 1);

  if (recentFiles_)
    connect(recentFiles_, &QVEXRecentFileManager::recentFilesChanged, this, &QVEXStartPage::load);
  load();
}

QPushButton* QVEXStartPage::addActionButton(const QString& label, const QIcon& icon,
                                            std::function<void()> callback)
{
  auto* button = new QPushButton(icon, label, this);
  button->setObjectName(QStringLiteral("startPageAction%1").arg(buttons_.size() + 1));
  button->setFlat(true);
  connect(button, &QPushButton::clicked, this, [callback = std::move(callback)] {
    if (callback)
      callback();
  });
  buttonColumn_->addWidget(button);
  buttons_ << button;
  return button;
}

void QVEXStartPage::addActionButtonSeparator()
{
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  buttonColumn_->addWidget(line);
}

void QVEXStartPage::load()
{
  recentList_->clear();
  const int count = recentFiles_ ? recentFiles_->count() : 0;
  for (int i = 1; i <= count; ++i) {
    const QString path = recentFiles_->getRecentFile(i);
    // An entry may hold several quoted paths: each is shown by its name.
    QStringList names;
    for (const QString& part : path.split(QLatin1String("\",\""))) {
      QString plain = part;
      plain.remove(QLatin1Char('"'));
      const QString fileName = QFileInfo(plain).fileName();
      names << (fileName.isEmpty() ? plain : fileName);
    }
    const QString name = names.join(QLatin1String(", "));
    auto* item = new QListWidgetItem(name, recentList_);
    item->setData(Qt::UserRole, i);
    item->setToolTip(ui::core::plainToolTip(path));
    item->setData(Qt::StatusTipRole, path);
  }
  recentList_->setVisible(count > 0);
  emptyLabel_->setVisible(count == 0);
}

void QVEXStartPage::select(QListWidgetItem* item)
{
  if (item)
    emit recentFileSelected(item->data(Qt::UserRole).toInt());
}

bool QVEXStartPage::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == recentList_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      select(recentList_->currentItem());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
