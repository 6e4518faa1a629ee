/*
 * Joins a line edit and a browse button into one path field. The type code and the file settings
 * together decide whether it deals with folders, whether the path must exist and whether the
 * chooser opens or saves. Typed and chosen paths take the same way: both change the line edit,
 * whose textChanged signal leads to editorChanged. The existence test in check uses the same
 * flags.
 */
#include "qvexparameterfile.h"

#include "qvexext/qvexfilechoosers.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/parameter.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

namespace def = ui::param::def;
using def::guitype::Type;

// The parameter must not be null, as its type is read at once. The flags are settled first because
// the tool tip depends on them.
QVEXParameterFile::QVEXParameterFile(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  const int code = parameter->guiType().typeCode();
  m_folder = code == Type::kDirname || code == Type::kDirnameSrc;
  if (const auto* settings = std::get_if<def::FileSettings>(&parameter->definition().settings)) {
    // Type code and settings can each switch a flag on, and neither can switch off what the other
    // asked for.
    m_folder = m_folder || settings->folder;
    m_mustExist = settings->mustExist.value_or(false);
    m_save = settings->mode == def::FileSettings::kWrite;
  }
  m_mustExist = m_mustExist || code == Type::kFileMustExist;
  createLabel();
  m_edit = new QLineEdit(this);
  setEditorWidget(m_edit);
  m_browse = new QToolButton(this);
  m_browse->setObjectName(QStringLiteral("browse_") + name());
  m_browse->setText(QStringLiteral("..."));
  m_browse->setToolTip(m_folder ? tr("Choose a folder") : tr("Choose a file"));
  setAuxiliaryControl(m_browse);
  addUserParameterButtonIfAccepted();
  refreshFromModel();
  // Connected after refreshFromModel, so that showing the stored value is not taken for an edit by
  // the user.
  connect(m_edit, &QLineEdit::textChanged, this, [this] { editorChanged(); });
  connect(m_browse, &QToolButton::clicked, this, [this] { runOwnDialog(this); });
}

QString QVEXParameterFile::fileFilter() const
{
  QStringList filters;
  const auto* settings =
      parameter() ? std::get_if<def::FileSettings>(&parameter()->definition().settings) : nullptr;
  if (settings && settings->filters) {
    for (const def::FileFilter& filter : *settings->filters) {
      const QString patterns = filter.patterns.join(QLatin1Char(' '));
      // A description with a bracket is taken as a finished filter. Otherwise the patterns are
      // added: "Tables" with *.csv and *.txt becomes "Tables (*.csv *.txt)".
      filters << (filter.description.contains(QLatin1Char('('))
                      ? filter.description
                      : QStringLiteral("%1 (%2)").arg(filter.description, patterns));
    }
  }
  return filters.join(QLatin1String(";;"));
}

bool QVEXParameterFile::runOwnDialog(QWidget* parent)
{
  if (isReadOnly())
    return false;
  const QString caption = parameter() ? parameter()->captionNoColon() : name();
  const QString start = m_edit->text();
  QString chosen;
  if (m_folder)
    chosen = QVEXSelectDirectory(parent, caption, start);
  else if (m_save)
    chosen = QVEXSelectFileToSave(parent, caption, start, fileFilter());
  else
    chosen = QVEXSelectFileToOpen(parent, caption, start, fileFilter());
  // An empty result means nothing was chosen; the old path stays.
  if (chosen.isEmpty())
    return false;
  m_edit->setText(chosen);
  return true;
}

QString QVEXParameterFile::editorValue() const { return m_edit->text().trimmed(); }

void QVEXParameterFile::showValue(const QString& value) { m_edit->setText(value); }

bool QVEXParameterFile::check(const QString& value, QString& message) const
{
  if (!QVEXParameter::check(value, message))
    return false;
  // An empty value names no path to look for; whether it is acceptable was up to the base class
  // check.
  if (!m_mustExist || value.isEmpty())
    return true;
  // A dataset may list several paths, each in double quotes.
  QStringList paths;
  if (value.contains(QLatin1Char('"'))) {
    // Splitting "/a/x.csv" "/b/y.csv" at the quotes yields the two paths and the blank between
    // them, which the trimmed test drops.
    for (const QString& part : value.split(QLatin1Char('"'), Qt::SkipEmptyParts))
      if (!part.trimmed().isEmpty())
        paths << part.trimmed();
  } else {
    paths << value;
  }
  for (const QString& path : std::as_const(paths)) {
    // References, URLs and relative paths are resolved where the value is
    // used (the engine reads relative paths from the workspace's folder).
    if (path.contains(QLatin1String("$(")) || path.contains(QLatin1String("://")) ||
        QDir::isRelativePath(path))
      continue;
    const QFileInfo info(path);
    // Existing is not enough: a folder field refuses a file, and a file field refuses a folder.
    // The first bad path settles the result for the whole value.
    if (!info.exists() || (m_folder ? !info.isDir() : info.isDir())) {
      message = m_folder ? tr("The folder does not exist.") : tr("The file does not exist.");
      return false;
    }
  }
  return true;
}

void QVEXParameterFile::applyReadOnly(bool readOnly)
{
  m_edit->setReadOnly(readOnly);
  m_browse->setEnabled(!readOnly);
  if (userParameterButton())
    userParameterButton()->setEnabled(!readOnly);
}
