#pragma once
// Short instrumental loops synthesised here (additive voices: pad chords, plucked arpeggio,
// bass and light percussion) and encoded by ffmpeg as AAC.

#include <QString>
#include <vector>

#include "Design.h"
#include "Jobs.h"

namespace content {

struct Tune {
    QString file;
    QString title;
    double seconds;  // exact length of the encoded piece
};

const std::vector<Tune>& tunes();
void addMusic(Jobs& jobs, const Folders& folders);

}  // namespace content
