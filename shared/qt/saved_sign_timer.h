// Ends the telling of a save in a Qt window's title: started anew by each
// save its core counts, and running out after the time a save is told.
#pragma once

#include <QObject>
#include <functional>

class QTimer;

namespace sh3 {

class SavedSignTimer : public QObject {
public:
    // `timeUp` runs when the time is up (the window tells its core and
    // shows its title again).
    SavedSignTimer(QObject* parent, std::function<void()> timeUp);

    // Starts the timer anew when `saves`, the core's count of saves, has
    // grown since it was last followed.
    void Follow(unsigned saves);

private:
    QTimer* timer_;
    unsigned followed_ = 0;
};

}  // namespace sh3
