/*
 * Runs the translation prompt in its mapping mode and writes the answers as a one-command
 * parameter file, whose path goes back to the caller with the source's folder. The result is 0 on
 * cancel or when the file cannot be created.
 */
#include "ui/prompter/generatedialog.h"

#include "translatepromptdialog.h"

#include <vexobj/istring.h>
#include <vexuicore/files.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {
void assign(vex::v1_1::IString& out, const QString& text)
{
  out.assignCString(text.toLocal8Bit().constData());
}

QWidget* widgetOf(WId id)
{
  // Unlike winId, internalWinId does not force a native window into being for each widget it is
  // asked about.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->internalWinId() == id)
      return w;
  return nullptr;
}
} // namespace

int showGenerateDialog(int flags, vex::v1_1::IString& parameterFile, vex::v1_1::IString& second,
                       vex::v1_1::IString& sourceFolder, WId parent)
{
  Q_UNUSED(flags);
  Q_UNUSED(second);
  // The prompt's last field is the mapping file the generation writes.
  TranslatePromptDialog dialog(TranslatePromptDialog::GenerateMapping, QString(), QString(),
                               widgetOf(parent));
  if (dialog.exec() != QDialog::Accepted)
    return 0;
  QTemporaryFile file(QDir(ui::core::tempDir()).filePath(QStringLiteral("trellan_generate_XXXXXX.txt")));
  // The caller receives only the path, so the file must outlive this object.
  file.setAutoRemove(false);
  if (!file.open())
    return 0;
  // Quotes are stripped because the command line below adds its own pair.
  const QString source = QDir::fromNativeSeparators(dialog.sourceDataset()).remove(QLatin1Char('"'));
  file.write("#! encoding=\"utf-8\"\nGENERATE " + dialog.sourceFormat().toUtf8() + ' ' +
             dialog.destinationFormat().toUtf8() + " \"" + source.toUtf8() + "\" \"" +
             dialog.destinationDataset().toUtf8() + "\" LOG_STANDARDOUT YES\n");
  file.close();
  assign(parameterFile, file.fileName());
  assign(sourceFolder, QFileInfo(source).absolutePath());
  return 1;
}
