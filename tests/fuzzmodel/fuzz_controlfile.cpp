// Fuzz entry of the control-file reader: any bytes after a first line that
// declares an encoding, read through the model's loader as the program
// reads them. Whatever loads must save as a workspace file and load again to
// the same model.
#include "fuzzlimits.h"
#include "fuzzsetup.h"

#include "controlfile.h"

#include "dovio.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include "seams/dialogscript.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <cstdio>

namespace {

// The program's two hooks into the reader, without the rest of the program.
class ReadingDelegate : public DovSuperDocDelegate
{
public:
  bool readControlFile(DovDoc* doc, const QString& path, QHash<QString, QString>* keywordMap,
                       QSet<QString>* addedKeywords, bool* flag) override
  {
    auto* main = dynamic_cast<DovMainDoc*>(doc);
    if (!main)
      return false;
    ControlFile reader(main, path);
    if (!reader.read(flag))
      return false;
    *keywordMap = reader.keywordMap();
    *addedKeywords = reader.addedKeywords();
    return true;
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // The target-definition import drives a menu action of the program, so
  // the reader needs a GUI application.
  static int argc = 1;
  static char name[] = "fuzz_controlfile";
  static char* argv[] = {name, nullptr};
  static QApplication* gui = new QApplication(argc, argv);
  Q_UNUSED(gui);
  fuzzmodel::ensureApplication();
  using platform::seams::DialogScript;
  DialogScript::reset();
  DialogScript::setMode(DialogScript::Scripted);
  // The version question, answered Yes, so that the passes behind it run.
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes));
  static const QString path = fuzzmodel::scratchFile(QStringLiteral("fuzz-control.vxw"));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
      return 0;
    // Without the declaration the loader never asks for the reader.
    f.write("#! encoding=\"UTF-8\"\n");
    f.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  ReadingDelegate delegate;
  DovSuperDoc doc(nullptr);
  doc.setDelegate(&delegate);
  WorkspaceLoader loader(&doc, path);
  if (loader.loadFile(true, true, -1)) {
    const QString loaded = dovDump(doc);
    static const QString saved = fuzzmodel::scratchFile(QStringLiteral("fuzz-control-saved.vxw"));
    WorkspaceSaver saver(&doc, saved, false, false, QString());
    if (saver.saveAll(true, true)) {
      DovSuperDoc again(nullptr);
      WorkspaceLoader reload(&again, saved);
      if (!reload.loadFile(true, true, -1))
        __builtin_trap();
      if (dovDump(again) != loaded) {
        std::fprintf(stderr, "a control file read and its saved workspace differ\n");
        __builtin_trap();
      }
    }
  }
  doc.setDelegate(nullptr);
  fuzzmodel::forgetErrors();
  return 0;
}
