#pragma once
// Waiting for windows under test: deferred deletions, paints and queued work.
#include "paintcounter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <functional>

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
