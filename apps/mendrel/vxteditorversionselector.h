#pragma once
// A command of the design window: built once with the window as parent,
// polled for its enabled state, acting through VxtEditorWindow::instance().

#include "ui/xform/def/transformer.h"

#include <QWidget>

class QComboBox;

class VxtEditorVersionSelector : public QWidget
{
  Q_OBJECT
public:
  explicit VxtEditorVersionSelector(QWidget* parent);
  void setVersions(const QList<ui::xform::def::TransformerVersion>& versions, int current);
  void setCurrentVersionSilently(int version);
  QComboBox* comboBox() const { return combo_; }

signals:
  void versionSelected(int version, bool promptSave);

public slots:
  void onVersionSelected(int index);

private:
  QComboBox* combo_;
};
