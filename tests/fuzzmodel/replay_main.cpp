// Feeds every file of a seed corpus folder to the fuzz entry once, so that
// the normal build runs the corpus as a test:  replay <folder>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  // The entry's set-up, memory limit included, as under libFuzzer.
  int initArgc = 1;
  char** initArgv = argv;
  LLVMFuzzerInitialize(&initArgc, &initArgv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QStringList files = folder.entryList(QDir::Files, QDir::Name);
  if (files.isEmpty()) {
    std::fprintf(stderr, "no corpus files in %s\n", argv[1]);
    return 1;
  }
  for (const QString& name : files) {
    QFile f(folder.filePath(name));
    if (!f.open(QIODevice::ReadOnly))
      return 1;
    const QByteArray bytes = f.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
  }
  std::printf("%lld corpus files replayed\n", static_cast<long long>(files.size()));
  return 0;
}
