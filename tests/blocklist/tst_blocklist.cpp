#include "dovblocklist.h"

#include "seams/seamstest.h"

#include <QObject>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One step on both lists: a run of `count` values put in before `row`, or
// (with `erase`) the rows [row, row + count) taken out. Rows past the end
// mean the end.
struct Step
{
  bool erase;
  int row;
  int count;
};

// Small blocks, so that a few dozen values already cross many borders,
// split long runs and merge shrunk blocks (below a quarter: 2 values).
using Small = DovBlockList<int, 8>;

template <typename List>
void verifySame(const List& list, const std::vector<int>& plain, int step)
{
  QVERIFY2(list.size() == plain.size(), qPrintable(QStringLiteral("size at step %1").arg(step)));
  QCOMPARE(list.empty(), plain.empty());
  for (size_t i = 0; i < plain.size(); ++i)
    QVERIFY2(list[i] == plain[i], qPrintable(QStringLiteral("row %1 at step %2").arg(i).arg(step)));
  QVERIFY(std::equal(list.begin(), list.end(), plain.begin(), plain.end()));
  // Every value present and absent, and every start row, as the navigator
  // searches a group (from the place the previous run went to).
  const std::less<int> less;
  const int top = plain.empty() ? 0 : plain.back() + 2;
  for (int v = -1; v <= top; ++v) {
    for (size_t from = 0; from <= plain.size(); from += std::max<size_t>(1, plain.size() / 7)) {
      const auto start = plain.begin() + std::ptrdiff_t(from);
      QCOMPARE(list.lowerBound(v, less, from),
               size_t(std::lower_bound(start, plain.end(), v) - plain.begin()));
      QCOMPARE(list.upperBound(v, less, from),
               size_t(std::upper_bound(start, plain.end(), v) - plain.begin()));
    }
  }
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class TestBlockList : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void runsMatchAPlainVector_data();
  void runsMatchAPlainVector();
  void holdsMoveOnlyValues();
};

void TestBlockList::runsMatchAPlainVector_data()
{
  QTest::addColumn<int>("initial");
  QTest::addColumn<std::vector<Step>>("steps");
  const int end = 1 << 20;
  // Built with push_back in blocks of 8: borders at rows 8, 16, 24, ...
  QTest::newRow("into an empty list, then at the front")
      << 0 << std::vector<Step>{{false, 0, 3}, {false, 0, 2}};
  QTest::newRow("at front, middle and end")
      << 20 << std::vector<Step>{{false, 0, 1}, {false, 11, 2}, {false, end, 3}};
  QTest::newRow("exactly at block borders")
      << 24 << std::vector<Step>{{false, 8, 1}, {false, 17, 2}, {false, 27, 1}};
  QTest::newRow("a run longer than many blocks") << 6 << std::vector<Step>{{false, 3, 77}, {false, 40, 23}};
  QTest::newRow("one block filled until it splits") << 16 << std::vector<Step>(9, Step{false, 5, 1});
  QTest::newRow("erase at front, middle and end")
      << 40 << std::vector<Step>{{true, 0, 2}, {true, 13, 3}, {true, 30, 5}};
  QTest::newRow("erase across block borders") << 48 << std::vector<Step>{{true, 3, 14}, {true, 1, 20}};
  QTest::newRow("erase whole blocks, then the rest")
      << 32 << std::vector<Step>{{true, 8, 16}, {true, 0, end}};
  QTest::newRow("the rest of a last block merges with the one before")
      << 32 << std::vector<Step>{{true, 17, end}, {true, 15, 1}};
  QTest::newRow("the rest of a first block merges with the one after")
      << 24 << std::vector<Step>{{true, 1, 7}, {true, 0, 1}};
  QTest::newRow("erase one by one inside a block") << 32 << std::vector<Step>(7, Step{true, 9, 1});
  QTest::newRow("an edit: a row goes, its new text goes in elsewhere")
      << 60 << std::vector<Step>{{true, 37, 1}, {false, 3, 1}, {true, 8, 1}, {false, 55, 1}, {true, 59, 1}};
  QTest::newRow("empty runs change nothing")
      << 5 << std::vector<Step>{{false, 2, 0}, {true, 3, 0}, {true, 9, 3}};
  QTest::newRow("emptied, then filled again")
      << 9 << std::vector<Step>{{true, 0, 9}, {false, 0, 13}, {true, 2, 9}};
}

void TestBlockList::runsMatchAPlainVector()
{
  QFETCH(int, initial);
  QFETCH(std::vector<Step>, steps);
  // Values are kept sorted: each inserted run is made of the values that
  // fit between its neighbours (with room left by spacing them apart).
  std::vector<int> plain;
  Small list;
  for (int i = 0; i < initial; ++i) {
    plain.push_back(i * 1000);
    list.push_back(i * 1000);
  }
  verifySame(list, plain, -1);
  for (size_t s = 0; s < steps.size(); ++s) {
    const Step step = steps[s];
    const size_t row = std::min(size_t(step.row), plain.size());
    if (step.erase) {
      const size_t last = std::min(row + size_t(step.count), plain.size());
      plain.erase(plain.begin() + std::ptrdiff_t(row), plain.begin() + std::ptrdiff_t(last));
      list.erase(row, row + size_t(step.count));
    } else {
      const int low = row == 0 ? -1000000 : plain[row - 1];
      const int high = row == plain.size() ? low + 1000000 : plain[row];
      std::vector<int> run;
      for (int k = 0; k < step.count; ++k)
        run.push_back(low + (high - low) * (k + 1) / (step.count + 1));
      plain.insert(plain.begin() + std::ptrdiff_t(row), run.begin(), run.end());
      list.insert(row, run.begin(), run.end());
    }
    verifySame(list, plain, int(s));
    if (QTest::currentTestFailed())
      return;
  }
}

void TestBlockList::holdsMoveOnlyValues()
{
  // Values are moved in and between blocks, never copied: a run of owned
  // values lands whole, and split and merged blocks keep them.
  DovBlockList<std::unique_ptr<int>, 4> list;
  std::vector<std::unique_ptr<int>> run;
  for (int i = 0; i < 30; ++i)
    run.push_back(std::make_unique<int>(i));
  list.insert(0, run.begin(), run.end());
  list.erase(2, 27);
  std::vector<int> left;
  for (const auto& value : list)
    left.push_back(*value);
  QCOMPARE(left, (std::vector<int>{0, 1, 27, 28, 29}));
}

QTEST_GUILESS_MAIN(TestBlockList)
#include "tst_blocklist.moc"
