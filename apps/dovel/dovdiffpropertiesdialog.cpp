/*
 * Builds the dialog that compares one component's properties across two sides. The dialog asks the
 * summary item for its widgets, names them, and hands them to a DovDiffPropertiesView, which
 * arranges them under titles and adds the footers. The item's change type picks both which widgets
 * are asked for and how they are laid out. An Edit click travels from the view's button through
 * editProperties on the view to the same signal on the dialog, whose owner does the editing.
 */
#include "dovdiffpropertiesdialog.h"

#include "dovdiffsummaryitem.h"

#include "qvexext/qvexlabel.h"
#include "qvexext/qvexpushbutton.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// What stands under a column. The type is local to this file, so column() takes it as a plain int
// in its declaration.
enum Footer
{
  NoFooter,
  ReadOnlyFooter,
  EditFooter
};

} // namespace

DovDiffPropertiesPlaceholder::DovDiffPropertiesPlaceholder(QWidget* parent) : QWidget(parent)
{
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QVEXLabel(QStringLiteral("PropsPlaceholder"),
                                  tr("There is no corresponding component on this side."), this));
}

// Returns a layout that has no parent yet: the caller must add it to an installed layout. The id
// is also the stem of the footer's name, so "Left" gives "LeftEditProps" or "LeftReadOnlyProps".
QLayout* DovDiffPropertiesView::column(const QString& id, const QString& title, QWidget* view, int footer)
{
  auto* layout = new QVBoxLayout;
  // The label text is rich text, so the title is escaped: a less-than sign or ampersand in it
  // would otherwise be read as markup.
  layout->addWidget(new QVEXLabel(id, QStringLiteral("<b>%0</b>").arg(title.toHtmlEscaped()), this), 0,
                    Qt::AlignCenter);
  layout->addWidget(view, 2);
  if (footer == EditFooter) {
    m_editButton = new QVEXPushButton(QStringLiteral("%0EditProps").arg(id), tr("Edit..."), this);
    // The item is dereferenced at the click, not here, so it must outlive this view.
    connect(m_editButton, &QPushButton::clicked, this, [this] { emit editProperties(*m_item); });
    layout->addWidget(m_editButton, 0, Qt::AlignCenter);
  } else if (footer == ReadOnlyFooter) {
    m_readOnlyLabel =
        new QVEXLabel(QStringLiteral("%0ReadOnlyProps").arg(id), tr("This side is read-only"), this);
    layout->addWidget(m_readOnlyLabel, 0, Qt::AlignCenter);
  }
  return layout;
}

QWidget* DovDiffPropertiesView::placeholderBox()
{
  auto* box = new QGroupBox(this);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(new DovDiffPropertiesPlaceholder(box));
  return box;
}

// For a component with a separate view per side. The right column is read-only in every case, so
// an Edit button can only stand on the left.
DovDiffPropertiesView::DovDiffPropertiesView(const QString& leftTitle, const QString& rightTitle,
                                             DovDiffSummaryItem* item, QWidget* leftView, QWidget* rightView,
                                             bool leftSideReadOnly, QWidget* parent)
    : QWidget(parent), m_item(item), m_leftSideReadOnly(leftSideReadOnly)
{
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  outer->addLayout(row);
  row->addLayout(
      column(QStringLiteral("Left"), leftTitle, leftView, leftSideReadOnly ? ReadOnlyFooter : EditFooter));
  row->addSpacing(15);
  row->addLayout(column(QStringLiteral("Right"), rightTitle, rightView, ReadOnlyFooter));
}

// For a component with one view. The change type decides its place: identical fills the widget,
// modified spans both titles, deleted goes left, and whatever remains goes right, each time with a
// placeholder opposite.
DovDiffPropertiesView::DovDiffPropertiesView(const QString& leftTitle, const QString& rightTitle,
                                             DovDiffSummaryItem* item, QWidget* view, bool leftSideReadOnly,
                                             QWidget* parent)
    : QWidget(parent), m_item(item), m_leftSideReadOnly(leftSideReadOnly)
{
  if (item->changeType() == DovDiffSummaryItem::Identical) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view, 0);
    // Neither side can be edited from here, whatever leftSideReadOnly says. The label is not kept
    // in m_readOnlyLabel, so showEvent leaves it alone.
    layout->addWidget(new QVEXLabel(QStringLiteral("IdenReadOnlyProps"), tr("This view is read-only"), this),
                      0, Qt::AlignCenter);
    return;
  }
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  if (item->changeType() == DovDiffSummaryItem::Modified) {
    // One view that holds both sides: the two titles above it.
    auto* titles = new QHBoxLayout;
    // Both titles have stretch 1, so each is centred over its half of the shared view.
    titles->addWidget(new QVEXLabel(QStringLiteral("Left"),
                                    QStringLiteral("<b>%0</b>").arg(leftTitle.toHtmlEscaped()), this),
                      1, Qt::AlignCenter);
    titles->addWidget(new QVEXLabel(QStringLiteral("Right"),
                                    QStringLiteral("<b>%0</b>").arg(rightTitle.toHtmlEscaped()), this),
                      1, Qt::AlignCenter);
    outer->addLayout(titles);
    outer->addWidget(view, 2);
    // The shared view gets one footer, for the left side: either the label or the button, not
    // both.
    if (leftSideReadOnly) {
      m_readOnlyLabel =
          new QVEXLabel(QStringLiteral("LeftReadOnlyProps"), tr("This side is read-only"), this);
      outer->addWidget(m_readOnlyLabel, 0, Qt::AlignCenter);
    } else {
      m_editButton = new QVEXPushButton(QStringLiteral("LeftEditProps"), tr("Edit..."), this);
      connect(m_editButton, &QPushButton::clicked, this, [this] { emit editProperties(*m_item); });
      outer->addWidget(m_editButton, 0, Qt::AlignCenter);
    }
    return;
  }
  auto* row = new QHBoxLayout;
  outer->addLayout(row);
  if (item->changeType() == DovDiffSummaryItem::Deleted) {
    // Only the left side has the component.
    row->addLayout(
        column(QStringLiteral("Left"), leftTitle, view, leftSideReadOnly ? ReadOnlyFooter : EditFooter));
    row->addSpacing(15);
    // A side without the component has nothing to edit or protect, hence no footer.
    row->addLayout(column(QStringLiteral("Right"), rightTitle, placeholderBox(), NoFooter));
  } else {
    // The component exists on the right alone, and that side is read-only, so no Edit button is
    // made.
    row->addLayout(column(QStringLiteral("Left"), leftTitle, placeholderBox(), NoFooter));
    row->addSpacing(15);
    row->addLayout(column(QStringLiteral("Right"), rightTitle, view, ReadOnlyFooter));
  }
}

void DovDiffPropertiesView::showEvent(QShowEvent* event)
{
  // Both exist when an editable left column stands beside a read-only right one. Giving the two
  // footers the same height keeps the property views above them equally tall: a label of 16 and a
  // button of 24 both become 24.
  if (m_readOnlyLabel && m_editButton) {
    const int height = qMax(m_readOnlyLabel->sizeHint().height(), m_editButton->sizeHint().height());
    m_readOnlyLabel->setMinimumHeight(height);
    m_editButton->setMinimumHeight(height);
  }
  QWidget::showEvent(event);
}

DovDiffPropertiesDialog::DovDiffPropertiesDialog(const QString& leftTitle, const QString& rightTitle,
                                                 DovDiffSummaryItem* item, bool leftSideReadOnly,
                                                 QWidget* parent)
    : QVEXDialog(parent)
{
  setWindowTitle(tr("'%0' Properties Comparison").arg(item->text()));
  if (item->changeType() == DovDiffSummaryItem::Modified) {
    // Both start as null, so an item that fills in one or neither is recognised below.
    QWidget* before = nullptr;
    QWidget* after = nullptr;
    item->createPropertyViews(before, after);
    if (before && after) {
      before->setObjectName(QStringLiteral("beforeDiffPropView"));
      after->setObjectName(QStringLiteral("afterDiffPropView"));
      m_view = new DovDiffPropertiesView(leftTitle, rightTitle, item, before, after, leftSideReadOnly, this);
    } else {
      // A modified component whose single view holds both sides (the
      // junction), or one whose sides give no views at all.
      delete before;
      delete after;
      QWidget* view = item->createPropertyView();
      // The view is named and laid out without further checks, so a label stands in when the item
      // has none to give.
      if (!view)
        view = new QVEXLabel(QString(), tr("The details of this component cannot be viewed."), this);
      view->setObjectName(QStringLiteral("DiffPropView"));
      m_view = new DovDiffPropertiesView(leftTitle, rightTitle, item, view, leftSideReadOnly, this);
    }
  } else {
    // Identical and one-sided components have a single view to show.
    QWidget* view = item->createPropertyView();
    if (!view)
      view = new QVEXLabel(QString(), tr("The details of this component cannot be viewed."), this);
    view->setObjectName(QStringLiteral("DiffPropView"));
    m_view = new DovDiffPropertiesView(leftTitle, rightTitle, item, view, leftSideReadOnly, this);
  }
  connect(m_view, &DovDiffPropertiesView::editProperties, this, &DovDiffPropertiesDialog::editProperties);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_view);
  // Close has the reject role in a button box, so a click on it arrives as rejected, not accepted.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons, 0, Qt::AlignCenter);
}
