#include "suite/workspace/ui/ContextHelp.h"

#include <QVariant>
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

}  // namespace suite
