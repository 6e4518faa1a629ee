/*
 * Builds the options pages for general settings and for the translation log, and registers them,
 * with the toolbar page, for the options dialog. A page fills its widgets from the settings when
 * it is constructed and records in each field's "shownValue" property what the field then shows.
 * Its apply() compares the fields with those records, writes the settings that differ and moves
 * the records forward, so applying twice writes nothing new. The general page goes through
 * DovSettingsMgr, the log page through the shared SettingsManager.
 */
#include "dovoptionspages.h"

#include "dovapp.h"
#include "dovtoolbaroptionspage.h"

#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/showdoveloptions.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace {

// These are settings keys, not labels: they stay untranslated, while the check boxes carry their
// own tr() texts.
const QString kLogDebug = QStringLiteral("Log Debug Information");
const QString kLogCounts = QStringLiteral("Log Counts");

// The truncation methods in the order the page offers them.
const Qt::TextElideMode kTruncations[] = {Qt::ElideRight, Qt::ElideMiddle, Qt::ElideLeft};

// The parent owns the returned box. The name becomes its Qt object name and is independent of the
// translated text.
QCheckBox* checkBox(const QString& text, const char* name, bool checked, QWidget* parent)
{
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(checked);
  return box;
}

} // namespace

// Fields are filled first and the shown values recorded last. A field added here needs both steps
// and a matching test in apply(); without a record, its first apply would always count as a
// change.
DovGeneralOptionsPage::DovGeneralOptionsPage(QWidget* parent) : QVEXOptionsPage(parent)
{
  setObjectName(QStringLiteral("generalOptionsPage"));
  m_startPage = checkBox(tr("Show the Start tab when the program starts"), "showStartPage",
                         DovSettingsMgr::getShowStartPage(), this);
  m_embeddedSearch = checkBox(tr("Search the workspace in the Navigator panel"), "embeddedSearch",
                              DovSettingsMgr::getEmbeddedWorkspaceSearch(), this);
  m_connectAfterQuickAdd = checkBox(tr("Connect a transformer added by typing on the canvas"),
                                    "connectAfterQuickAdd", DovSettingsMgr::getConnectAfterQuickAdd(), this);
  m_dragAndInsert = checkBox(tr("Dropping a transformer on a connection inserts it there"), "dragAndInsert",
                             DovSettingsMgr::getDragAndInsertTransformer(), this);

  m_connectionStyle = new QComboBox(this);
  m_connectionStyle->setObjectName(QStringLiteral("connectionStyle"));
  m_connectionStyle->addItems({tr("Straight"), tr("Curved"), tr("Right-angled")});
  // The stored style is used as an index into the three entries, so it is bounded: a stored 7
  // selects entry 2 and a stored -1 selects entry 0.
  m_connectionStyle->setCurrentIndex(qBound(0, DovSettingsMgr::getConnectionStyle(), 2));

  m_truncation = new QComboBox(this);
  m_truncation->setObjectName(QStringLiteral("textTruncation"));
  // The entries must keep the order of kTruncations, because the index is translated through that
  // array both here and in apply().
  m_truncation->addItems({tr("At the end"), tr("In the middle"), tr("At the start")});
  const Qt::TextElideMode truncation = DovSettingsMgr::getTextTruncationMethod();
  // A stored mode that is not in the array, such as Qt::ElideNone, matches nothing and leaves the
  // first entry selected.
  for (int i = 0; i < 3; ++i)
    if (kTruncations[i] == truncation)
      m_truncation->setCurrentIndex(i);

  const QFont font = DovSettingsMgr::workspaceFont();
  m_fontFamily = new QFontComboBox(this);
  m_fontFamily->setObjectName(QStringLiteral("workspaceFontFamily"));
  m_fontFamily->setCurrentFont(font);
  m_fontSize = new QSpinBox(this);
  m_fontSize->setObjectName(QStringLiteral("workspaceFontSize"));
  m_fontSize->setRange(6, 48);
  // QFont::pointSize() is -1 for a font sized in pixels; the page then shows 10. Sizes outside the
  // range are clamped by the spin box, so 72 appears as 48.
  m_fontSize->setValue(font.pointSize() > 0 ? font.pointSize() : 10);
  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(m_fontFamily, 1);
  fontRow->addWidget(m_fontSize);

  m_editor = new QLineEdit(DovSettingsMgr::getTextEditor(), this);
  m_editor->setObjectName(QStringLiteral("textEditor"));
  m_sharedResources = new QLineEdit(DovSettingsMgr::getSharedResourcesPath(), this);
  m_sharedResources->setObjectName(QStringLiteral("sharedResources"));
  m_sharedResources->setPlaceholderText(tr("None"));
  auto* browse = new QPushButton(tr("Browse..."), this);
  browse->setObjectName(QStringLiteral("browseSharedResources"));
  connect(browse, &QPushButton::clicked, this, &DovGeneralOptionsPage::browseSharedResources);
  auto* sharedRow = new QHBoxLayout;
  sharedRow->addWidget(m_sharedResources, 1);
  sharedRow->addWidget(browse);

  auto* form = new QFormLayout;
  form->addRow(tr("Connection style:"), m_connectionStyle);
  form->addRow(tr("Shorten long names:"), m_truncation);
  form->addRow(tr("Workspace font:"), fontRow);
  form->addRow(tr("Text editor command:"), m_editor);
  form->addRow(tr("Shared resources folder:"), sharedRow);
  auto* layout = new QVBoxLayout(this);
  for (QCheckBox* box : {m_startPage, m_embeddedSearch, m_connectAfterQuickAdd, m_dragAndInsert})
    layout->addWidget(box);
  layout->addLayout(form);
  layout->addStretch();

  // What the page showed, so that applying writes only what was changed.
  m_startPage->setProperty("shownValue", m_startPage->isChecked());
  m_embeddedSearch->setProperty("shownValue", m_embeddedSearch->isChecked());
  m_connectAfterQuickAdd->setProperty("shownValue", m_connectAfterQuickAdd->isChecked());
  m_dragAndInsert->setProperty("shownValue", m_dragAndInsert->isChecked());
  // The records are read back from the widgets, not from the settings. A stored style of 7 shown
  // as entry 2 is recorded as 2, so an untouched field does not count as changed.
  m_connectionStyle->setProperty("shownValue", m_connectionStyle->currentIndex());
  m_truncation->setProperty("shownValue", m_truncation->currentIndex());
  m_fontFamily->setProperty("shownValue", m_fontFamily->currentFont().family());
  m_fontSize->setProperty("shownValue", m_fontSize->value());
  // Trimmed just as apply() trims, so that spaces around the text alone are no change.
  m_editor->setProperty("shownValue", m_editor->text().trimmed());
  m_sharedResources->setProperty("shownValue", m_sharedResources->text().trimmed());
}

// Repeated calls do nothing after the first. The titles are translated at that first call, while
// the pages themselves are built only when a factory is called with its parent.
void DovGeneralOptionsPage::registerPages()
{
  static bool registered = false;
  if (registered)
    return;
  registered = true;
  registerDovelOptionsPage(0, tr("General"),
                           [](QWidget* parent) { return new DovGeneralOptionsPage(parent); });
  registerDovelOptionsPage(1, tr("Translation Log"),
                           [](QWidget* parent) { return new DovLogOptionsPage(parent); });
  DovToolBarOptionsPage::registerPage();
}

void DovGeneralOptionsPage::browseSharedResources()
{
  const QString folder =
      QVEXSelectDirectory(this, tr("Shared Resources Folder"), m_sharedResources->text().trimmed());
  // An empty result leaves the typed folder alone. A chosen one only fills the field; apply()
  // checks and stores it.
  if (!folder.isEmpty())
    m_sharedResources->setText(folder);
}

void DovGeneralOptionsPage::apply()
{
  // Only what the user changed on the page is written: a setting changed
  // elsewhere while the options were open keeps its new value.
  auto changed = [](QWidget* field, const QVariant& now) {
    // The old value is read before it is overwritten, so each call both answers and resets the
    // question: asking twice for the same field gives false the second time.
    const QVariant before = field->property("shownValue");
    field->setProperty("shownValue", now);
    return before != now;
  };
  if (changed(m_startPage, m_startPage->isChecked()))
    DovSettingsMgr::setShowStartPage(m_startPage->isChecked());
  if (changed(m_embeddedSearch, m_embeddedSearch->isChecked()))
    DovSettingsMgr::setEmbeddedWorkspaceSearch(m_embeddedSearch->isChecked());
  if (changed(m_connectAfterQuickAdd, m_connectAfterQuickAdd->isChecked()))
    DovSettingsMgr::setConnectAfterQuickAdd(m_connectAfterQuickAdd->isChecked());
  if (changed(m_dragAndInsert, m_dragAndInsert->isChecked()))
    DovSettingsMgr::setDragAndInsertTransformer(m_dragAndInsert->isChecked());
  if (changed(m_connectionStyle, m_connectionStyle->currentIndex()))
    DovSettingsMgr::setConnectionStyle(m_connectionStyle->currentIndex());
  if (changed(m_truncation, m_truncation->currentIndex()))
    DovSettingsMgr::setTextTruncationMethod(kTruncations[qBound(0, m_truncation->currentIndex(), 2)]);
  // Evaluated on its own line so that both fields update their records; as the right side of the
  // || below it would be skipped whenever the size had changed.
  const bool familyChanged = changed(m_fontFamily, m_fontFamily->currentFont().family());
  if (changed(m_fontSize, m_fontSize->value()) || familyChanged) {
    // Starts from the stored font so that its other attributes, such as weight, survive; only
    // family and size are replaced.
    QFont font = DovSettingsMgr::workspaceFont();
    font.setFamily(m_fontFamily->currentFont().family());
    font.setPointSize(m_fontSize->value());
    DovSettingsMgr::setWorkspaceFont(font);
  }
  const QString editor = m_editor->text().trimmed();
  // changed() comes first so the record is updated even for an empty field, but an empty command
  // is never stored.
  if (changed(m_editor, editor) && !editor.isEmpty())
    DovSettingsMgr::setTextEditor(editor);
  const QString shared = m_sharedResources->text().trimmed();
  // This return ends the whole method, so further settings must be handled above it.
  if (!changed(m_sharedResources, shared))
    return;
  // A folder that is not there would leave the gallery without its shared
  // transformers: it is not stored, and the user is told.
  if (shared.isEmpty() || QFileInfo(shared).isDir()) {
    // An empty path is accepted and stored as well, meaning no shared folder.
    DovSettingsMgr::setSharedResourcesPath(shared);
    return;
  }
  QVEXMessageBox::showError(this, tr("The shared resources folder %1 does not exist.").arg(shared),
                            tr("The folder in use stays as it was."), DovApp::applicationDisplayName(),
                            QString(), QString());
  // changed() has already recorded the refused path, so field and record both go back to the
  // stored one. With only the text restored, the next apply would take the old path for a new
  // change and write it again.
  m_sharedResources->setText(DovSettingsMgr::getSharedResourcesPath());
  m_sharedResources->setProperty("shownValue", m_sharedResources->text().trimmed());
}

DovLogOptionsPage::DovLogOptionsPage(QWidget* parent) : QVEXOptionsPage(parent)
{
  setObjectName(QStringLiteral("logOptionsPage"));
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  m_debug = checkBox(tr("Log debug information of the translation"), "logDebug",
                     settings->getLogDebugInformation(), this);
  m_counts = checkBox(tr("Show feature counts on connections after a run"), "logCounts",
                      settings->getFeatureCountsEnabled(), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_debug);
  layout->addWidget(m_counts);
  layout->addStretch();
  m_debug->setProperty("shownValue", m_debug->isChecked());
  m_counts->setProperty("shownValue", m_counts->isChecked());
}

void DovLogOptionsPage::apply()
{
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  // Each box is paired with its key, so another switch needs one more pair here and a recorded
  // shown value in the constructor.
  for (auto [box, key] : {std::pair{m_debug, kLogDebug}, std::pair{m_counts, kLogCounts}}) {
    if (box->property("shownValue").toBool() == box->isChecked())
      continue;
    // Moved forward before writing, so a second apply without another click skips this box.
    box->setProperty("shownValue", box->isChecked());
    settings->setValue(ui::core::kSwitch, key, box->isChecked());
  }
}
