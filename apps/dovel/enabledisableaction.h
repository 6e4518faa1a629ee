#pragma once
// Enables or disables canvas objects. The canvas form (Ctrl+E) toggles the
// selection: anything disabled in it is enabled, else all of it is
// disabled. The list form, built by context menus and the navigator, sets
// the listed objects to one wanted state and hides itself when none of
// them would change.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobjprops.h"

#include <QList>
#include <QPointer>

class DovCanvas;

class EnableDisableAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit EnableDisableAction(DovCanvas* canvas);
  EnableDisableAction(DovCanvas* canvas, const QList<DovObjectID>& ids, int kindMask, bool enable,
                      QObject* parent);

  // The kinds of a bookmark's contents: bookmark, both annotation kinds,
  // input/output node, feature type, transformer and both connections.
  static constexpr int kBookmarkContentsMask = 0x37D;

  QList<DovObjectID> objectIds() const { return m_ids; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  enum Mode
  {
    Toggle = 0,
    Enable = 1,
    Disable = 2
  };

  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_ids;
  int m_mode = Toggle;
};
