#pragma once
// The annotation form of the details panel: the rich text, the background
// colour, whether the annotation follows its anchor, word wrap, and an
// attach and detach menu. The panel turns what it holds into operations.

#include "qvexext/qvexqueryview.h"
#include "qvexext/qvexrichedit.h"
#include "vexuicore/colour.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

class BasicDovelUIContext;
class DetachCommentNodeAction;
class DovAnnotationNode;
class DovCanvas;
class QAction;
class QMenu;

class QVEXCommentEditorView : public QVEXQueryView
{
  Q_OBJECT
public:
  QVEXCommentEditorView(DovAnnotationNode* annotation, DovCanvas* canvas, QWidget* parent = nullptr);
  ~QVEXCommentEditorView() override;

  static QStringList formLines();

  void updateFromAnnotation(DovAnnotationNode* annotation);
  QString html() const;
  bool isFollowing() const;
  bool isWordWrap() const;
  // The stored colour with the form's red, green, blue and alpha; the
  // stored colour when the form's value has three parts or fewer.
  ui::core::Colour<int> colour() const;
  QList<QAction*> toolBarActions() const { return m_toolBarActions; }
  QVEXRichEdit* editor() const { return m_editor.data(); }
  QMenu* attachMenu() const { return m_attachMenu; }

  void setReadOnly(bool readOnly) override;

private slots:
  void onTextChanged();

private:
  QVEXCommentEditorView(DovAnnotationNode* annotation, DovCanvas* canvas, QWidget* parent,
                        std::unique_ptr<BasicDovelUIContext> context);
  QString value(const QString& name) const;
  // Puts the text editor into the DESCRIPTION group (again after a rebuild).
  void placeEditor();
  // The annotation's text into the editor; a text over the editing limit
  // shows its beginning, read only, and html() answers the whole text.
  void showText(const QString& html);

  std::unique_ptr<BasicDovelUIContext> m_context;
  DovAnnotationNode* m_annotation = nullptr;
  QPointer<DovCanvas> m_canvas;
  ui::core::Colour<int> m_colour;
  QPointer<QVEXRichEdit> m_editor;
  // The whole text while the editor shows only its beginning, else empty.
  QString m_cutText;
  QMenu* m_attachMenu = nullptr;
  DetachCommentNodeAction* m_detach = nullptr;
  QList<QAction*> m_toolBarActions;
};
