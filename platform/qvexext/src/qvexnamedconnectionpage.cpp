#include "qvexext/qvexnamedconnectionpage.h"

#include "ui/param/model/namedconnectionmgr.h"
#include "vexuicore/safetextdocument.h"

#include <QHeaderView>
#include <QJsonObject>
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
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  reload();
  connect(NamedConnectionMgr::instance(), &NamedConnectionMgr::dbChanged, this,
          &QVEXNamedConnectionPage::reload);
}

void QVEXNamedConnectionPage::reload()
{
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
  }
}
