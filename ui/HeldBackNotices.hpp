// News screen readers need not hear, held back while a change is made: a window greyed out
// while the progress window comes up, or a window built before it shows. A screen reader works
// through every notice in turn, asking the program about each, so that a window announced after
// dozens of them is heard seconds late.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <vector>

class HeldBackNotices {
  public:
    // Nothing of the widgets, nor of what lies inside them, is told while this lives.
    explicit HeldBackNotices(std::vector<QWidget*> widgets);
    ~HeldBackNotices();
    HeldBackNotices(const HeldBackNotices&) = delete;
    HeldBackNotices& operator=(const HeldBackNotices&) = delete;

  private:
    static bool Held(const QObject* object);
    static void PassOn(QAccessibleEvent* event);

    std::vector<QPointer<QWidget>> widgets_;
    const HeldBackNotices* outer_;
    QAccessible::UpdateHandler previous_;
};
