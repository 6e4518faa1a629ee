#pragma once
// The item model of one navigator tree over one document. It owns the root
// item; a refresh brings the built tree up to date in place (rows put in and
// taken out, see DovWorkspaceDocumentRootItem::update) and a reset rebuilds
// it whole. It also turns drags and drops inside the tree into one undoable
// move each, and holds the commands on several selected user parameters.

#include "dovobjprops.h"
#include "dovworkspacedocumentitem.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class DovDoc;
class DovSuperDocView;
class DovWorkspaceDocumentRootItem;
class GlobalParameterMgr;
class QMenu;

class DovWorkspaceDocumentModel : public QAbstractItemModel, private DovWorkspaceDocumentRowNotifier
{
  Q_OBJECT
public:
  // While one is alive no refresh or reset touches the tree (an entry's
  // menu or dialog is running); one asked for meanwhile runs afterwards.
  class Hold
  {
  public:
    explicit Hold(DovWorkspaceDocumentModel* model);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

  private:
    QPointer<DovWorkspaceDocumentModel> m_model;
  };

  static constexpr int kExpandedByDefaultRole = 312;
  static constexpr int kPathRole = 313;
  static constexpr int kChildrenBuiltRole = 314;

  DovWorkspaceDocumentModel(DovDoc* document, QObject* parent);
  // Over a tree already built for the document (see
  // DovWorkspaceDocumentTreeBuilder).
  DovWorkspaceDocumentModel(DovDoc* document, std::unique_ptr<DovWorkspaceDocumentRootItem> root,
                            QObject* parent);
  ~DovWorkspaceDocumentModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // Asked of every open row each time the tree lays its rows out.
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void setBackgroundFunction(std::function<QBrush(const DovWorkspaceDocumentItem&)> f) { m_background = f; }
  void setForegroundFunction(std::function<QBrush(const DovWorkspaceDocumentItem&)> f) { m_foreground = f; }
  void setFontFunction(std::function<QFont(const DovWorkspaceDocumentItem&)> f) { m_font = f; }

  void setSuperDocView(DovSuperDocView* view);
  void setReadOnly(bool readOnly);
  void setShowAllUsages(bool show);
  void search(const QString& text);
  void runSearchDialog();
  DovDoc* document() const { return m_document; }
  DovWorkspaceDocumentRootItem* rootItem() const { return m_root.get(); }

  // Asked for every open row each time the tree lays its rows out.
  DovWorkspaceDocumentItem* itemFromIndex(const QModelIndex& index) const
  {
    return index.isValid() ? static_cast<DovWorkspaceDocumentItem*>(index.internalPointer()) : rootAsItem();
  }
  QModelIndex indexOfItem(DovWorkspaceDocumentItem* item) const;
  QModelIndexList defaultExpandedIndexes() const;
  QModelIndexList resultPathIndexes() const;
  QModelIndexList featureTypeIndexes(const QModelIndex& index) const;
  QModelIndex indexForObject(DovObjectID id, const QModelIndexList& selected) const;
  QModelIndex indexForPath(const QString& path) const;

  // Whether dragged data may land on or next to the item of an index.
  bool acceptsDrop(const QMimeData* data, const QModelIndex& index) const;

  // Commands on the selected user parameters.
  bool allowsMultiSelection(const QModelIndex& index) const;
  bool isSingleUserParameterSelection(const QModelIndexList& selection) const;
  QStringList selectedUserParameters(const QModelIndexList& selection) const;
  QMenu* parameterSelectionMenu(const QModelIndexList& selection);
  void deleteSelectedParameters(const QModelIndexList& selection);
  void copySelectedParameters(const QModelIndexList& selection);
  QString pasteTargetGroup(const QMimeData* data, const QModelIndexList& selection) const;
  bool duplicateParameter(const QModelIndex& index);

public slots:
  void reset();
  // Brings the tree up to date with the document, in place once it is
  // built (a reset before that).
  void refresh();

signals:
  // Around a refresh that changes rows in place.
  void updateStarted();
  void updateFinished();

private:
  void beginInsert(DovWorkspaceDocumentItem* parent, int first, int last) override;
  void endInsert() override;
  void beginRemove(DovWorkspaceDocumentItem* parent, int first, int last) override;
  void endRemove() override;
  void changed(DovWorkspaceDocumentItem* item) override;
  bool held();
  DovWorkspaceDocumentItem* rootAsItem() const;
  QModelIndex indexOfParent(DovWorkspaceDocumentItem* item) const;

  void connectRootSignals();
  void onDocumentRestored();
  void collectRowPaths(DovWorkspaceDocumentItem* item, const QString& target,
                       const QList<std::pair<int, int>>& rows) const;
  QModelIndex indexFromRows(const QList<std::pair<int, int>>& rows) const;

  DovDoc* m_document;
  std::unique_ptr<DovWorkspaceDocumentRootItem> m_root;
  std::function<QBrush(const DovWorkspaceDocumentItem&)> m_background;
  std::function<QBrush(const DovWorkspaceDocumentItem&)> m_foreground;
  std::function<QFont(const DovWorkspaceDocumentItem&)> m_font;
  mutable QHash<QString, QList<std::pair<int, int>>> m_pathCache;
  mutable bool m_pathCacheValid = false;
  bool m_searchJustRun = false;
  int m_holds = 0;
  // The document was restored whole while an entry held the tree: no rows
  // are shown until the held tree is replaced.
  bool m_restoredWhileHeld = false;
  enum class Pending
  {
    None,
    Refresh,
    Reset
  } m_pending = Pending::None;
};
