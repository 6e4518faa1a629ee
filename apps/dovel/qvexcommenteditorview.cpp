/*
 * Fills a form from an annotation and gives its values back on request. updateFromAnnotation
 * writes colour, placement, wrap and text; html(), isFollowing(), isWordWrap() and colour() read
 * the present state, edited or not. The rich text editor is no form field: it hangs in one of the
 * form's groups and must be taken out before the fields are rebuilt. A text over the editing limit
 * is held whole in m_cutText, and several methods depend on whether that string is empty.
 */
#include "qvexcommenteditorview.h"

#include "dovgraphicstextitem.h"

#include "attachtofeaturelinkaction.h"
#include "attachtorecordnodeaction.h"
#include "attachtotransformeraction.h"
#include "basicdoveluicontext.h"
#include "detachcommentnodeaction.h"
#include "dovcanvas.h"

#include "dovnodes.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparametergroup.h"
#include "qvexext/qvexrichedit.h"
#include "ui/param/model/form.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <cmath>

namespace {
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }
} // namespace

QStringList QVEXCommentEditorView::formLines()
{
  // The names COLOUR, FOLLOW, WORD_WRAP and DESCRIPTION are keys that the other methods look up,
  // so only the labels are translated. FOLLOW holds YES or NO whatever label is shown.
  return {
      QStringLiteral("GUI GROUP COLOUR%FOLLOW%WORD_WRAP ") + tr("Annotation Parameters"),
      QStringLiteral("GUI NAMEDGROUP DESCRIPTION \"\" ") + tr("Annotation Text"),
      QStringLiteral("GUI COLOR COLOUR COLOR_SPEC%RGBA ") + tr("Background Color"),
      QStringLiteral("GUI LOOKUP_CHOICE FOLLOW ") + quoted(tr("Follow Attached Object")) +
          QStringLiteral(",YES%") + quoted(tr("User Placed")) + QStringLiteral(",NO ") + tr("Placement"),
      QStringLiteral("GUI CHECKBOX WORD_WRAP YES%NO ") + tr("Word Wrap"),
  };
}

QVEXCommentEditorView::QVEXCommentEditorView(DovAnnotationNode* annotation, DovCanvas* canvas,
                                             QWidget* parent)
    : QVEXCommentEditorView(
          annotation, canvas, parent,
          std::make_unique<BasicDovelUIContext>(QStringLiteral("dov_comment_nodes"), nullptr))
{}

// The context comes as a parameter because the base class is built before the members: the form
// needs it while m_context does not exist yet. Only afterwards is it moved into the member.
QVEXCommentEditorView::QVEXCommentEditorView(DovAnnotationNode* annotation, DovCanvas* canvas,
                                             QWidget* parent, std::unique_ptr<BasicDovelUIContext> context)
    : QVEXQueryView(new ui::param::model::Form(formLines(), context.get()), parent, nullptr, nullptr, true),
      m_context(std::move(context)), m_annotation(annotation), m_canvas(canvas)
{
  setObjectName(QStringLiteral("QVEXCommentEditorView"));
  m_editor = new QVEXRichEdit(QStringLiteral("annotationText"), this);
  placeEditor();
  if (annotation)
    showText(annotation->text());

  // Attach to one of three kinds, or detach.
  const DovObjectID id = annotation ? annotation->id() : DovObject::INVALID_ID;
  m_attachMenu = new QMenu(this);
  m_attachMenu->addAction(new AttachToFeatureLinkAction(canvas, id, m_attachMenu));
  m_attachMenu->addAction(new AttachToTransformerAction(canvas, id, m_attachMenu));
  m_attachMenu->addAction(new AttachToRecordNodeAction(canvas, id, m_attachMenu));
  m_attachMenu->addSeparator();
  m_detach = new DetachCommentNodeAction(canvas, annotation, m_attachMenu);
  m_attachMenu->addAction(m_detach);
  auto* attach = new QAction(tr("Attach") + QLatin1Char('/') + tr("Detach"), this);
  attach->setMenu(m_attachMenu);
  m_toolBarActions << attach;

  if (annotation)
    m_colour = annotation->colour();
  updateFromAnnotation(annotation);
  updateLimitHeight();
  // Connected last, so that filling the editor above is not announced as an edit.
  connect(m_editor, &QTextEdit::textChanged, this, &QVEXCommentEditorView::onTextChanged);
}

QVEXCommentEditorView::~QVEXCommentEditorView() = default;

void QVEXCommentEditorView::placeEditor()
{
  QVEXParameterGroup* group = parameterGroupNamed(QStringLiteral("DESCRIPTION"));
  if (!group || !m_editor)
    return;
  group->forceGroupVisible(true);
  group->forceExpandable(true);
  m_editor->setParent(group);
  if (QGridLayout* layout = group->getGroupLayout())
    layout->addWidget(m_editor, layout->rowCount(), 0, 1, -1);
  // setParent hides a widget, so it has to be shown again.
  m_editor->show();
}

void QVEXCommentEditorView::updateFromAnnotation(DovAnnotationNode* annotation)
{
  if (!annotation || !form())
    return;
  m_annotation = annotation;
  const ui::core::Colour<int> c = annotation->colour();
  QHash<QString, QString> values;
  // The colour field holds its components as fractions of 1.
  auto fraction = [](int v) {
    // Three decimals are enough for a full round trip through colour(): 128 becomes 0.502, and
    // 0.502 times 255 is 128.01, rounded back to 128.
    return QString::number(std::round(qBound(0, v, 255) / 255.0 * 1000.0) / 1000.0);
  };
  values.insert(
      QStringLiteral("COLOUR"),
      QStringList{fraction(c.c1), fraction(c.c2), fraction(c.c3), fraction(c.alpha)}.join(QLatin1Char(',')));
  values.insert(QStringLiteral("FOLLOW"),
                annotation->followAnchor() ? QStringLiteral("YES") : QStringLiteral("NO"));
  values.insert(QStringLiteral("WORD_WRAP"), annotation->sizePolicy() == DovObjProps::SizeWordWrap
                                                 ? QStringLiteral("YES")
                                                 : QStringLiteral("NO"));
  form()->setValues(values);
  // The text comes from the annotation, so no change is announced. An equal text is left alone, as
  // setHtml would reset the cursor and the undo history.
  if (m_editor && html() != annotation->text()) {
    const QSignalBlocker quiet(m_editor);
    showText(annotation->text());
  }
  // Rebuilding the fields deletes the groups: the editor waits outside.
  if (m_editor)
    m_editor->setParent(this);
  updateFromQuery();
  placeEditor();
  // Applied after the rebuild, so that it reaches the new FOLLOW field; the choice is hidden while
  // there is no anchor to follow.
  const bool attached = annotation->anchorID() != DovObject::INVALID_ID;
  if (m_detach)
    m_detach->setVisible(attached);
  if (QVEXParameter* follow = parameterNamed(QStringLiteral("FOLLOW")))
    follow->setHidden(!attached);
}

QString QVEXCommentEditorView::value(const QString& name) const
{
  // The field is asked first; without one the form's own value counts.
  if (QVEXParameter* parameter = parameterNamed(name))
    return parameter->value();
  return form() ? form()->toDict(true).value(name) : QString();
}

QString QVEXCommentEditorView::html() const
{
  if (!m_cutText.isEmpty())
    return m_cutText;
  return m_editor ? m_editor->toHtml() : QString();
}

void QVEXCommentEditorView::showText(const QString& html)
{
  if (!m_editor)
    return;
  if (html.size() <= DovGraphicsTextItem::kLongestEditedHtml) {
    const bool wasCut = !m_cutText.isEmpty();
    m_cutText.clear();
    m_editor->setHtml(html);
    // The cut text had made the editor read only; now the view's own state applies again.
    if (wasCut)
      m_editor->setReadOnly(isReadOnly());
    return;
  }
  // Laying out megabytes of rich text would hold the window for minutes.
  m_cutText = html;
  // m_cutText is already set here, so onTextChanged stays quiet and the shortened text is not
  // announced as the annotation's.
  m_editor->setHtml(DovGraphicsTextItem::textBeginning(html, DovGraphicsTextItem::kLongestShownHtml));
  m_editor->setReadOnly(true);
  m_editor->setToolTip(tr("This annotation's text is too long to edit here (%1 characters): its beginning is "
                          "shown.")
                           .arg(html.size()));
}

bool QVEXCommentEditorView::isFollowing() const
{
  return value(QStringLiteral("FOLLOW")) == QLatin1String("YES");
}

bool QVEXCommentEditorView::isWordWrap() const
{
  return value(QStringLiteral("WORD_WRAP")) == QLatin1String("YES");
}

ui::core::Colour<int> QVEXCommentEditorView::colour() const
{
  ui::core::Colour<int> result = m_colour;
  const QStringList parts = value(QStringLiteral("COLOUR")).split(QLatin1Char(','));
  if (parts.size() <= 3)
    return result;
  // Text that is no number counts as 0, and values are held between 0 and 1: 0.5 gives 127.5,
  // rounded to 128, and 1.7 gives 255.
  auto component = [&parts](int i) {
    return int(std::round(qBound(0.0, parts.at(i).trimmed().toDouble(), 1.0) * 255));
  };
  result.c1 = component(0);
  result.c2 = component(1);
  result.c3 = component(2);
  result.alpha = component(3);
  return result;
}

void QVEXCommentEditorView::setReadOnly(bool readOnly)
{
  QVEXQueryView::setReadOnly(readOnly);
  // A cut text stays read only even when the view becomes editable, as the editor holds only its
  // beginning.
  if (m_editor)
    m_editor->setReadOnly(readOnly || !m_cutText.isEmpty());
  if (m_attachMenu)
    m_attachMenu->setEnabled(!readOnly);
}

void QVEXCommentEditorView::onTextChanged()
{
  // The text has no field name, so the signal carries an empty one.
  if (m_editor && m_cutText.isEmpty())
    emit parameterChanged(QString(), m_editor->toHtml());
}
