#pragma once
// The publishing wizard and the download chooser of the server product.
// Publishing: the repository and item name, then a summary of what the
// upload carries (transformers, formats, deployment parameters, file
// parameters, connections, resource files, packages) as the callback
// reports it. Publishing a data-virtualization workspace also asks for the
// API it serves (name, namespace, version). Downloading: a repository and
// one of its items.
// When dialogs are scripted, exec() records the call (kind "serverwizard",
// extra "mode" ("publish", "publishDV", "download"), "repositories",
// "repository", "name", "contents", and for "publishDV" "apiName",
// "apiNamespace", "apiVersion") and takes the answer: a values hash with
// "repository" and "name" (or "item"), and the API keys, fills the wizard
// and accepts, true accepts as proposed, false or none cancels;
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
    DownloadMode = 1,
    DataVirtualizationMode = 2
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
  // The API of a data-virtualization publication.
  QString apiName() const;
  QString apiNamespace() const;
  QString apiVersion() const;
  void setApi(const QString& name, const QString& apiNamespace, const QString& version);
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
  bool publishing() const { return mode_ != DownloadMode; }

  int itemType_;
  QString path_;
  Mode mode_;
  QVEXAbstractDovelCallback* callback_;
  QStringList contents_;
  QStackedWidget* pages_ = nullptr;
  QComboBox* repositories_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* apiName_ = nullptr;
  QLineEdit* apiNamespace_ = nullptr;
  QLineEdit* apiVersion_ = nullptr;
  QListWidget* items_ = nullptr;
  QTreeWidget* summary_ = nullptr;
  QLabel* server_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* finish_ = nullptr;
};
