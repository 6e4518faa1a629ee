#pragma once
// The transformer's descriptive properties: its name, alternate names, the
// categories (a fixed list), its decoration and the developer comments. The
// embedded pane sits in the Configuration dock and makes every completed
// edit one undo step; the New Transformer dialog's variant asks for the
// package name too and has no comments.

#include "vxtportid.h"
#include "vxttransformerpropertiesstate.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;
class VxtTransformerPropertiesOperation;

// Checks a package name: two parts separated by one ".", of letters,
// digits, "_" and "-", each with one character that is neither "_" nor
// "-". False with one message appended for every rule broken.
bool packageNameValid(const QString& value, QString& message);

class VxtTransformerProperties : public QWidget, public IVxtOperationWidget
{
  Q_OBJECT
public:
  // withPackage: the New Transformer dialog's variant, which begins with
  // the package name.
  VxtTransformerProperties(bool withPackage, QWidget* parent);
  ~VxtTransformerProperties() override;

  // The category choices, in the order shown; the values stored.
  static const QStringList& categoryChoices();
  // The theme's decorations ("decoration_*" pictures by base name), listed
  // once per process.
  static const QStringList& decorationChoices();

  void loadTransformer(const ui::xform::def::Transformer& transformer);
  void writeToTransformer(ui::xform::def::Transformer& transformer) const;
  // Shows the values and rebases the pending edit on them.
  void setState(const VxtTransformerPropertiesState& state);
  VxtTransformerPropertiesState state() const;
  // The package (fixed after creation) and the name joined by ".".
  QString fullName() const;

  QStringList aliases() const;
  QStringList categories() const;
  QStringList commentLines() const;
  std::optional<ui::xform::def::DecorationInfo> decoration() const;

  QLineEdit* packageEdit() const { return packageEdit_; }
  QLineEdit* nameEdit() const { return nameEdit_; }
  QTableWidget* aliasesTable() const { return aliases_; }
  QListWidget* categoriesList() const { return categories_; }
  QComboBox* decorationBox() const { return decoration_; }
  QComboBox* positionBox() const { return position_; }
  QPlainTextEdit* commentsEdit() const { return comments_; }
  VxtTransformerPropertiesOperation* pendingOperation() const { return pending_; }

  // The problems of the entered names, one text each.
  QStringList problems() const;

  int commitEdits(bool* asked) override;
  QString errorText() const override;

signals:
  void validityChanged(bool valid);

private:
  void refreshProblems();
  void updatePositionState();
  void addAliasRow(const QString& text);

  QString packageName_;
  QLineEdit* packageEdit_ = nullptr;
  QLineEdit* nameEdit_;
  QTableWidget* aliases_;
  QListWidget* categories_;
  QComboBox* decoration_;
  QComboBox* position_;
  QPlainTextEdit* comments_ = nullptr;
  QLabel* packageProblem_ = nullptr;
  QLabel* nameProblem_;
  VxtTransformerPropertiesOperation* pending_ = nullptr;
};
