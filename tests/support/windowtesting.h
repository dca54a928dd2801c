#pragma once
// Waiting for windows under test: counted paint events, deferred deletions, queued work.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>

#include <functional>

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        return false;
    }
};

// Lets deferred deletions, paints and timers run.
inline void settleEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);
}

// Lets events run until the condition holds, for a few seconds at most; false if it never did.
// Paints and queued calls come later on a loaded machine.
inline bool eventually(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 5000);
}
