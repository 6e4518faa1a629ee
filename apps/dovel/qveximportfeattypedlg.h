#pragma once
// "Select Feature Types": which feature types of a dataset come into the
// workspace, each marked new or existing, whether they are sorted by name,
// and, when writers are offered, which writers get copies of them.

#include "qvexext/qvexdialog.h"

#include <QStringList>

class QCheckBox;
class QLabel;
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
  // The model's choice: every name offered and selected, `text` the format
  // or title, `text2` a line above the list; the sort box starts ticked
  // when `selectionOption` is 1.
  QVEXImportFeatTypeDlg(const QStringList& featureTypes, const QStringList& writerIds,
                        const QStringList& writerNames, const QString& text, const QString& text2,
                        int selectionOption, QWidget* parent);

  QStringList selectedFeatureTypes() const;
  // Whether the imported feature types are to be sorted by name.
  bool selectionOption() const;
  QStringList writerNames() const;
  QStringList selectedWriters() const;

  QListWidget* featureTypeList() const { return m_list; }
  QCheckBox* sortBox() const { return m_sort; }
  QVEXLineEdit* writersField() const { return m_writers; }
  // The line above the list; null when there is none.
  QLabel* headingLabel() const { return m_heading; }

public slots:
  void onBrowseClicked();

private:
  QStringList m_featureTypes;
  QStringList m_writerIds;
  QStringList m_writerNames;
  QListWidget* m_list = nullptr;
  QCheckBox* m_sort = nullptr;
  QVEXLineEdit* m_writers = nullptr;
  QLabel* m_heading = nullptr;
};
