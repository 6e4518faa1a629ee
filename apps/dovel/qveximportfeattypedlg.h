#pragma once
// "Select Feature Types": which feature types of a dataset come into the
// workspace, each marked new or existing, whether they are sorted by name,
// and, when writers are offered, which writers get copies of them.

#include "qvexext/qvexdialog.h"

#include <QStringList>

class QCheckBox;
class QListWidget;
class QVEXLineEdit;

class QVEXImportFeatTypeDlg : public QVEXDialog
{
  Q_OBJECT
public:
  // `markedAreNew`: the marked names are the new feature types (else the
  // existing ones). Writer identifiers and names are parallel lists.
  QVEXImportFeatTypeDlg(const QStringList& featureTypes, const QStringList& writerIds,
                        const QStringList& writerNames, const QString& format, const QStringList& marked,
                        bool markedAreNew, QWidget* parent);

  QStringList selectedFeatureTypes() const;
  // Whether the imported feature types are to be sorted by name.
  bool selectionOption() const;
  QStringList writerNames() const;
  QStringList selectedWriters() const;

  QListWidget* featureTypeList() const { return m_list; }
  QCheckBox* sortBox() const { return m_sort; }
  QVEXLineEdit* writersField() const { return m_writers; }

public slots:
  void onBrowseClicked();

private:
  QStringList m_featureTypes;
  QStringList m_writerIds;
  QStringList m_writerNames;
  QListWidget* m_list = nullptr;
  QCheckBox* m_sort = nullptr;
  QVEXLineEdit* m_writers = nullptr;
};
