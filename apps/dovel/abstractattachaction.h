/*
 * The template holds the whole attach flow, and a subclass passes in only a list function, its
 * texts and the object type T. The same list function decides whether the entry starts enabled
 * and, on trigger, supplies the objects offered in the prompt. The id of the chosen object then
 * goes into a CommentAttachDetachOperation, which makes the change. The canvas is held weakly, so
 * the document is reached only after a null check.
 */
#pragma once
// Attaches an annotation to an object of one kind that the user picks by
// name ("Attach Annotation", "Attach to:"). A connection also takes the
// position along it. Enabled when the document had such objects when the
// menu was made; the list is read again when triggered.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "commentattachdetachoperation.h"
#include "dovcanvas.h"
#include "promptforobjectchoice.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>

template <typename T>
class AbstractAttachAction : public QVEXAbstractTriggeredAction
{
public:
  using ListFunction = std::function<QList<T*>(DovDoc*)>;

  AbstractAttachAction(DovCanvas* canvas, DovObjectID annotationId, ListFunction list, const QString& id,
                       const QString& text, const QString& kindWord, QObject* parent)
      : QVEXAbstractTriggeredAction(text, id, parent), m_canvas(canvas), m_annotationId(annotationId),
        m_list(std::move(list)), m_kindWord(kindWord)
  {
    setToolTip(QCoreApplication::translate("AbstractAttachAction", "Attach the Annotation to a %0...")
                   .arg(kindWord));
    setEnabled(!objects().isEmpty());
  }

  // Empty because the enabled state is set once in the constructor and does not follow later
  // changes to the document.
  void updateState() override {}

  void onTriggered() override
  {
    DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
    if (!doc)
      return;
    const QList<T*> list = objects();
    QStringList extra;
    bool position = false;
    // A list holds objects of one type T, so the kind of the first stands for all. The emptiness
    // test must come first, as an empty list has no first element.
    if (!list.isEmpty() && list.first()->objectType() == DovObjProps::FeatureLink) {
      extra << QStringLiteral("DEFAULT_MACRO ANCHOR_POSITION 0.5")
            << QStringLiteral("GUI RANGE_SLIDER ANCHOR_POSITION 0%1%2%ON%INCR,0.01 ") +
                   QCoreApplication::translate("AbstractAttachAction", "Position");
      position = true;
    }
    QHash<QString, QString> values;
    T* chosen = promptForObjectChoice<T>(
        QCoreApplication::translate("AbstractAttachAction", "Attach Annotation"),
        QCoreApplication::translate("AbstractAttachAction", "Attach to:"), list, extra, values);
    // The canvas and its document are checked again after the prompt, because the operation below
    // is built on the document read before it.
    if (!chosen || !m_canvas || m_canvas->document() != doc)
      return;
    auto* operation = new CommentAttachDetachOperation(doc, m_annotationId, chosen->id(), false);
    if (position) {
      bool ok = false;
      // The prompt hands the position back as text. A missing entry reads as -1.0 and fails the
      // test below, as does text that is no number, and the operation then keeps its own default;
      // "0.25" is passed on as 0.25.
      const double at = values.value(QStringLiteral("ANCHOR_POSITION"), QStringLiteral("-1.0")).toDouble(&ok);
      if (ok && at >= 0)
        operation->setAnchorPosition(at);
    }
    operation->execute(
        QCoreApplication::translate("AbstractAttachAction", "Attach Annotation to %1").arg(m_kindWord),
        false);
  }

private:
  QList<T*> objects() const
  {
    DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
    return doc ? m_list(doc) : QList<T*>();
  }

  QPointer<DovCanvas> m_canvas;
  DovObjectID m_annotationId;
  ListFunction m_list;
  QString m_kindWord;
};
