#pragma once
// An editing pane of the design window's docks: it holds one pending edit
// and pushes it onto the window's stack when the user leaves it with changes.

#include "vxtportid.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class VxtTransformerPropertiesOperation;

// Checks a package name: exactly two parts of letters, digits, "_", "-"
// separated by one "."; false with the reason appended to message.
bool packageNameValid(const QString& value, QString& message);

class VxtTransformerProperties : public QWidget, public IVxtOperationWidget
{
  Q_OBJECT
public:
  // withPackage: the New Transformer dialog's variant, which begins with
  // the package name.
  VxtTransformerProperties(bool withPackage, QWidget* parent);
  ~VxtTransformerProperties() override;

  void writeToTransformer(ui::xform::def::Transformer& transformer) const;
  void setProperties(const QStringList& aliases, const QStringList& categories, const QStringList& comments,
                     const std::optional<ui::xform::def::DecorationInfo>& decoration);
  void setNames(const QString& packageName, const QString& name);
  void resetPending();

  QStringList aliases() const;
  QStringList categories() const;
  QStringList commentLines() const;
  std::optional<ui::xform::def::DecorationInfo> decoration() const;

  QLineEdit* packageEdit() const { return packageEdit_; }
  QLineEdit* nameEdit() const { return nameEdit_; }
  QLineEdit* aliasesEdit() const { return aliasesEdit_; }
  QLineEdit* categoriesEdit() const { return categoriesEdit_; }
  QLineEdit* decorationEdit() const { return decorationEdit_; }
  QCheckBox* decorationLeftBox() const { return decorationLeft_; }
  QPlainTextEdit* commentsEdit() const { return comments_; }
  VxtTransformerPropertiesOperation* pendingOperation() const { return pending_; }

  // The problems of the entered values, one text each.
  QStringList problems() const;

  int commitEdits(bool* asked) override;
  QString errorText() const override;

signals:
  void validityChanged(bool valid);

private:
  void refreshProblems();

  QLineEdit* packageEdit_ = nullptr;
  QLineEdit* nameEdit_;
  QLineEdit* aliasesEdit_;
  QLineEdit* categoriesEdit_;
  QLineEdit* decorationEdit_;
  QCheckBox* decorationLeft_;
  QPlainTextEdit* comments_;
  QLabel* packageProblem_ = nullptr;
  QLabel* nameProblem_;
  QLabel* categoriesProblem_;
  VxtTransformerPropertiesOperation* pending_ = nullptr;
};
