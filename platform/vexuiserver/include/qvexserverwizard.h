#pragma once
// The publishing wizard and the download chooser of the server product.
// Publishing: the repository and item name, then a summary of what the
// upload carries (transformers, formats, deployment parameters, file
// parameters, connections, resource files, packages) as the callback
// reports it. Downloading: a repository and one of its items.
// When dialogs are scripted, exec() records the call (kind "serverwizard",
// extra "mode", "repositories", "repository", "name", "contents") and takes
// the answer: a values hash with "repository" and "name" (or "item") fills
// the wizard and accepts, true accepts as proposed, false or none cancels;
// the answer's callback runs with the wizard first.

#include "qvexext/qvexdialog.h"

#include <QStringList>

class QVEXAbstractDovelCallback;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QPushButton;
class QTreeWidget;

class QVEXServerWizard : public QVEXDialog
{
  Q_OBJECT
public:
  enum Mode
  {
    PublishMode = 0,
    DownloadMode = 1
  };

  // itemType 1 = workspace (the callback saves the copy that is uploaded),
  // 4 = template (the file at `path` is uploaded as it is when the wizard
  // is accepted); `properties` of an earlier publication preselect its
  // repository and name.
  QVEXServerWizard(int itemType, const QString& path, QVEXAbstractDovelCallback* callback,
                   const QStringList& properties, QWidget* parent = nullptr, Mode mode = PublishMode);

  int exec() override;
  void done(int result) override;

  QString repository() const;
  void setRepository(const QString& repository);
  // Publishing: the item name (ends with ".vxw"); downloading: the chosen item.
  QString itemName() const;
  void setItemName(const QString& name);
  // The summary lines of what the upload carries ("Transformers: ...").
  QStringList contents() const;
  int currentPage() const;
  void next();
  void back();

private:
  void buildSummary();
  void updateButtons();
  void showItems();
  QString validationError() const;

  QString suffix() const;

  int itemType_;
  QString path_;
  Mode mode_;
  QVEXAbstractDovelCallback* callback_;
  QStringList contents_;
  QStackedWidget* pages_ = nullptr;
  QComboBox* repositories_ = nullptr;
  QLineEdit* name_ = nullptr;
  QListWidget* items_ = nullptr;
  QTreeWidget* summary_ = nullptr;
  QLabel* server_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* finish_ = nullptr;
};
