/*
 * Runs a callback once, a fixed time after the latest change in a count of saves.
 */
#include "shared/qt/saved_sign_timer.h"

#include <QTimer>
#include <utility>

#include "shared/core/window/window_title.h"

namespace sh3 {

SavedSignTimer::SavedSignTimer(QObject* parent, std::function<void()> timeUp)
    : QObject(parent), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(kSavedSignMilliseconds);
    connect(timer_, &QTimer::timeout, this, std::move(timeUp));
}

void SavedSignTimer::Follow(unsigned saves)
{
    // The same count again leaves a running timer alone, so repeated calls cannot put off its end.
    if (saves == followed_)
        return;
    followed_ = saves;
    timer_->start();
}

}  // namespace sh3
