#include "qvexext/qvexitemviews.h"

QVEXListWidget::QVEXListWidget(QWidget* parent) : QListWidget(parent) {}
QVEXListWidget::QVEXListWidget(const QString& name, QWidget* parent) : QListWidget(parent)
{
  setObjectName(name);
}

QVEXListView::QVEXListView(QWidget* parent) : QListView(parent) {}
QVEXListView::QVEXListView(const QString& name, QWidget* parent) : QListView(parent) { setObjectName(name); }

QVEXHeaderView::QVEXHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{}

QVEXScrollArea::QVEXScrollArea(QWidget* parent) : QScrollArea(parent) { setWidgetResizable(true); }
QVEXScrollArea::QVEXScrollArea(const QString& name, QWidget* parent) : QVEXScrollArea(parent)
{
  setObjectName(name);
}
