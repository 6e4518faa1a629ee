#pragma once
// The transformer's descriptive properties as a parameter form: its name,
// alternate names, the categories (a fixed list), its decoration and the
// developer comments. The embedded pane sits in the Configuration dock and
// makes every completed edit one undo step; the New Transformer dialog's
// variant asks for the package name too and has no comments.

#include "vxtportid.h"
#include "vxttransformerpropertiesstate.h"

#include "qvexext/qvexqueryview.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;
class VxtTransformerPropertiesOperation;

namespace ui::param::model {
class Form;
}

class VxtTransformerProperties : public QVEXQueryView, public IVxtOperationWidget
{
  Q_OBJECT
public:
  // withPackage: the New Transformer dialog's variant, which begins with
  // the package name.
  VxtTransformerProperties(bool withPackage, QWidget* parent);
  ~VxtTransformerProperties() override;

  // A new form of the pane's fields (the dialog's variant with withPackage).
  static ui::param::model::Form* buildForm(bool withPackage);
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
  // The package (fixed after creation in the embedded pane) and the name
  // joined by ".".
  QString fullName() const;

  QStringList aliases() const;
  QStringList categories() const;
  QStringList commentLines() const;
  std::optional<ui::xform::def::DecorationInfo> decoration() const;

  // The editors of the fields (null where the variant has none).
  QLineEdit* packageEdit() const;
  QLineEdit* nameEdit() const;
  QTableWidget* aliasesTable() const;
  QListWidget* categoriesList() const;
  QComboBox* decorationBox() const;
  QComboBox* positionBox() const;
  QPlainTextEdit* commentsEdit() const;
  VxtTransformerPropertiesOperation* pendingOperation() const { return pending_; }

  // The problems of the entered names, one text each.
  QStringList problems() const;

  int commitEdits(bool* asked) override;
  QString errorText() const override;

signals:
  void validityChanged(bool valid);

private:
  QString valueOf(const QString& key) const;
  void setValueOf(const QString& key, const QString& value);
  bool hasField(const QString& key) const;
  QWidget* editorOf(const QString& key) const;

  QString packageName_;
  // Stored categories outside the fixed list: kept as they were, unshown.
  QStringList otherCategories_;
  VxtTransformerPropertiesOperation* pending_ = nullptr;
};
