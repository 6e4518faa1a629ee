/*
 * Shows the server's items for the repository chosen in a combo box. A change of the combo box
 * text refills the list through showItems(), so filling the repositories also loads the items of
 * the first one.
 */
#include "qvexrepositorybrowserwidget.h"

#include "uiserverrest.h"

#include <QComboBox>
#include <QListWidget>
#include <QVBoxLayout>

QVEXRepositoryBrowserWidget::QVEXRepositoryBrowserWidget(int itemType, QWidget* parent)
    : QWidget(parent), itemType_(itemType)
{
  setObjectName(QStringLiteral("repositoryBrowser"));
  repositories_ = new QComboBox(this);
  repositories_->setObjectName(QStringLiteral("repositories"));
  items_ = new QListWidget(this);
  items_->setObjectName(QStringLiteral("items"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(repositories_);
  layout->addWidget(items_);
  connect(repositories_, &QComboBox::currentTextChanged, this, [this] { showItems(); });
}

void QVEXRepositoryBrowserWidget::init() { showItems(); }

void QVEXRepositoryBrowserWidget::setRepositories(const QStringList& repositories)
{
  // Clearing empties the current text and with it the item list; adding names then makes the first
  // one current, which loads its items.
  repositories_->clear();
  repositories_->addItems(repositories);
}

void QVEXRepositoryBrowserWidget::showItems()
{
  items_->clear();
  if (!repositories_->currentText().isEmpty())
    items_->addItems(ui::server::rest::items(repositories_->currentText()));
}

void QVEXRepositoryBrowserWidget::setCurrentItem(const QString& name)
{
  // Dropped before the search, so an unknown or empty name leaves nothing selected instead of the
  // previous item.
  items_->clearSelection();
  items_->setCurrentRow(-1);
  if (name.isEmpty())
    return;
  const QList<QListWidgetItem*> found = items_->findItems(name, Qt::MatchExactly);
  if (!found.isEmpty())
    items_->setCurrentItem(found.first());
}

QString QVEXRepositoryBrowserWidget::currentRepository() const { return repositories_->currentText(); }

QString QVEXRepositoryBrowserWidget::selectedItemName() const
{
  // A list can have a current item that is not selected, so both are required before a name is
  // answered.
  const QListWidgetItem* item = items_->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}
