/*
 * Turns a context-help click into a help topic. OnContextHelpClick finds the widget under the
 * pointer, HelpTopicAt climbs from it to the first parent with a numeric topic, and the result is
 * shown from the event loop.
 */
#include "suite/workspace/ui/ContextHelp.h"

#include <QHelpEvent>
#include <QVariant>
#include <QWhatsThis>
#include <QWidget>

namespace suite {

std::optional<unsigned long> HelpTopicAt(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant topic = w->property(kHelpTopicProperty);
    bool ok = false;
    const qulonglong value = topic.toULongLong(&ok);
    if (topic.isValid() && ok) return static_cast<unsigned long>(value);
  }
  return std::nullopt;
}

bool OnContextHelpClick(QWidget& frame, QEvent& event, std::function<void(std::optional<unsigned long>)> show) {
  if (event.type() != QEvent::WhatsThis && event.type() != QEvent::QueryWhatsThis) return false;
  event.accept();
  // Qt sends this query as the pointer moves; accepting it says help is available here, and no
  // topic opens until the click.
  if (event.type() == QEvent::QueryWhatsThis) return true;
  QWidget* clicked = frame.childAt(static_cast<QHelpEvent&>(event).pos());
  const std::optional<unsigned long> topic = HelpTopicAt(clicked ? clicked : &frame);
  // The help opens once the click has ended the mode: the mode still filters every event while it lasts.
  QMetaObject::invokeMethod(
      &frame,
      [show = std::move(show), topic] {
        QWhatsThis::leaveWhatsThisMode();
        show(topic);
      },
      Qt::QueuedConnection);
  return true;
}

}  // namespace suite
