#pragma once
// What the music trim panel reports to the editor, and what its strip reports to the panel.
// GUI thread.

namespace lumvik {

class MusicViewDelegate {
  public:
    virtual ~MusicViewDelegate() = default;
    // The music under the window starts trimStart seconds into the file. Said once a drag or a
    // wheel turn has ended, never while the strip moves: each is one undo step.
    virtual void musicTrimChanged(double trimStart) = 0;
};

class AudioTrimDelegate {
  public:
    virtual ~AudioTrimDelegate() = default;
    virtual void trimOffsetChanged(double seconds) = 0;
};

}  // namespace lumvik
