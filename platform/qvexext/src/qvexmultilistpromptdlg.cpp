#include "qvexext/qvexmultilistpromptdlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace {
constexpr int kMaximumElements = 9999;
const QString kListMarker = QStringLiteral("{}");
} // namespace

QVEXMultiListPromptDlg::QVEXMultiListPromptDlg(const QString& name, const QStringList& names,
                                               bool sharedCount, QWidget* parent)
    : QVEXDialog(parent), m_names(names)
{
  setObjectName(QStringLiteral("QVEXMultiListPromptDlg"));
  setWindowTitle(tr("Expose List Elements"));
  auto* layout = new QFormLayout(this);
  auto* prompt = new QLabel(tr("Number of elements of %1 to expose:").arg(name), this);
  // The parameter's name comes from a definition: shown as written.
  prompt->setTextFormat(Qt::PlainText);
  layout->addRow(prompt);
  const auto makeCount = [this](const QString& objectName) {
    auto* count = new QSpinBox(this);
    count->setObjectName(objectName);
    count->setRange(0, kMaximumElements);
    count->setValue(1);
    m_counts << count;
    return count;
  };
  if (sharedCount || names.size() <= 1) {
    layout->addRow(tr("Elements:"), makeCount(QStringLiteral("elementCount")));
  } else {
    for (int i = 0; i < names.size(); ++i)
      layout->addRow(names.at(i), makeCount(QStringLiteral("elementCount%1").arg(i)));
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addRow(buttons);
}

QVEXMultiListPromptDlg::~QVEXMultiListPromptDlg() = default;

QStringList QVEXMultiListPromptDlg::selectedListAttributes() const
{
  QStringList elements;
  for (int i = 0; i < m_names.size(); ++i) {
    const QString& name = m_names.at(i);
    const int at = int(name.indexOf(kListMarker));
    if (at < 0)
      continue;
    const QSpinBox* count = m_counts.value(m_counts.size() == 1 ? 0 : i);
    for (int element = 0; count && element < count->value(); ++element)
      elements << QString(name).replace(at, kListMarker.size(), QStringLiteral("{%1}").arg(element));
  }
  return elements;
}
