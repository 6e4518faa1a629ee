#pragma once
// A sequence kept in blocks of a few hundred values with a running count per
// block: the navigator's groups of tens of thousands of sorted entries put
// runs in and take runs out at any row for what the block and the block
// counts cost, where one vector would move every value after the row.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

template <typename T, std::size_t BlockSize = 512>
class DovBlockList
{
  static_assert(BlockSize >= 4, "blocks split in halves and merge with a neighbour");

public:
  class const_iterator
  {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    reference operator*() const { return (*m_blocks)[m_block][m_offset]; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++()
    {
      if (++m_offset == (*m_blocks)[m_block].size()) {
        ++m_block;
        m_offset = 0;
      }
      return *this;
    }
    const_iterator operator++(int)
    {
      const_iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const const_iterator& o) const { return m_block == o.m_block && m_offset == o.m_offset; }
    bool operator!=(const const_iterator& o) const { return !(*this == o); }

  private:
    friend class DovBlockList;
    const_iterator(const std::vector<std::vector<T>>* blocks, std::size_t block, std::size_t offset)
        : m_blocks(blocks), m_block(block), m_offset(offset)
    {}
    const std::vector<std::vector<T>>* m_blocks = nullptr;
    std::size_t m_block = 0;
    std::size_t m_offset = 0;
  };

  std::size_t size() const { return m_ends.empty() ? 0 : m_ends.back(); }
  bool empty() const { return m_ends.empty(); }
  const_iterator begin() const { return {&m_blocks, 0, 0}; }
  const_iterator end() const { return {&m_blocks, m_blocks.size(), 0}; }

  const T& operator[](std::size_t row) const
  {
    const std::size_t b = blockOf(row);
    return m_blocks[b][row - startOf(b)];
  }

  void clear()
  {
    m_blocks.clear();
    m_ends.clear();
  }

  // For building in order: fills the last block before starting another.
  void push_back(T value)
  {
    if (m_blocks.empty() || m_blocks.back().size() >= BlockSize) {
      m_blocks.emplace_back();
      m_blocks.back().reserve(BlockSize);
      m_ends.push_back(size());
    }
    m_blocks.back().push_back(std::move(value));
    ++m_ends.back();
  }

  // Puts the run [first, last) in before `row` (at the end for size()),
  // moving its values in.
  template <typename It>
  void insert(std::size_t row, It first, It last)
  {
    if (first == last)
      return;
    row = std::min(row, size());
    if (m_blocks.empty()) {
      m_blocks.emplace_back();
      m_ends.push_back(0);
    }
    // At a block border the run goes to the end of the block before, so
    // that an append never opens a block of its own.
    std::size_t b = row == size() ? m_blocks.size() - 1 : blockOf(row);
    if (b > 0 && row == startOf(b))
      --b;
    std::vector<T>& block = m_blocks[b];
    block.insert(block.begin() + std::ptrdiff_t(row - startOf(b)), std::make_move_iterator(first),
                 std::make_move_iterator(last));
    splitIfLarge(b);
    recount(b);
  }

  // Takes the rows [first, last) out.
  void erase(std::size_t first, std::size_t last)
  {
    last = std::min(last, size());
    if (first >= last)
      return;
    const std::size_t firstBlock = blockOf(first);
    std::size_t b = blockOf(last - 1);
    // Back to front, so that the block starts met are still those of now.
    for (;; --b) {
      const std::size_t start = startOf(b);
      std::vector<T>& block = m_blocks[b];
      const std::size_t from = std::max(first, start) - start;
      const std::size_t to = std::min(last, start + block.size()) - start;
      block.erase(block.begin() + std::ptrdiff_t(from), block.begin() + std::ptrdiff_t(to));
      if (block.empty()) {
        m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(b));
        m_ends.erase(m_ends.begin() + std::ptrdiff_t(b));
      }
      if (b == firstBlock)
        break;
    }
    // The blocks before the first one touched keep their counts.
    const std::size_t touched =
        mergeIfSmall(std::min(firstBlock, m_blocks.size() - (m_blocks.empty() ? 0 : 1)));
    recount(std::min({firstBlock, touched, m_blocks.size()}));
  }

  // The first row from `from` on whose value is not less than `value`
  // (greater, for upperBound), in a list sorted by `less`.
  template <typename V, typename Less>
  std::size_t lowerBound(const V& value, Less less, std::size_t from = 0) const
  {
    return bound(from, [&](const T& item) { return less(item, value); });
  }
  template <typename V, typename Less>
  std::size_t upperBound(const V& value, Less less, std::size_t from = 0) const
  {
    return bound(from, [&](const T& item) { return !less(value, item); });
  }

private:
  std::size_t startOf(std::size_t block) const { return block == 0 ? 0 : m_ends[block - 1]; }

  // The block holding `row` (row < size()).
  std::size_t blockOf(std::size_t row) const
  {
    return std::size_t(std::upper_bound(m_ends.begin(), m_ends.end(), row) - m_ends.begin());
  }

  // The first row from `from` on for which `before` fails; `before` holds
  // for a leading part of the list and fails for the rest.
  template <typename Before>
  std::size_t bound(std::size_t from, Before before) const
  {
    if (from >= size())
      return size();
    std::size_t b = blockOf(from);
    // The first block whose last value does not come before: the row is in it.
    const auto found =
        std::partition_point(m_blocks.begin() + std::ptrdiff_t(b), m_blocks.end(),
                             [&](const std::vector<T>& block) { return before(block.back()); });
    if (found == m_blocks.end())
      return size();
    const std::size_t fb = std::size_t(found - m_blocks.begin());
    const std::size_t start = startOf(fb);
    auto inBlock = found->begin();
    if (fb == b)
      inBlock += std::ptrdiff_t(from - start);
    return start + std::size_t(std::partition_point(inBlock, found->end(), before) - found->begin());
  }

  void splitIfLarge(std::size_t b)
  {
    if (m_blocks[b].size() <= 2 * BlockSize)
      return;
    // A long run becomes blocks of the usual size, not one large one.
    std::vector<T> big = std::move(m_blocks[b]);
    std::vector<std::vector<T>> pieces;
    const std::size_t n = big.size();
    const std::size_t count = (n + BlockSize - 1) / BlockSize;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t from = n * i / count;
      const std::size_t to = n * (i + 1) / count;
      pieces.emplace_back(std::make_move_iterator(big.begin() + std::ptrdiff_t(from)),
                          std::make_move_iterator(big.begin() + std::ptrdiff_t(to)));
    }
    m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(b));
    m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(b), std::make_move_iterator(pieces.begin()),
                    std::make_move_iterator(pieces.end()));
    m_ends.insert(m_ends.begin() + std::ptrdiff_t(b), count - 1, 0);
  }

  // A block that shrank below a quarter joins a neighbour, so that the
  // number of blocks follows the size and not the history of erases.
  // Answers the first block whose count changed.
  std::size_t mergeIfSmall(std::size_t b)
  {
    if (m_blocks.size() < 2 || m_blocks[b].size() >= BlockSize / 4)
      return b;
    const std::size_t left = b + 1 < m_blocks.size() ? b : b - 1;
    std::vector<T>& into = m_blocks[left];
    std::vector<T>& from = m_blocks[left + 1];
    into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(left + 1));
    m_ends.erase(m_ends.begin() + std::ptrdiff_t(left + 1));
    splitIfLarge(left);
    return left;
  }

  // The running counts from block `b` on.
  void recount(std::size_t b)
  {
    std::size_t end = startOf(b);
    for (std::size_t i = b; i < m_blocks.size(); ++i)
      m_ends[i] = end += m_blocks[i].size();
  }

  std::vector<std::vector<T>> m_blocks;
  // The row after the last of each block.
  std::vector<std::size_t> m_ends;
};
