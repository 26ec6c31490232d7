#pragma once
// A player that starts its item again from the beginning each time the item reaches its end, so
// a movie loops for as long as the player plays. It takes the end of every item in the
// application and acts only on its own current item's, so replacing the item keeps the looping.
//
// Threads: the GUI thread.

#include "platform/media/Player.h"

namespace lumvik {

class AutoReplayPlayer : public platform::media::Player {
    Q_OBJECT
  public:
    // Its action at the item's end is none: it neither advances nor pauses by itself.
    explicit AutoReplayPlayer(platform::media::PlayerItemPtr item = nullptr,
                              QObject* parent = nullptr);

    // Pauses, seeks the current item to zero and plays, when item is the current item.
    void playerItemDidReachEnd(const platform::media::PlayerItem* item);
};

}  // namespace lumvik
