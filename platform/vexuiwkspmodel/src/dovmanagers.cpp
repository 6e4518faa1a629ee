#include "dovmanagers.h"

void HeaderMgr::addLines(const QString& keyword, const QStringList& lines, int position) {
  if (!m_lines.contains(keyword))
    m_order.append(keyword);
  QStringList& section = m_lines[keyword];
  if (position <= 0 || position > section.size()) {
    section.append(lines);
    return;
  }
  for (int i = 0; i < lines.size(); ++i)
    section.insert(position - 1 + i, lines.at(i));
}

void HeaderMgr::removeLinesContaining(const QString& keyword, const QString& text) {
  auto it = m_lines.find(keyword);
  if (it == m_lines.end())
    return;
  it->removeIf([&text](const QString& line) { return line.contains(text); });
}

void HeaderMgr::removeBoundsLines() {
  for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
    it->removeIf([](const QString& line) {
      const QString first = line.trimmed().section(QLatin1Char(' '), 0, 0);
      return first.endsWith(QLatin1String("_BOUNDS"));
    });
  }
}

void HeaderMgr::clearAll() {
  m_order.clear();
  m_lines.clear();
}

QStringList HeaderMgr::lines(const QString& keyword) const {
  return m_lines.value(keyword);
}

QStringList HeaderMgr::keywords() const {
  return m_order;
}
