#include "qvexselectionframe.h"

#include "vxteditorwindow.h"
#include "vxtportconfigurationport.h"
#include "vxtportmgrwidget.h"

#include "qvexext/qvexlabel.h"
#include "qvexext/qvexthemesettings.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

QVEXSelectionFrame::QVEXSelectionFrame(QWidget* parent, QWidget* content, VxtPortMgrWidget* list,
                                       VxtPortConfigurationPort* banner)
    : QWidget(parent), content_(content), list_(list), banner_(banner)
{
  setAcceptDrops(true);
  setAttribute(Qt::WA_Hover);
  setProperty(QVEXLabel::kAffectsAlignmentPropName, true);
  setForegroundRole(QPalette::WindowText);
  setFocusPolicy(Qt::StrongFocus);
  // The banner fills the frame inside fixed margins, placed by the frame
  // itself: a layout per row costs more than the row.
  setContentsMargins(14, 3, 5, 3);
  content->setParent(this);
  setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

void QVEXSelectionFrame::applyHoverColour(QWidget* widget)
{
  QPalette p = widget->palette();
  const QColor hover =
      QVEXThemeSettings::instance()
          ->themeValue(QStringLiteral("ApplicationPalette/ItemViewSelectionHover"), ui::core::Colour<int>())
          .toQColor();
  if (hover.isValid()) {
    p.setBrush(QPalette::All, QPalette::HighlightedText, hover);
  } else {
    QColor faint = p.color(QPalette::Highlight);
    faint.setAlpha(50);
    p.setBrush(QPalette::All, QPalette::HighlightedText, faint);
  }
  widget->setPalette(p);
}

QSize QVEXSelectionFrame::sizeHint() const
{
  const QMargins m = contentsMargins();
  return content_->sizeHint().grownBy(m).expandedTo(minimumSizeHint());
}

QSize QVEXSelectionFrame::minimumSizeHint() const
{
  const QMargins m = contentsMargins();
  return QSize(content_->minimumWidth(), content_->minimumHeight()).grownBy(m);
}

void QVEXSelectionFrame::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  content_->setGeometry(contentsRect());
}

bool QVEXSelectionFrame::isInput() const { return banner_ && banner_->isInput(); }

QString QVEXSelectionFrame::portName() const { return banner_ ? list_->portNameOf(this) : QString(); }

QString QVEXSelectionFrame::displayedText() const { return banner_ ? banner_->text() : QString(); }

int QVEXSelectionFrame::index() const { return banner_ ? list_->layoutIndexOf(list_->portIdOf(this)) : -1; }

void QVEXSelectionFrame::setSelectionState(bool inSelection, bool primary)
{
  inSelection_ = inSelection;
  primary_ = inSelection && primary;
  setForegroundRole(inSelection_ ? QPalette::Highlight : QPalette::WindowText);
  update();
}

void QVEXSelectionFrame::select()
{
  if (!isPrimarySelection()) {
    inSelection_ = true;
    primary_ = true;
    setFocus(Qt::OtherFocusReason);
    setForegroundRole(QPalette::Highlight);
    update();
    emit selected(this, false);
  }
  if (VxtEditorWindow* window = VxtEditorWindow::instance())
    window->showConfigurationDock();
}

void QVEXSelectionFrame::addToSelection(bool makePrimary)
{
  if (!inSelection_ || primary_ != makePrimary) {
    inSelection_ = true;
    primary_ = makePrimary;
    if (makePrimary)
      setFocus(Qt::OtherFocusReason);
    setForegroundRole(QPalette::Highlight);
    update();
    emit selected(this, !makePrimary);
  }
  if (primary_)
    if (VxtEditorWindow* window = VxtEditorWindow::instance())
      window->showConfigurationDock();
}

void QVEXSelectionFrame::deselect()
{
  if (!inSelection_)
    return;
  const bool wasPrimary = primary_;
  setSelectionState(false, false);
  if (wasPrimary) {
    const QList<QVEXSelectionFrame*> rest = list_->selectedFrames(true);
    if (!rest.isEmpty()) {
      rest.first()->select();
      for (int i = 1; i < rest.size(); ++i) {
        QVEXSelectionFrame* f = rest[i];
        if (f->isSecondarySelection())
          continue;
        f->setSelectionState(true, false);
        emit f->selected(f, true);
      }
    } else {
      list_->onPrimaryGone();
    }
  }
  emit list_->selectionChanged();
}

bool QVEXSelectionFrame::event(QEvent* event)
{
  if (event->type() == QEvent::HoverEnter && !inSelection_) {
    setForegroundRole(QPalette::HighlightedText);
    update();
  } else if (event->type() == QEvent::HoverLeave && !inSelection_) {
    setForegroundRole(QPalette::WindowText);
    update();
  }
  return QWidget::event(event);
}

void QVEXSelectionFrame::mousePressEvent(QMouseEvent* event)
{
  QVEXSelectionFrame* primary = list_->primaryFrame();
  deselectOnRelease_ = false;
  keepOnlyOnRelease_ = false;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  // Another primary ends the edit of the shown port: it becomes one step,
  // or the user goes on editing invalid values and the press does not land.
  const bool changes = !(primary && shift) && (primary != this || ctrl);
  if (event->button() == Qt::LeftButton && changes && !list_->commitBeforeSelectionChange()) {
    event->accept();
    return;
  }
  if (event->button() == Qt::LeftButton && !(primary && shift)) {
    int count = 0;
    for (const QVEXSelectionFrame* f : list_->frames())
      count += f->inSelection() ? 1 : 0;
    if (ctrl) {
      if (inSelection_) {
        if (count <= 1)
          deselect();
        else
          deselectOnRelease_ = true;
      } else if (primary) {
        addToSelection(false);
      } else {
        select();
      }
    } else if (count > 1 && inSelection_) {
      keepOnlyOnRelease_ = true;
    } else {
      select();
    }
  }
  QWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton)
    setCursor(Qt::SizeAllCursor);
  event->accept();
}

void QVEXSelectionFrame::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton) {
    unsetCursor();
    if (deselectOnRelease_) {
      deselect();
    } else if (keepOnlyOnRelease_) {
      if (isPrimarySelection())
        list_->keepOnly(this);
      else
        select();
    }
  }
  QWidget::mouseReleaseEvent(event);
}

void QVEXSelectionFrame::paintEvent(QPaintEvent*)
{
  VxtEditorWindow* window = VxtEditorWindow::instance();
  const int kind = window ? window->currentPageKind() : 2;
  const bool showsSelection = kind == 0 || kind == 1;
  QColor c;
  if (showsSelection && foregroundRole() != QPalette::WindowText)
    c = palette().color(QPalette::Active, foregroundRole());
  else if (ui::core::SettingsManager::darkMode_)
    c = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
  else
    c = palette().color(QPalette::Window).darker(120);
  QPainter painter(this);
  const int w = width();
  const int h = height();
  painter.setPen(QPen(c, 1));
  painter.drawRect(0, 0, w - 1, h - 1);
  const QColor strip =
      isSecondarySelection() && showsSelection ? palette().color(QPalette::HighlightedText) : c;
  painter.fillRect(QRect(QPoint(0, 0), QPoint(8, h - 2)), strip);
  const QColor dot = palette().color(QPalette::Window);
  const int m = (h - 1) / 2;
  for (int row : {m - 3, m - 1, m + 1, m + 3})
    for (int x : {3, 5})
      painter.fillRect(x, row, 1, 1, dot);
}
