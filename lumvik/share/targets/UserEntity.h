#pragma once
// The user's profile as the social network's data query answers it: data → me → displayName and
// data → me → bitmoji → avatar. Display-free value; any thread.

#include <QByteArray>
#include <QString>
#include <optional>

namespace lumvik {

struct UserEntity {
    std::optional<QString> displayName;
    std::optional<QString> avatar;

    // The objects "data", "me" and "bitmoji" must be there, or there is no profile; a missing
    // name or avatar, or one that is not text, leaves its field empty.
    static std::optional<UserEntity> decode(const QByteArray& json);
};

}  // namespace lumvik
