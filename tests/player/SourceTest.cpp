/*
 * Pins how links become video, playlist or channel sources, and what makes two sources equal. The
 * link table runs each text through initWithURL and expects either a source or nothing. The second
 * test covers equality and hashing, which QSet relies on to drop duplicates, and the order of the
 * factories' optional arguments.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "lumvik/player/Source.h"
#include "player/Printers.h"

using lumvik::player::WebVideoPlayerSource;
using Source = WebVideoPlayerSource;

namespace {

struct LinkCase {
    const char* link;
    std::optional<Source> expected;
};

TEST(SourceTest, ReadsEveryLinkForm) {
    // A list wins over v in either order and drops the start time, so list=PLX&v=ID&t=9 is just
    // the playlist. Only a plain integer t counts: -3 is kept, while 42s is ignored and the video
    // still loads. The first v decides even when it has no value, so v&v=second gives nothing. On
    // youtu.be the first path segment is the ID, even if it reads watch. Other hosts, or none at
    // all, are read by path alone.
    const LinkCase cases[] = {
        {"https://www.youtube.com/watch?v=ID", Source::video("ID")},
        {"https://www.youtube.com/watch?v=ID&t=42", Source::video("ID", 42)},
        {"https://www.youtube.com/watch?v=ID&t=-3", Source::video("ID", -3)},
        {"https://www.youtube.com/watch?v=ID&t=42s", Source::video("ID")},
        {"https://www.youtube.com/watch?v=ID&t=1m30s", Source::video("ID")},
        {"https://www.youtube.com/watch?v=ID&t=", Source::video("ID")},
        {"https://www.youtube.com/watch?v=ID&list=PLX", Source::playlist("PLX")},
        {"https://www.youtube.com/watch?list=PLX&v=ID&t=9", Source::playlist("PLX")},
        {"https://www.youtube.com/watch?list=", Source::playlist("")},
        {"https://www.youtube.com/watch?v", std::nullopt},
        {"https://www.youtube.com/watch?v&v=second", std::nullopt},
        {"https://www.youtube.com/watch?v=first&v=second", Source::video("first")},
        {"https://www.youtube.com/watch", std::nullopt},
        {"https://youtu.be/ID?t=10", Source::video("ID", 10)},
        {"https://youtu.be/", std::nullopt},
        {"https://youtu.be", std::nullopt},
        {"https://youtu.be/watch?v=ID", Source::video("watch")},
        {"https://m.youtu.be/ID", Source::video("ID")},
        {"https://www.youtube.com/embed/ID", Source::video("ID")},
        {"https://www.youtube.com/embed/ID?t=5", Source::video("ID", 5)},
        {"https://www.youtube.com/v/ID", Source::video("ID")},
        {"https://www.youtube.com/embed", std::nullopt},
        {"https://www.youtube.com/c/NAME", Source::channel("NAME")},
        {"https://www.youtube.com/user/NAME/videos", Source::channel("NAME")},
        {"https://www.youtube.com/user", std::nullopt},
        {"https://www.youtube.com/Watch?v=ID", std::nullopt},
        {"https://www.youtube.com/shorts/ID", std::nullopt},
        {"https://example.org/watch?v=ID", Source::video("ID")},
        {"ftp://example.org/embed/a%20b", Source::video("a b")},
        {"/watch?v=ID", Source::video("ID")},
        {"https://www.youtube.com/", std::nullopt},
        {"not a link", std::nullopt},
        {"", std::nullopt},
    };
    for (const LinkCase& c : cases)
        EXPECT_EQ(Source::initWithURL(QString::fromUtf8(c.link)), c.expected) << c.link;
}

TEST(SourceTest, IdentityEqualityAndHash) {
    const Source video = Source::video("X");
    const Source playlist = Source::playlist("X");
    // The id leaves out the kind, so a video and a playlist can share one; use equality, not the
    // id, to tell sources apart.
    EXPECT_EQ(video.id(), playlist.id());
    EXPECT_NE(video, playlist);
    EXPECT_NE(Source::video("X", 1), Source::video("X"));
    EXPECT_NE(Source::video("X", std::nullopt, 1), Source::video("X", 1));
    EXPECT_EQ(Source::channel("n", 2, 3), Source::channel("n", 2, 3));
    EXPECT_EQ(qHash(Source::channel("n", 2, 3)), qHash(Source::channel("n", 2, 3)));
    // Three remain of four: the second plain video X is a duplicate, but a start of 0 differs from
    // no start.
    const QSet<Source> set{video, playlist, Source::video("X"), Source::video("X", 0)};
    EXPECT_EQ(set.size(), 3);
    // For a playlist the numbers are index, then start; for a video they are start, then end.
    EXPECT_EQ(Source::playlist("P", 4, 7).index(), 4);
    EXPECT_EQ(Source::playlist("P", 4, 7).startSeconds(), 7);
    EXPECT_EQ(Source::video("V", 4, 7).endSeconds(), 7);
}

}  // namespace
