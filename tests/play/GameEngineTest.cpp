#include "play/GameEngine.h"

#include <gtest/gtest.h>

namespace {

// The screen exists before a game is switched on: black, the console's size.
TEST(GameEngineTest, BeforeAGameIsOnTheScreenIsBlack) {
    GameEngine engine;
    EXPECT_FALSE(engine.IsOn());
    const QImage screen = engine.Screen();
    ASSERT_EQ(screen.size(), QSize(GameEngine::ScreenWidth, GameEngine::ScreenHeight));
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            ASSERT_EQ(screen.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
}

} // namespace
