#include "qvexext/qvexnamedconnectionpage.h"

#include "ui/param/model/namedconnectionmgr.h"
#include "vexuicore/safetextdocument.h"

#include <QHeaderView>
#include <QJsonObject>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

QVEXNamedConnectionPage::QVEXNamedConnectionPage(int kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
  setObjectName(kind == 1 ? QStringLiteral("databaseConnections") : QStringLiteral("webConnections"));
  setWindowTitle(kind == 1 ? tr("Database Connections") : tr("Web Connections"));
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("connections"));
  list_->setHeaderLabels({tr("Name"), tr("Type"), tr("Description")});
  list_->setRootIsDecorated(false);
  list_->header()->setStretchLastSection(true);
  list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  list_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
  connect(list_, &QTreeWidget::itemChanged, this, &QVEXNamedConnectionPage::onItemChanged);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  reload();
  // Queued: a rename made on this page rebuilds the list only after the
  // edited item is done with.
  connect(NamedConnectionMgr::instance(), &NamedConnectionMgr::dbChanged, this,
          &QVEXNamedConnectionPage::reload, Qt::QueuedConnection);
}

void QVEXNamedConnectionPage::reload()
{
  const QSignalBlocker quiet(list_);
  list_->clear();
  NamedConnectionMgr* manager = NamedConnectionMgr::instance();
  for (const QString& name : manager->getNamedConnections()) {
    const QJsonObject record = manager->record(name);
    const QString type = record.value(QStringLiteral("type")).toString();
    const bool database = type == QLatin1String("database");
    if (database != (kind_ == 1))
      continue;
    // Names and descriptions are shown as they are, never as markup.
    auto* item =
        new QTreeWidgetItem(list_, {name, type, record.value(QStringLiteral("description")).toString()});
    item->setToolTip(0, ui::core::plainToolTip(name));
    item->setData(0, Qt::UserRole, name);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
}

void QVEXNamedConnectionPage::onItemChanged(QTreeWidgetItem* item, int column)
{
  if (column != 0)
    return;
  const QString from = item->data(0, Qt::UserRole).toString();
  if (item->text(0) == from)
    return;
  // A refused name (empty or taken) shows the old one again.
  if (!NamedConnectionMgr::instance()->renameNamedConnection(from, item->text(0))) {
    const QSignalBlocker quiet(list_);
    item->setText(0, from);
  }
}
