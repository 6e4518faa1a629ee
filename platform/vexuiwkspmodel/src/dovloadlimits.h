#pragma once
// The limits beyond which a model file (workspace, clip, custom transformer
// body) is refused before anything is built from it, so that a hostile or
// runaway file ends in a clear message instead of minutes of work and
// gigabytes of memory. The workspace reader, the clip parser and the
// header reader check them; all limits live here.

#include <QByteArray>
#include <QString>
#include <functional>

class DovLoadLimits
{
public:
  // 10 million elements of the writer's hundred-odd bytes each.
  static constexpr qint64 kMaxFileBytes = qint64(1) << 30;
  static constexpr qint64 kMaxElements = 10'000'000;
  // Children of one name under one element (transformers of a document,
  // ports or parameters of a transformer, attributes of a feature type).
  static constexpr qint64 kMaxChildrenOfOneKind = 100'000;
  // An attribute value, or the text of one element, in bytes of the file.
  static constexpr qint64 kMaxValueBytes = qint64(64) << 20;
  // Levels of nested elements; the readers refuse a deeper one as they
  // meet it ("elements nested too deeply"), holding no more than this.
  static constexpr int kMaxDepth = 64;
  // XML attributes of one element. Both XML readers compare every attribute
  // of an element with every other one, so the comparisons a whole file
  // needs are bounded too: a fixed allowance plus a few per byte keep them
  // in proportion to the file's size.
  static constexpr int kMaxAttributes = 1'000;
  static constexpr qint64 kAttributePairAllowance = 1'000'000;
  static constexpr qint64 kAttributePairsPerByte = 8;

  // A file of `bytes` bytes may be read at all; else `reason` says why.
  static bool checkSize(qint64 bytes, QString& reason);
  // One pass over the XML text (well-formed or not) against every limit;
  // false with `reason` ("more than ... (line N)") at the first one passed.
  // `firstLine` is the file line on which the XML starts. `pause`, when
  // given, is called every few hundred elements, so that a caller reading
  // a large file can let its window paint while the pass runs.
  static bool check(const QByteArray& xml, QString& reason, qint64 firstLine = 1,
                    const std::function<void()>& pause = {});
};
