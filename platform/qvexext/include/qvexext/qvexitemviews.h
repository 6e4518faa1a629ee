/*
 * Gives four Qt widgets meta-objects of their own, so that qobject_cast and style sheet selectors
 * can tell them from their Qt bases; they declare only constructors.
 */
#pragma once
// Thin item-view and container subclasses named by their first argument.

#include <QHeaderView>
#include <QListView>
#include <QListWidget>
#include <QScrollArea>

class QVEXListWidget : public QListWidget
{
  Q_OBJECT
public:
  explicit QVEXListWidget(QWidget* parent = nullptr);
  // The parent has no default, so a name alone does not compile.
  QVEXListWidget(const QString& name, QWidget* parent);
};

class QVEXListView : public QListView
{
  Q_OBJECT
public:
  explicit QVEXListView(QWidget* parent = nullptr);
  QVEXListView(const QString& name, QWidget* parent);
};

class QVEXHeaderView : public QHeaderView
{
  Q_OBJECT
public:
  // Qt has no setter for a header's orientation, so it is fixed here.
  explicit QVEXHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);
};

class QVEXScrollArea : public QScrollArea
{
  Q_OBJECT
public:
  explicit QVEXScrollArea(QWidget* parent = nullptr);
  QVEXScrollArea(const QString& name, QWidget* parent);
};
