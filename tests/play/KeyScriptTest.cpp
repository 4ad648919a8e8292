#include "play/KeyScript.h"
#include "play/GameEngine.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyScript, HoldsEachLinesKeysUntilTheNextLine) {
    QString error;
    const auto script = ParseKeyScript("# walk up, then talk\n0 up\n16 none\n20 a+B  # both\n\n", error);
    ASSERT_TRUE(script) << error.toStdString();
    const uint32_t up = KeyBit(GameKey::Up), ab = KeyBit(GameKey::A) | KeyBit(GameKey::B);
    const struct {
        int Frame;
        uint32_t Keys;
    } cases[] = {{0, up}, {15, up}, {16, 0}, {19, 0}, {20, ab}, {5000, ab}};
    for (const auto& c : cases)
        EXPECT_EQ(KeysAt(*script, c.Frame), c.Keys) << c.Frame;
    EXPECT_EQ(KeysAt({}, 3), 0u);
}

TEST(KeyScript, RefusesLinesItCannotRead) {
    const struct {
        const char* Text;
        const char* Error;
    } cases[] = {
        {"0 up\nx down\n", "line 2: expected FRAME KEYS"}, {"0 up down\n", "line 1: expected FRAME KEYS"},
        {"-1 up\n", "line 1: expected FRAME KEYS"},        {"5 up\n5 down\n", "line 2: frames must increase"},
        {"0 jump\n", "line 1: unknown key jump"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(ParseKeyScript(c.Text, error)) << c.Text;
        EXPECT_EQ(error, c.Error) << c.Text;
    }
}

} // namespace
