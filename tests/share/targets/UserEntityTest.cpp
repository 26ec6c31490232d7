// The profile answer's decoding: the three objects are required, the two texts are not.

#include <gtest/gtest.h>

#include "lumvik/share/targets/UserEntity.h"

using lumvik::UserEntity;

namespace {

// Decodes a table of JSON answers and compares both the verdict and the two optional texts, so
// that a missing text is told apart from a rejected answer.
TEST(UserEntity, DecodesTheProfileVariants) {
    struct Case {
        const char* json;
        bool decodes;
        std::optional<QString> displayName, avatar;
    };
    // A text of the wrong type, such as the number 7 or null, counts as missing and the answer
    // still decodes. A bitmoji of the wrong type rejects the whole answer, as does a missing one.
    const Case cases[] = {
        {R"({"data":{"me":{"displayName":"Sam","bitmoji":{"avatar":"https://a/1.png"}}}})", true,
         "Sam", "https://a/1.png"},
        {R"({"data":{"me":{"bitmoji":{"avatar":"x"}}}})", true, std::nullopt, "x"},
        {R"({"data":{"me":{"displayName":"Sam","bitmoji":{}}}})", true, "Sam", std::nullopt},
        {R"({"data":{"me":{"displayName":7,"bitmoji":{"avatar":null}}}})", true, std::nullopt,
         std::nullopt},
        {R"({"data":{"me":{"displayName":"Sam"}}})", false, std::nullopt, std::nullopt},
        {R"({"data":{"me":{"displayName":"Sam","bitmoji":"x"}}})", false, std::nullopt,
         std::nullopt},
        {R"({"data":{}})", false, std::nullopt, std::nullopt},
        {R"({"me":{"bitmoji":{}}})", false, std::nullopt, std::nullopt},
        {R"([1,2])", false, std::nullopt, std::nullopt},
        {"not json", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto entity = UserEntity::decode(c.json);
        ASSERT_EQ(entity.has_value(), c.decodes) << c.json;
        // A rejected answer has no fields to compare.
        if (!entity) continue;
        EXPECT_EQ(entity->displayName, c.displayName) << c.json;
        EXPECT_EQ(entity->avatar, c.avatar) << c.json;
    }
}

}  // namespace
