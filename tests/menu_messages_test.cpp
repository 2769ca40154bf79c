// The menu's feedback: the message beside an option, its copy and its
// lifetime, and the sounds with their one sound id.
#include <cstring>

#include "camera/camera.h"
#include "menu/menu.h"
#include "menu_fixture.h"
#include "test_support.h"

namespace {

using Sounds = std::vector<std::string>;

TEST(MenuMessages, MessageShowsBesideTheHighlightAsACopyUntil2000msHavePassed) {
    // frame_ms 1 makes each NextFrame one millisecond, so the frame counts below are milliseconds.
    test::DirectGame game(test::ScenarioFrom(R"({"frame_ms": 1})"));
    menutest::Start();
    menutest::OpenAt(menutest::BuildNumberedPage);
    menu.current_option = 2;
    char text[] = "Unable to save.";
    ShowMenuMessage(text);
    // Overwriting the caller's buffer after the call shows the menu kept its own copy.
    std::strcpy(text, "changed");
    EXPECT_STREQ(menu.message_text, "Unable to save.");
    EXPECT_EQ(menu.message_option, 2);
    EXPECT_EQ(menu.message_time, game->GameTimeMs());
    // SELECT was played when the menu opened; NAV_ERROR comes from ShowMenuMessage.
    EXPECT_EQ(menutest::Sounds(game.game()), (Sounds{"SELECT", "NAV_ERROR"}));
    EXPECT_TRUE(game->world().notifications.empty());

    // After exactly 2000 ms the message stays; one more millisecond clears message_time, so it
    // expires only once more than 2000 ms have passed.
    for (int k = 0; k < 2000; ++k) game.NextFrame();
    UpdateMenuFrame();
    EXPECT_NE(menu.message_time, 0) << "2000 ms after it was set";
    game.NextFrame();
    UpdateMenuFrame();
    EXPECT_EQ(menu.message_time, 0) << "2001 ms after it was set";
}

TEST(MenuMessages, ClearingThePageDropsTheMessageAtOnce) {
    test::DirectGame game;
    menutest::Start();
    menutest::OpenAt(menutest::BuildNumberedPage);
    SetMenuMessage(3, "Settings Saved to ini.");
    EXPECT_EQ(menu.message_option, 3);
    EXPECT_EQ(menu.message_time, game->GameTimeMs());
    EXPECT_EQ(menutest::Sounds(game.game()), Sounds{"SELECT"}) << "no sound for a page's message";
    RebuildPage(true);
    EXPECT_EQ(menu.message_time, 0);
}

TEST(MenuMessages, WithoutTheMenuShowingTheMessageIsANotification) {
    for (bool blocking : {false, true}) {
        SCOPED_TRACE(testing::Message() << "blocking " << blocking);
        test::DirectGame game;
        menutest::Start();
        menutest::OpenAt(menutest::BuildNumberedPage);
        // Either a blocking menu in the world or a closed menu sends the text to a notification
        // instead.
        if (blocking) {
            game->world().blocking_menu = true;
        } else {
            menu_open = false;
        }
        ShowMenuMessage("Quorvel: Unable to save config file x");
        // message_time stays 0, so nothing is shown beside an option.
        EXPECT_EQ(menu.message_time, 0);
        ASSERT_EQ(game->world().notifications.size(), 1u);
        EXPECT_EQ(game->world().notifications[0].text, "Quorvel: Unable to save config file x");
        EXPECT_EQ(menutest::Sounds(game.game()), Sounds{"SELECT"});
    }
}

TEST(MenuMessages, ALongMessageIsCutToItsBufferAtACharacterBoundary) {
    test::DirectGame game;
    menutest::Start();
    menutest::OpenAt(menutest::BuildNumberedPage);
    const std::string ascii(400, 'x');
    ShowMenuMessage(ascii.c_str());
    // ASCII keeps kMessageCapacity - 1 bytes, leaving the last byte for the terminator.
    EXPECT_EQ(std::string(menu.message_text), ascii.substr(0, kMessageCapacity - 1));
    // Two-byte characters: the one that would straddle the end is left out
    // whole.
    std::string wide = "ab";
    while (wide.size() < 400) wide += "\xC3\xA9";
    // With ab in front, the test expects kMessageCapacity - 2 bytes, one fewer than ASCII, since
    // the next two-byte character would need the terminator's byte.
    SetMenuMessage(0, wide.c_str());
    const std::string kept(menu.message_text);
    EXPECT_EQ(kept.size(), static_cast<size_t>(kMessageCapacity - 2));
    EXPECT_EQ(kept, wide.substr(0, kept.size()));
}

TEST(MenuMessages, EverySoundUsesOneSoundIdFromTheShopSoundSet) {
    test::DirectGame game;
    menutest::Start();
    // Start leaves the id at -1; the first sound gets one from NewSoundId and every later sound
    // reuses it.
    EXPECT_EQ(menu.sound_id, -1);
    for (const char* name : {"NAV_UP", "NAV_DOWN", "BACK"}) PlayMenuSound(name);
    EXPECT_EQ(test::CountCalls(game.game(), "NewSoundId"), 1);
    const auto& sounds = game->world().sounds;
    ASSERT_EQ(sounds.size(), 3u);
    for (const sim::Sound& sound : sounds) {
        EXPECT_EQ(sound.id, menu.sound_id);
        EXPECT_EQ(sound.set, "HUD_SHOP_SOUNDSET");
    }
    EXPECT_NE(menu.sound_id, -1);
}

}  // namespace
